// The sample's puzzle pictures as a player sees them on the screen.
#include "foundation/KaCore.h"
#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// The padlock's four wheels stand side by side in the middle of its plate, in each language, the
// layout and the pictures found as the game finds them: as much plate shows left of the first
// wheel as right of the last, and above them as below. The plate is the brass of the background
// picture; the layout places the wheels from the bottom of the 480 x 320 screen.
TEST(PuzzlePictures, ThePadlocksWheelsSitInTheMiddleOfItsPlate)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(kData);
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        KaCore::instance()->setLanguage(language);
        TiXmlDocument layout;
        ASSERT_TRUE(layout.LoadFile(KaResourceManager::localizedPath("Texts/PuzzleCadenas.xml").c_str()));
        const TiXmlElement* root = layout.RootElement();
        std::string background;
        for (const TiXmlElement* e = root->FirstChildElement("sprite"); e; e = e->NextSiblingElement("sprite")) {
            if (std::string(e->Attribute("name") ? e->Attribute("name") : "") == "Background")
                background = e->Attribute("file") ? e->Attribute("file") : "";
        }
        KaImage picture;
        ASSERT_TRUE(picture.load(KaString(background.c_str())));
        ASSERT_EQ(picture.width(), 480);
        ASSERT_EQ(picture.height(), 320);
        const int channels = picture.format() == 6 ? 4 : 3;
        // The plate: every pixel of the brass rim, rows counted from the top.
        int plateLeft = 480, plateRight = -1, plateTop = 320, plateBottom = -1;
        for (int row = 0; row < 320; ++row) {
            for (int x = 0; x < 480; ++x) {
                const unsigned char* c = picture.data() + ((319 - row) * 480 + x) * channels;
                if (c[0] != 200 || c[1] != 160 || c[2] != 70)
                    continue;
                plateLeft = std::min(plateLeft, x);
                plateRight = std::max(plateRight, x + 1);
                plateTop = std::min(plateTop, row);
                plateBottom = std::max(plateBottom, row + 1);
            }
        }
        ASSERT_GE(plateRight, 0) << "no brass plate in " << background;
        // The wheels, each one picture of its digits.
        int left = 480, right = 0, top = 320, bottom = 0, wheels = 0;
        const TiXmlElement* group = root->FirstChildElement("group");
        for (; group && std::string(group->Attribute("name") ? group->Attribute("name") : "") != "Roulette";
             group = group->NextSiblingElement("group")) {
        }
        ASSERT_TRUE(group) << "no wheels";
        for (const TiXmlElement* e = group->FirstChildElement("sprite"); e; e = e->NextSiblingElement("sprite")) {
            const TiXmlElement* position = e->FirstChildElement("position");
            KaImage wheel;
            ASSERT_TRUE(position && wheel.load(KaString(e->Attribute("file"))));
            int x = 0, y = 0;
            position->QueryIntAttribute("x", &x);
            position->QueryIntAttribute("y", &y);
            left = std::min(left, x);
            right = std::max(right, x + wheel.width());
            top = std::min(top, 320 - y - wheel.height());
            bottom = std::max(bottom, 320 - y);
            ++wheels;
        }
        EXPECT_EQ(wheels, 4);
        const int margins[] = {left - plateLeft, plateRight - right, top - plateTop, plateBottom - bottom};
        for (int margin : margins)
            EXPECT_GT(margin, 0) << "a wheel reaches past the plate";
        EXPECT_LE(std::abs(margins[0] - margins[1]), 2) << "plate left of the wheels " << margins[0] << ", right "
                                                         << margins[1];
        EXPECT_LE(std::abs(margins[2] - margins[3]), 2) << "plate above the wheels " << margins[2] << ", below "
                                                         << margins[3];
    }
    KaCore::instance()->setLanguage("en");
    std::filesystem::current_path(saved);
}

} // namespace

namespace {

// The framed puzzles' backdrops: each frame's dark brass rim runs whole round the play inside
// it, so that nothing drawn on the backdrop (a lock's shaft, a slot) reads as lying over the
// frame. Its band is found as every pixel of the rim's colour; a row and a column along the
// middle of each side, corners left out, are of that colour from end to end.
TEST(PuzzlePictures, EveryPuzzleFrameRunsWholeRoundItsPlay)
{
    const unsigned char kRim[3] = {110, 80, 30};
    const int kCorner = 16;
    for (const char* file : {"Cadenas/Background.png", "Voix/Fondo.png", "Cofre/Fondo.png", "Capilla/Fondo.png"}) {
        const std::string path = kData + "/2D/puzzles/" + file;
        KaImage picture;
        ASSERT_TRUE(picture.load(KaString(path.c_str()))) << path;
        const int width = picture.width(), height = picture.height();
        const int channels = picture.format() == 6 ? 4 : 3;
        // Rows counted from the top.
        auto rim = [&](int x, int row) {
            const unsigned char* c = picture.data() + ((height - 1 - row) * width + x) * channels;
            return c[0] == kRim[0] && c[1] == kRim[1] && c[2] == kRim[2];
        };
        int left = width, right = -1, top = height, bottom = -1;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                if (rim(x, row)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        ASSERT_GE(right, 0) << path << " has no frame";
        int broken = 0;
        for (int x = left + kCorner; x <= right - kCorner; ++x)
            broken += !rim(x, top + 2) + !rim(x, bottom - 2);
        for (int row = top + kCorner; row <= bottom - kCorner; ++row)
            broken += !rim(left + 2, row) + !rim(right - 2, row);
        EXPECT_EQ(broken, 0) << path << ": the frame over x " << left << ".." << right << ", rows " << top << ".."
                             << bottom << " is broken at " << broken << " pixels of its middle lines";
    }
}

} // namespace
