/*
 * Tests of KaSprite drawn in the UI test window, each starting from a picture that is either
 * written as a PNG file and loaded by path or built in memory by the helpers below and handed to
 * setTexture. A sprite draws only once a position is set; setFrameGrid and setFrameStrip then cut
 * its picture into frames. Under a FakeClock those frames advance with each frame() call. The
 * checks read window pixels with y counted upwards from the bottom row, and log text is caught
 * with LogCapture.
 */
#include "ui/KaSprite.h"

#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"
#include "support/FakeClock.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/KaScreen.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <tinyxml.h>

#include <vector>

namespace {

using KaSpriteTest = UiWindowTest;

// An RGBA picture whose pixel (x, y), y counted from the bottom row, is colour(x, y).
template <class Colour>
KaIntrusivePtr<KaImage> picture(const char* name, int w, int h, Colour colour)
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    image->setName(name);
    create(6, *image, w, h, KaIntrusivePtr<KaPalette>());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const test::Rgba c = colour(x, y);
            // Rows are stored bottom first at four bytes a pixel: in an 8-wide picture, pixel (3,
            // 2) starts at byte (2 * 8 + 3) * 4 = 76.
            unsigned char* p = image->data() + (size_t(y) * w + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

KaIntrusivePtr<KaImage> plain(const char* name, int w, int h, test::Rgba c)
{
    return picture(name, w, h, [c](int, int) { return c; });
}

// A sheet of 64 x 64 texels cut in 16 x 16 frames: frame k lies in column k / 4 and, counted
// from the bottom row of the picture, in row k % 4, and is filled with frameColour(k).
test::Rgba frameColour(int k)
{
    // Red rises and green falls by 15 each step, and blue alternates with parity, so k from 0 to
    // 15 stays within a byte: frame 15 is (235, 25, 200).
    return test::Rgba{uint8_t(10 + 15 * k), uint8_t(250 - 15 * k), uint8_t(k % 2 ? 200 : 40), 255};
}

KaIntrusivePtr<KaImage> sheet()
{
    // Pixel (40, 20) lies in column 40 / 16 = 2 and row 20 / 16 = 1, so it takes frameColour(9).
    return picture("sheet.png", 64, 64, [](int x, int y) { return frameColour((x / 16) * 4 + y / 16); });
}

} // namespace

TEST_F(KaSpriteTest, APictureLoadedFromAFileIsDrawnUprightWhereItIsPlaced)
{
    // Rows top first: a red upper half over a blue lower half, a green pixel at the top left.
    std::vector<uint8_t> rows;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool top = y < 4;
            const bool corner = x == 0 && y == 0;
            // Red is set only in the top four rows and not at the corner, green only at (0, 0) and
            // blue only in the lower four rows.
            rows.insert(rows.end(), {uint8_t(top && !corner ? 255 : 0), uint8_t(corner ? 255 : 0),
                                     uint8_t(top ? 0 : 255), 255});
        }
    }
    test::TempDir dir;
    const std::string path = dir.write("pic.png", test::encodePngRgba(16, 8, rows));

    KaSprite sprite;
    // A new sprite is attached to the global screen.
    EXPECT_EQ(sprite.screen(), KaScreen::instance());
    sprite.Load(path.c_str());
    EXPECT_EQ(sprite.size(), KaVector3f32(16, 8, 0));
    frame();
    EXPECT_EQ(pixel(12, 12), rgba(0, 0, 0)) << "no position set yet: not in the draw list";

    // The position is the bottom-left corner with y upwards: the 16 x 8 picture covers columns 10
    // to 25 and rows 20 to 27, so the top-left green texel lands at (10, 27).
    sprite.setPosition(KaVector3f32(10, 20, 0));
    frame();
    EXPECT_EQ(pixel(10, 27), rgba(0, 255, 0));
    EXPECT_EQ(pixel(20, 26), rgba(255, 0, 0));
    EXPECT_EQ(pixel(20, 21), rgba(0, 0, 255));
    EXPECT_EQ(pixel(25, 20), rgba(0, 0, 255));
    EXPECT_EQ(pixel(26, 20), rgba(0, 0, 0));
    EXPECT_EQ(pixel(12, 19), rgba(0, 0, 0));
    EXPECT_EQ(pixel(12, 28), rgba(0, 0, 0));

    // Fractions of a unit are rounded to whole pixels.
    sprite.setPosition(KaVector3f32(9.6f, 19.5f, 0));
    // 9.6 becomes 10 and 19.5 becomes 20, so the green corner stays at (10, 27).
    frame();
    EXPECT_EQ(pixel(10, 27), rgba(0, 255, 0));

    sprite.visible = false;
    frame();
    EXPECT_EQ(pixel(20, 21), rgba(0, 0, 0));
    // Unloading drops the picture and with it the size.
    sprite.unload();
    EXPECT_EQ(sprite.size(), KaVector3f32(0, 0, 0));
}

