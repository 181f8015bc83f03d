// The sample's puzzle pictures as a player sees them on the screen.
#include "media/KaImage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// The floor star's five wedges lie about one centre, wedge k drawn over the wedges before it, and
// each turns by fifths of a turn: any number of them may stand in one fifth at once. Whatever
// wedges are turned over it, each wedge keeps a part of its own in sight.
TEST(PuzzlePictures, NoFloorStarWedgeHidesWhollyUnderTheOthers)
{
    const int kWedges = 5;
    KaImage wedges[kWedges];
    for (int k = 0; k < kWedges; ++k) {
        const std::string path = kData + "/2D/puzzles/Pentagram/Quadrant" + std::to_string(k) + ".png";
        ASSERT_TRUE(wedges[k].load(KaString(path.c_str())));
        ASSERT_EQ(wedges[k].format(), 6) << path << " has an alpha channel";
        ASSERT_EQ(wedges[k].width(), wedges[0].width());
        ASSERT_EQ(wedges[k].height(), wedges[0].height());
    }
    const int width = wedges[0].width();
    const int height = wedges[0].height();
    const double centreX = width / 2.0;
    const double centreY = height / 2.0;
    const double kPi = std::acos(-1.0);
    // Whether the pixel at (x, y) of wedge k, turned by fifths of a turn about the centre, is
    // drawn (the nearest pixel of the picture before the turn).
    auto opaque = [&](int k, double x, double y, int fifths) {
        const double a = -2.0 * kPi * fifths / kWedges;
        const double dx = x + 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        const int sx = int(std::floor(centreX + dx * std::cos(a) - dy * std::sin(a)));
        const int sy = int(std::floor(centreY + dx * std::sin(a) + dy * std::cos(a)));
        if (sx < 0 || sy < 0 || sx >= width || sy >= height)
            return false;
        return wedges[k].data()[(size_t(sy) * width + sx) * 4 + 3] > 127;
    };
    for (int k = 0; k < kWedges - 1; ++k) {
        // Every wedge drawn over wedge k turned onto its fifth: the fifth turn that brings wedge j's
        // home onto wedge k's, with one either side for the turn's direction.
        int drawn = 0;
        int seen = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!opaque(k, x, y, 0))
                    continue;
                ++drawn;
                bool covered = false;
                for (int j = k + 1; j < kWedges && !covered; ++j)
                    covered = opaque(j, x, y, k - j) || opaque(j, x, y, j - k);
                seen += covered ? 0 : 1;
            }
        }
        ASSERT_GT(drawn, 0) << "wedge " << k;
        EXPECT_GT(seen, drawn / 20) << "wedge " << k << " shows " << seen << " of its " << drawn << " pixels";
    }
}

// The chest's three wheels stand side by side in the middle of its lock plate: as much plate
// shows left of the first as right of the last, and above them as below.
TEST(PuzzlePictures, TheChestsWheelsSitInTheMiddleOfTheLockPlate)
{
    TiXmlDocument layout;
    ASSERT_TRUE(layout.LoadFile((kData + "/Texts/PuzzleCofre.xml").c_str()));
    struct Placed {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // A sprite of the layout where it lies, its picture cut into `frames` frames one above another.
    auto placed = [&](const char* name, int frames) {
        Placed sprite;
        for (const TiXmlElement* e = layout.RootElement()->FirstChildElement("sprite"); e; e = e->NextSiblingElement("sprite")) {
            if (std::string(e->Attribute("name") ? e->Attribute("name") : "") != name)
                continue;
            const TiXmlElement* position = e->FirstChildElement("position");
            if (position) {
                position->QueryIntAttribute("x", &sprite.x);
                position->QueryIntAttribute("y", &sprite.y);
            }
            KaImage picture;
            EXPECT_TRUE(picture.load(KaString((kData + "/" + e->Attribute("file")).c_str()))) << name;
            sprite.width = picture.width();
            sprite.height = picture.height() / frames;
        }
        EXPECT_GT(sprite.width, 0) << name << " is not in the chest's layout";
        return sprite;
    };
    const Placed plate = placed("Open", 1);
    // Each wheel shows one of its twelve positions at a time.
    const Placed wheels[] = {placed("rollLeft", 12), placed("rollCenter", 12), placed("rollRight", 12)};
    int left = plate.x + plate.width, right = plate.x, bottom = plate.y + plate.height, top = plate.y;
    for (const Placed& wheel : wheels) {
        left = std::min(left, wheel.x);
        right = std::max(right, wheel.x + wheel.width);
        bottom = std::min(bottom, wheel.y);
        top = std::max(top, wheel.y + wheel.height);
    }
    const int margins[] = {left - plate.x, plate.x + plate.width - right, bottom - plate.y, plate.y + plate.height - top};
    for (int margin : margins)
        EXPECT_GT(margin, 0) << "a wheel reaches past the plate";
    EXPECT_LE(std::abs(margins[0] - margins[1]), 2) << "plate left of the wheels " << margins[0] << ", right " << margins[1];
    EXPECT_LE(std::abs(margins[2] - margins[3]), 2) << "plate below the wheels " << margins[2] << ", above " << margins[3];
}

} // namespace
