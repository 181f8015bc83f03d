// The pictures of the sample's menus as a player sees them: the round buttons (a rim, a face, and
// a mark drawn on the face) and the in-game menu's panels.
#include "media/KaImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// Each round button's mark (an arrow, a cross) lies wholly on its face: a band of face shows all
// round the mark, inside the rim, so the button reads as a whole disc with its sign in the middle.
// A mark running out over the face's edge cuts the disc, as the books' page turners once did.
TEST(MenuPictures, EveryRoundButtonShowsItsFaceAllRoundItsMark)
{
    // The pictures, 40 x 40, and the radii of the band of face just inside their rim.
    const char* const buttons[] = {"2D/Books/Previous.png", "2D/Books/Previous_down.png", "2D/Books/Next.png",
                                   "2D/Books/Next_down.png", "2D/Menus/Options/Quit.png",
                                   "2D/Menus/Options/Quit_over.png"};
    const double inner = 13.5, outer = 15.0;
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        KaImage picture;
        ASSERT_TRUE(picture.load(KaString((kData + "/" + button).c_str())));
        ASSERT_EQ(picture.format(), 6) << "the button has transparent corners";
        ASSERT_EQ(picture.width(), 40u);
        ASSERT_EQ(picture.height(), 40u);
        // The face's colour at the top of the band.
        const uint8_t* face = picture.data() + (size_t(20 - 14) * 40 + 20) * 4;
        int band = 0, marked = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const double r = std::hypot(x + 0.5 - 20.0, y + 0.5 - 20.0);
                if (r < inner || r > outer)
                    continue;
                ++band;
                const uint8_t* pixel = picture.data() + (size_t(y) * 40 + size_t(x)) * 4;
                const int off = std::abs(pixel[0] - face[0]) + std::abs(pixel[1] - face[1]) + std::abs(pixel[2] - face[2]);
                marked += off > 24 ? 1 : 0;
            }
        }
        ASSERT_GT(band, 50);
        EXPECT_EQ(marked, 0) << "of the " << band << " pixels of face round the mark, " << marked << " are marked";
    }
}

// The tool box opens over the bag as over the scene: wherever the bag's panel is drawn, the tool
// box's panel is opaque, so that nothing of the bag (its buttons' labels beside the tool column,
// its slots) shows through it at any window size.
TEST(MenuPictures, TheToolBoxHidesTheBagItOpensOver)
{
    KaImage bag, toolBox;
    ASSERT_TRUE(bag.load(KaString((kData + "/2D/Inventory/Panel.png").c_str())));
    ASSERT_TRUE(toolBox.load(KaString((kData + "/2D/Inventory/ToolBoxPanel.png").c_str())));
    ASSERT_EQ(bag.format(), 6);
    ASSERT_EQ(toolBox.format(), 6);
    ASSERT_EQ(bag.width(), toolBox.width());
    ASSERT_EQ(bag.height(), toolBox.height());
    int panel = 0, seeThrough = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < bag.height(); ++y) {
        for (int x = 0; x < bag.width(); ++x) {
            const size_t at = (size_t(y) * bag.width() + x) * 4 + 3;
            if (bag.data()[at] < 255)
                continue;
            ++panel;
            if (toolBox.data()[at] == 255)
                continue;
            if (seeThrough++ == 0) {
                firstX = int(x);
                firstY = int(y);
            }
        }
    }
    ASSERT_GT(panel, int(bag.width() * bag.height() / 2)) << "the bag's panel covers most of the screen";
    EXPECT_EQ(seeThrough, 0) << "the bag shows through the tool box at " << seeThrough << " pixels, the first at ("
                             << firstX << ", " << firstY << ")";
}

// Only the selection frame is ringed in its colour in the bag: the coats' boxes, one of which
// stays on while the coat is worn, show whether they are worn otherwise, so that the bag never
// seems to hold two selected things at once.
TEST(MenuPictures, NoCoatBoxIsRingedLikeTheSelection)
{
    KaImage frame;
    ASSERT_TRUE(frame.load(KaString((kData + "/2D/Inventory/Selection.png").c_str())));
    ASSERT_EQ(frame.format(), 6);
    // The frame's colour, in the middle of its top edge.
    const uint8_t* ring = frame.data() + (size_t(1) * frame.width() + frame.width() / 2) * 4;
    for (const char* coat : {"Coat1", "Coat2", "Coat3"}) {
        for (const char* state : {"_on", "_off"}) {
            const std::string path = std::string("2D/Inventory/") + coat + state + ".png";
            SCOPED_TRACE(path);
            KaImage picture;
            ASSERT_TRUE(picture.load(KaString((kData + "/" + path).c_str())));
            ASSERT_EQ(picture.format(), 6);
            const int width = int(picture.width()), height = int(picture.height());
            // The opaque pixels of the box's outer two rows and columns.
            int edge = 0, ringed = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (x > 1 && y > 1 && x < width - 2 && y < height - 2)
                        continue;
                    const uint8_t* pixel = picture.data() + (size_t(y) * width + size_t(x)) * 4;
                    if (pixel[3] < 128)
                        continue;
                    ++edge;
                    const int off =
                        std::abs(pixel[0] - ring[0]) + std::abs(pixel[1] - ring[1]) + std::abs(pixel[2] - ring[2]);
                    ringed += off < 60 ? 1 : 0;
                }
            }
            ASSERT_GT(edge, 0);
            EXPECT_LT(ringed * 10, edge) << ringed << " of the " << edge << " pixels of its edge have the selection's colour";
        }
    }
}

} // namespace