TEST_F(KaSpriteTest, AMissingPictureIsLoggedAndShowsNothing)
{
    KaSprite sprite;
    sprite.visible = false;
    test::LogCapture log;
    sprite.Load("2D/none.png");
    // The whole log line is compared, its wording and trailing newline included.
    EXPECT_EQ(log.text(), "[KaSprite::Load] Le fichier 2D/none.png est introuvable.\n");
    EXPECT_FALSE(sprite.currentTexture());
    // A failed load leaves the visible flag as it was.
    EXPECT_FALSE(sprite.visible);
    // With a position set the sprite would be in the draw list, yet nothing is drawn.
    sprite.setPosition(KaVector3f32(0, 0, 0));
    frame();
    EXPECT_EQ(pixel(1, 1), rgba(0, 0, 0));
}

TEST_F(KaSpriteTest, NearerSpritesAreDrawnOverFartherOnes)
{
    KaSprite farSprite, nearSprite;
    nearSprite.setTexture(*plain("near.png", 8, 8, rgba(0, 255, 0)));
    farSprite.setTexture(*plain("far.png", 8, 8, rgba(255, 0, 0)));
    // Placed near first: the order of the draw list follows depth, not placement.
    nearSprite.setPosition(KaVector3f32(10, 10, 2));
    farSprite.setPosition(KaVector3f32(14, 10, 1));
    // The near sprite covers columns 10 to 17 and the far one 14 to 21; in their overlap the
    // larger z wins, so column 16 is green.
    frame();
    EXPECT_EQ(pixel(11, 12), rgba(0, 255, 0));
    EXPECT_EQ(pixel(16, 12), rgba(0, 255, 0));
    EXPECT_EQ(pixel(20, 12), rgba(255, 0, 0));
    // With z 3 the red sprite is now the nearer one and covers the overlap.
    farSprite.setPosition(KaVector3f32(14, 10, 3));
    frame();
    EXPECT_EQ(pixel(16, 12), rgba(255, 0, 0));
}

TEST_F(KaSpriteTest, ScaleColourAndParentTakePartInTheDrawing)
{
    KaSprite sprite;
    sprite.setTexture(*plain("white.png", 8, 8, rgba(255, 255, 255)));
    sprite.color = KaColor(0, 255, 255, 255);
    // Scaled about its middle pixel corner (4, 4): it covers 16 to 32.
    sprite.setScale(KaVector3f32(2, 2, 1));
    sprite.setPosition(KaVector3f32(20, 20, 0));
    frame();
    // The white picture times the cyan colour gives cyan.
    EXPECT_EQ(pixel(17, 17), rgba(0, 255, 255));
    EXPECT_EQ(pixel(31, 31), rgba(0, 255, 255));
    EXPECT_EQ(pixel(33, 20), rgba(0, 0, 0));
    EXPECT_EQ(pixel(15, 20), rgba(0, 0, 0));

    // The parent's world matrix comes first.
    Ka3DObject parent;
    parent.setPosition(KaVector3f32(-10, 5, 0));
    sprite.setParent(&parent);
    frame();
    // Moved by (-10, 5), the sprite covers columns 6 to 21 and rows 21 to 36.
    EXPECT_EQ(pixel(7, 22), rgba(0, 255, 255));
    EXPECT_EQ(pixel(23, 22), rgba(0, 0, 0));
    // The parent is declared after the sprite and so is destroyed first; the sprite is detached
    // before that.
    sprite.setParent(nullptr);
}

TEST_F(KaSpriteTest, TexturesAreSharedByPictureName)
{
    test::TempDir dir;
    const std::string path = dir.write("shared.png", test::encodePngRgba(2, 2, std::vector<uint8_t>(16, 255)));
    KaSprite a, b, c;
    a.Load(path.c_str());
    ASSERT_TRUE(a.currentTexture());
    // The doubled slash names the same file, and the same texture is returned for it.
    b.Load((dir.path() + "//shared.png").c_str());
    EXPECT_EQ(a.currentTexture().get(), b.currentTexture().get()) << "every spelling of the path shares";
    KaIntrusivePtr<KaImage> same = KaResourceManager::instance()->getResource<KaImage>(path.c_str());
    c.setTexture(*same);
    EXPECT_EQ(c.currentTexture().get(), a.currentTexture().get());
    // The size is taken from the shared 2 x 2 picture.
    EXPECT_EQ(c.size(), KaVector3f32(2, 2, 0));
}

TEST_F(KaSpriteTest, SheetFramesAdvanceWithTheClockAndACountedAnimationEnds)
{
    test::FakeClock clock;
    KaSprite sprite;
    test::SignalCounter finished(sprite.onFinished);
    sprite.setTexture(*sheet());
    // Four columns of four 16 x 16 frames give 16 frames, played ten a second for one pass.
    ASSERT_TRUE(sprite.setFrameGrid(16, 16, 10, 1, false));
    EXPECT_EQ(sprite.frames(), 16);
    EXPECT_EQ(sprite.size(), KaVector3f32(16, 16, 0));
    sprite.setPosition(KaVector3f32(8, 8, 0));
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(0));

    sprite.play();
    // 1050 ms is 10.5 ticks of 100 ms, which reaches frame 10.
    clock.advanceMilliseconds(1050);
    frame();
    EXPECT_EQ(sprite.frame(), 10u);
    EXPECT_EQ(pixel(12, 12), frameColour(10));
    clock.advanceMilliseconds(440);
    frame();
    EXPECT_TRUE(sprite.isPlaying());
    EXPECT_EQ(finished.count, 0);
    // One pass ends when the frame count reaches 16 - 1 = 15, after 1.5 s.
    clock.advanceMilliseconds(10);
    frame();
    EXPECT_FALSE(sprite.isPlaying());
    EXPECT_EQ(sprite.frame(), 15u);
    EXPECT_EQ(pixel(12, 12), frameColour(15));
    clock.advanceMilliseconds(500);
    frame();
    EXPECT_EQ(finished.count, 1);

    // Two passes end at 3.1 s, not earlier.
    ASSERT_TRUE(sprite.setFrameGrid(16, 16, 10, 2, false));
    // Stopping before play restarts the count from frame 0.
    sprite.stop();
    sprite.play();
    clock.advanceMilliseconds(3000);
    frame();
    EXPECT_TRUE(sprite.isPlaying());
    // 30 ticks with 16 frames give 30 - 16 = 14; the second pass ends at tick 2 * 16 - 1 = 31, at
    // 3.1 s.
    EXPECT_EQ(sprite.frame(), 14u);
    clock.advanceMilliseconds(100);
    frame();
    EXPECT_FALSE(sprite.isPlaying());
    EXPECT_EQ(finished.count, 2);

    // An endless animation wraps; playUpTo plays a part of the sheet.
    ASSERT_TRUE(sprite.setFrameGrid(16, 16, 10, 0, false));
    sprite.stop();
    sprite.playUpTo(3);
    clock.advanceMilliseconds(2550);
    frame();
    // playUpTo(3) cycles frames 0 to 3: 25 ticks give 25 % 4 = 1.
    EXPECT_EQ(sprite.frame(), 25u % 4);
    EXPECT_EQ(pixel(12, 12), frameColour(1));
}

TEST_F(KaSpriteTest, AReversedSheetStartsFromItsLastFrameAndStopShowsTheFirst)
{
    test::FakeClock clock;
    KaSprite sprite;
    sprite.setTexture(*sheet());
    ASSERT_TRUE(sprite.setFrameGrid(16, 16, 10, 0, true));
    sprite.setPosition(KaVector3f32(8, 8, 0));
    sprite.play();
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(15));
    clock.advanceMilliseconds(300);
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(12));
    sprite.stop();
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(0));
    // A frame chosen by hand.
    sprite.setFrame(15);
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(0));
    sprite.setFrame(3);
    frame();
    EXPECT_EQ(pixel(12, 12), frameColour(12));
}

TEST_F(KaSpriteTest, AStripIsEightFramesStackedAndPlayedFromTheTop)
{
    test::FakeClock clock;
    KaSprite sprite;
    // Eight bands of 4 rows, band b (from the bottom) in frameColour(b).
    sprite.setTexture(*picture("strip.png", 8, 32, [](int, int y) { return frameColour(y / 4); }));
    // The 32 rows become eight frames of 4 rows each, and a loop count of 0 means endless play.
    ASSERT_TRUE(sprite.setFrameStrip(10));
    EXPECT_EQ(sprite.size(), KaVector3f32(8, 4, 0));
    EXPECT_EQ(sprite.loops(), 0);
    sprite.setPosition(KaVector3f32(8, 8, 0));
    sprite.play();
    frame();
    EXPECT_EQ(pixel(10, 10), frameColour(7));
    // Nine ticks reach frame 9, which wraps to 1 of 8; counted from the top it is band 7 - 1 = 6.
    clock.advanceMilliseconds(900);
    frame();
    EXPECT_EQ(pixel(10, 10), frameColour(6)) << "frame 9 wraps to 1";
}

// The frame count comes from the picture, but frames run down the texture's whole
// power-of-two column before the next column starts: a 32 x 24 sheet of 16 x 8 frames holds
// 3 x 2 frames, and its column (32 texels high) has room for 4, so frame 4 opens column 1.
TEST_F(KaSpriteTest, FramesFillTheTexturesPowerOfTwoColumnBeforeTheNext)
{
    KaSprite sprite;
    sprite.setTexture(*picture("tall.png", 32, 24, [](int x, int y) { return frameColour((x / 16) * 4 + y / 8); }));
    ASSERT_TRUE(sprite.setFrameGrid(16, 8, 10, 0, false));
    EXPECT_EQ(sprite.frames(), 6);
    sprite.setPosition(KaVector3f32(8, 8, 0));
    // Frame 4 lies at the bottom of column 1 (x 16), not in the row above frame 2, since column 0
    // keeps room for frame 3.
    for (int k : {0, 2, 4, 5}) {
        sprite.setFrame(uint32_t(k));
        frame();
        EXPECT_EQ(pixel(12, 12), frameColour(k)) << "frame " << k;
    }
}

TEST_F(KaSpriteTest, AGridThatYieldsNoFrameIsRefused)
{
    KaSprite sprite;
    {
        test::LogCapture log;
        EXPECT_FALSE(sprite.setFrameGrid(16, 16, 10, 1, false));
        EXPECT_EQ(log.text(), "[KaSprite::setFrameGrid] No frame of 16 x 16 fits in a sprite without picture.\n");
    }
    sprite.setTexture(*plain("small.png", 20, 10, rgba(1, 2, 3)));
    struct Case {
        float w, h;
    };
    // For the 20 x 10 picture: too wide, too tall, zero, negative and again too tall.
    const Case cases[] = {{32, 8}, {8, 12}, {0, 4}, {4, 0}, {-4, 4}, {4, 40}};
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(sprite.setFrameGrid(c.w, c.h, 10, 1, false)) << c.w << "x" << c.h;
        EXPECT_NE(log.text().find("[KaSprite::setFrameGrid] No frame of"), std::string::npos);
    }
    EXPECT_FALSE(sprite.isFrameMode());
    // Refused grids leave the sprite out of frame mode and at its picture size.
    EXPECT_EQ(sprite.size(), KaVector3f32(20, 10, 0));
    // A strip needs eight rows of texels at least.
    sprite.setTexture(*plain("flat.png", 20, 7, rgba(1, 2, 3)));
    test::LogCapture log;
    // Seven rows are fewer than the eight that a strip of eight frames needs.
    EXPECT_FALSE(sprite.setFrameStrip(10));
    EXPECT_FALSE(sprite.isFrameMode());
}

TEST_F(KaSpriteTest, ReadsItsXmlElement)
{
    test::TempDir dir;
    dir.write("gui/pic.png", test::encodePngRgba(4, 2, std::vector<uint8_t>(32, 255)));
    TiXmlDocument document;
    document.Parse("<sprite FILE=\"./pic.png\" Visible=\"0\" other=\"x\">"
                   "<scaleCenter x=\"0.25\" y=\"oops\"/><scaleCenter x=\"0.75\"/></sprite>");
    ASSERT_FALSE(document.Error());
    KaSprite sprite;
    // The file name is resolved against the directory given here, so "./pic.png" is found in gui/.
    sprite.loadXML(*document.RootElement(), (dir.path() + "/gui/").c_str());
    EXPECT_TRUE(sprite.currentTexture());
    EXPECT_EQ(sprite.size(), KaVector3f32(4, 2, 0));
    EXPECT_FALSE(sprite.visible);
    // Only the first scaleCenter element counts: its x is 0.25, while the unreadable y and the
    // absent z stay at 0.5.
    EXPECT_EQ(sprite.scaleCenter(), KaVector3f32(0.25f, 0.5f, 0.5f));
}
