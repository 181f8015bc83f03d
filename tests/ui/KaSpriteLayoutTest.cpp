#include "ui/KaSpriteLayout.h"

#include "foundation/KaResourceManager.h"
#include "media/KaIVideoCodec.h"
#include "media/KaImage.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/KaSprite.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Sprite layouts drawn in the 64 x 48 window. A Pixel layout at the default position is centred:
// a 32 x 16 picture covers the framebuffer columns 16 to 47 and rows 16 to 31.
class KaSpriteLayoutTest : public UiWindowTest {
protected:
    void TearDown() override
    {
        window()->removeChildren();
        UiWindowTest::TearDown();
    }

    // A PNG whose pixel (x, y), y counted from the top row, is colour(x, y).
    std::string png(const std::string& relative, int w, int h, const std::function<test::Rgba(int, int)>& colour)
    {
        std::vector<uint8_t> rows;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const test::Rgba c = colour(x, y);
                rows.insert(rows.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return m_dir.write(relative, test::encodePngRgba(w, h, rows));
    }

    std::string plainPng(const std::string& relative, int w, int h, test::Rgba c)
    {
        return png(relative, w, h, [c](int, int) { return c; });
    }

    // Four bands of four rows, top to bottom: green, red, blue, white.
    std::string bands()
    {
        return png("bands.png", 32, 16, [](int, int y) { return kBands[y / 4]; });
    }

    static bool drawn(int x, int y, test::Rgba expected) { return test::near(pixel(x, y), expected, 3); }
    // Draws a frame and compares the window's centre with a movie colour.
    static ::testing::AssertionResult screenShows(test::Rgb expected)
    {
        frame();
        const test::Rgba c = pixel(32, 24);
        return test::near(test::Rgb{c.r, c.g, c.b}, expected);
    }

    static constexpr test::Rgba kBands[4] = {{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    test::TempDir m_dir;
};

constexpr test::Rgba KaSpriteLayoutTest::kBands[4];

// A distinct colour for each frame k of a picture sequence.
test::Rgba frameColour(int k)
{
    return test::Rgba{uint8_t(10 * k), uint8_t(250 - 10 * k), uint8_t(k % 2 ? 200 : 40), 255};
}

TEST_F(KaSpriteLayoutTest, APixelLayoutTakesThePictureSizeAndShowsItUpright)
{
    KaSpriteLayout layout;
    EXPECT_EQ(layout.currentFrame(), -1);
    EXPECT_EQ(layout.codecFormat(), 13);
    EXPECT_EQ(layout.frameCount(), 1u);
    EXPECT_EQ(layout.color(), KaColor(255, 255, 255, 255));
    window()->addChild(&layout);
    frame();
    EXPECT_TRUE(drawn(32, 24, rgba(0, 0, 0))) << "nothing before a load";

    ASSERT_TRUE(layout.load(bands().c_str()));
    EXPECT_EQ(layout.size().x, 32);
    EXPECT_EQ(layout.size().y, 16);
    EXPECT_FLOAT_EQ(layout.ratio(), 2.0f);
    frame();
    EXPECT_TRUE(drawn(32, 30, kBands[0]));
    EXPECT_TRUE(drawn(32, 26, kBands[1]));
    EXPECT_TRUE(drawn(20, 22, kBands[2]));
    EXPECT_TRUE(drawn(44, 18, kBands[3]));
    EXPECT_TRUE(drawn(32, 33, rgba(0, 0, 0)));
    EXPECT_TRUE(drawn(14, 24, rgba(0, 0, 0)));

    // A set size is kept by later loads; only the ratio follows the picture.
    layout.setSize(KaVector3f32(10, 10, 0));
    ASSERT_TRUE(layout.load(plainPng("tall.png", 8, 16, rgba(255, 0, 0)).c_str()));
    EXPECT_EQ(layout.size().x, 10);
    EXPECT_EQ(layout.size().y, 10);
    EXPECT_FLOAT_EQ(layout.ratio(), 0.5f);
}

TEST_F(KaSpriteLayoutTest, APercentLayoutKeepsItsSize)
{
    KaSpriteLayout layout;
    layout.setSizeType(KaLayout::Percent);
    layout.setSize(KaVector3f32(0.5f, 0.5f, 0));
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(bands().c_str()));
    EXPECT_EQ(layout.size().x, 32);
    EXPECT_EQ(layout.size().y, 24);
    EXPECT_FLOAT_EQ(layout.ratio(), 2.0f);
    // The picture is stretched over the rectangle: rows 12 to 35.
    frame();
    EXPECT_TRUE(drawn(32, 33, kBands[0]));
    EXPECT_TRUE(drawn(32, 14, kBands[3]));
}

// A picture over the whole window covers its every pixel, edge rows and columns included; one kept
// to a shape leaves bands of equal width on the two sides and none on the others.
TEST_F(KaSpriteLayoutTest, AWholeWindowLayoutCoversEveryPixelAndALetterboxedOneIsCentred)
{
    struct Case {
        int mode;
        float ratio;
        int left, right, bottom, top; // the columns and rows it covers, (0, 0) the bottom-left
    };
    const Case cases[] = {
        {KaLayout::None, 1.0f, 0, 63, 0, 47},
        {KaLayout::LetterBox, 2.0f, 0, 63, 8, 39},
        {KaLayout::LetterBox, 1.0f, 8, 55, 0, 47},
    };
    const test::Rgba white = rgba(255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        KaSpriteLayout layout;
        layout.setSizeType(KaLayout::Percent);
        layout.setSize(KaVector3f32(1, 1, 0));
        window()->addChild(&layout);
        ASSERT_TRUE(layout.load(plainPng("white.png", 8, 8, white).c_str()));
        // After the picture, which gives its own shape.
        layout.setRatioMode(c.mode);
        layout.setRatio(c.ratio);
        frame();
        const test::Framebuffer shown;
        int left = 64, right = -1, bottom = 48, top = -1;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (test::near(shown.at(x, y), white, 3)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(top, c.top);
        window()->removeChildren();
    }
}

TEST_F(KaSpriteLayoutTest, CroppingTheTopStretchesTheRestOverTheSameRectangle)
{
    KaSpriteLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(bands().c_str()));
    layout.setCropTop(0.25f);
    EXPECT_EQ(layout.size().y, 16);
    const float ty = float(layout.texture()->pictureHeight()) / float(layout.texture()->height());
    // Vertices 2 and 3 are the upper edge.
    EXPECT_FLOAT_EQ(layout.quad().textureCoordinates()[2 * 2 + 1], 0.75f * ty);
    EXPECT_FLOAT_EQ(layout.quad().textureCoordinates()[3 * 2 + 1], 0.75f * ty);
    EXPECT_FLOAT_EQ(layout.quad().textureCoordinates()[0 * 2 + 1], 0.0f);
    frame();
    EXPECT_TRUE(drawn(32, 30, kBands[1])) << "the green band is cut off";
    EXPECT_TRUE(drawn(32, 17, kBands[3]));
}

TEST_F(KaSpriteLayoutTest, ATurnedLayoutTurnsInLogicalUnitsAndIsThenStretchedWithTheScreen)
{
    // A logical screen of 32 x 48 units stretched over the 64 x 48 window: a unit is two
    // pixels across and one up. The layout is a logical square of 16 units, 32 x 16 pixels
    // centred in the window (columns 16 to 47, rows 16 to 31), and shows the four bands.
    KaCamera& camera = globalCamera();
    camera.setOrthoPlanes(0, 32, 0, 48);
    KaSpriteLayout layout;
    layout.setSizeType(KaLayout::Percent);
    layout.setSize(KaVector3f32(0.5f, 1.0f / 3.0f, 0));
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(bands().c_str()));
    ASSERT_EQ(layout.size().x, 32);
    ASSERT_EQ(layout.size().y, 16);
    const test::Rgba black = rgba(0, 0, 0);
    auto painted = [&](int x, int y) { return !drawn(x, y, black); };

    // A quarter turn keeps the stretched square where it was: the bands become columns of
    // 8 pixels (the top band turned to the right), and nothing reaches above or below.
    layout.setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), float(M_PI / 2)));
    frame();
    EXPECT_TRUE(drawn(20, 24, kBands[3]));
    EXPECT_TRUE(drawn(28, 18, kBands[2]));
    EXPECT_TRUE(drawn(36, 29, kBands[1]));
    EXPECT_TRUE(drawn(44, 24, kBands[0]));
    EXPECT_TRUE(drawn(44, 30, kBands[0]));
    EXPECT_TRUE(drawn(32, 36, black));
    EXPECT_TRUE(drawn(32, 12, black));
    // Clicks follow the picture: window points, y down from the top edge.
    EXPECT_TRUE(layout.isMouseIn(KaVector2s32(18, 24)));
    EXPECT_TRUE(layout.isMouseIn(KaVector2s32(46, 24)));
    EXPECT_FALSE(layout.isMouseIn(KaVector2s32(32, 10)));
    EXPECT_FALSE(layout.isMouseIn(KaVector2s32(32, 38)));

    // An eighth of a turn: the logical square's diamond, about 22.6 pixels to either side of
    // the centre and 11.3 above and below it (turning the stretched pixels would give 17 each).
    layout.setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), float(M_PI / 4)));
    frame();
    EXPECT_TRUE(painted(52, 24));
    EXPECT_TRUE(painted(12, 24));
    EXPECT_TRUE(painted(32, 33));
    EXPECT_FALSE(painted(32, 38));
    EXPECT_FALSE(painted(32, 10));
}

TEST_F(KaSpriteLayoutTest, APixelLayoutIsDrawnAtWholePixelsTruncatedTowardZero)
{
    KaSpriteLayout layout;
    layout.setPositionType(KaLayout::Pixel);
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(plainPng("small.png", 8, 8, rgba(255, 255, 255)).c_str()));
    // Measured from where the window puts the origin of its children.
    layout.setPosition(KaVector3f32(0, 0, 0));
    const float origin = layout.worldTransformationMatrix().data()[12];
    auto drawnAtWorldX = [&](float x) {
        layout.setPosition(KaVector3f32(x - origin, 0, 0));
        EXPECT_FLOAT_EQ(layout.worldTransformationMatrix().data()[12], x);
        frame();
        return test::Framebuffer().bytes();
    };
    EXPECT_EQ(drawnAtWorldX(10.7f), drawnAtWorldX(10.0f));
    EXPECT_NE(drawnAtWorldX(10.7f), drawnAtWorldX(11.0f));
    EXPECT_EQ(drawnAtWorldX(-10.7f), drawnAtWorldX(-10.0f));
    EXPECT_NE(drawnAtWorldX(-10.7f), drawnAtWorldX(-11.0f));
}

TEST_F(KaSpriteLayoutTest, ThePictureIsMultipliedByTheWorldColour)
{
    KaLayout parent;
    parent.setSizeType(KaLayout::Percent);
    parent.setSize(KaVector3f32(1, 1, 0));
    KaSpriteLayout layout;
    window()->addChild(&parent);
    parent.addChild(&layout);
    ASSERT_TRUE(layout.load(plainPng("white.png", 16, 16, rgba(255, 255, 255)).c_str()));
    frame();
    EXPECT_TRUE(drawn(32, 24, rgba(255, 255, 255)));

    layout.setColor(KaColor(255, 255, 0, 255));
    frame();
    EXPECT_TRUE(drawn(32, 24, rgba(255, 255, 0)));

    // A change of the parent's colour reaches the quad.
    parent.setColor(KaColor(0, 255, 255, 255));
    frame();
    EXPECT_TRUE(drawn(32, 24, rgba(0, 255, 0)));
}

TEST_F(KaSpriteLayoutTest, TexturesAreSharedByName)
{
    const std::string path = plainPng("shared.png", 16, 16, rgba(0, 0, 255));
    KaSprite sprite;
    sprite.Load(path.c_str());
    ASSERT_TRUE(sprite.currentTexture());
    KaSpriteLayout layout;
    ASSERT_TRUE(layout.load(path.c_str()));
    EXPECT_EQ(layout.texture().get(), sprite.currentTexture().get());
    EXPECT_EQ(layout.codec(), nullptr) << "the registered texture needs no codec";

    KaIntrusivePtr<KaImage> picture(new KaImage);
    picture->setName("memory.png");
    create(6, *picture, 8, 8, KaIntrusivePtr<KaPalette>());
    picture->fill(1, 2, 3, 255);
    KaSpriteLayout first;
    KaSpriteLayout second;
    EXPECT_TRUE(first.loadFromImage(*picture));
    EXPECT_TRUE(second.loadFromImage(*picture));
    ASSERT_TRUE(first.texture());
    EXPECT_EQ(first.texture().get(), second.texture().get());
}

TEST_F(KaSpriteLayoutTest, ADeferredPictureIsSizedAtOnceAndReadAtItsFirstDrawingLookingTheSame)
{
    const std::string path = bands();
    // The picture loaded at once, as the reference of what the window shows.
    std::vector<uint8_t> reference;
    {
        KaSpriteLayout atOnce;
        window()->addChild(&atOnce);
        ASSERT_TRUE(atOnce.load(path.c_str()));
        frame();
        reference = test::Framebuffer().bytes();
        window()->removeChildren();
    }
    ASSERT_TRUE(drawn(32, 30, kBands[0]));

    KaSpriteLayout layout;
    {
        KaSpriteLayout::DeferredPictures deferred;
        ASSERT_TRUE(layout.load(path.c_str()));
    }
    EXPECT_EQ(layout.size().x, 32);
    EXPECT_EQ(layout.size().y, 16);
    EXPECT_FLOAT_EQ(layout.ratio(), 2.0f);
    ASSERT_TRUE(layout.texture());
    EXPECT_TRUE(layout.texture()->isDeferred());
    EXPECT_FALSE(layout.texture()->isCreated());
    EXPECT_EQ(layout.codec(), nullptr);
    EXPECT_FALSE(layout.frame(0).image) << "no picture decoded and kept";
    EXPECT_FALSE(KaResourceManager::instance()->exists(KaString(path.c_str()))) << "no picture decoded";

    // Hidden, it is not drawn and still not read.
    window()->addChild(&layout);
    layout.setVisible(false);
    frame();
    EXPECT_TRUE(layout.texture()->isDeferred());

    layout.setVisible(true);
    frame();
    EXPECT_FALSE(layout.texture()->isDeferred());
    EXPECT_TRUE(layout.texture()->isCreated());
    EXPECT_TRUE(test::Framebuffer().bytes() == reference) << "the window shows what a load at once shows";
}

TEST_F(KaSpriteLayoutTest, OnlyStillPngPicturesNotYetReadAreDeferred)
{
    // Held in the resource cache already: shared at once.
    const std::string held = plainPng("held.png", 8, 8, rgba(0, 0, 255));
    KaIntrusivePtr<KaImage> picture = KaResourceManager::instance()->getResource<KaImage>(KaString(held.c_str()));
    ASSERT_TRUE(picture);
    // A picture folder played as an animation.
    for (int k = 0; k < 2; ++k)
        plainPng("gull.anim/" + std::to_string(k) + ".png", 8, 8, frameColour(k));
    // Not a PNG inside.
    const std::string fake = m_dir.write("fake.png", "GIF89a, not a PNG");

    KaSpriteLayout::DeferredPictures deferred;
    for (const std::string& path : {held, m_dir.file("gull.anim"), fake}) {
        KaSpriteLayout layout;
        test::LogCapture log;
        layout.load(path.c_str());
        EXPECT_TRUE(!layout.texture() || !layout.texture()->isDeferred()) << path;
    }
}

TEST_F(KaSpriteLayoutTest, ADeferredPictureThatCannotBeReadWhenFirstShownIsLoggedAndDrawsNothing)
{
    // A PNG whose header reads but whose pixels are cut off.
    std::ifstream whole(bands(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    const std::string path = m_dir.write("cut.png", bytes.substr(0, bytes.size() - 20));
    KaSpriteLayout layout;
    {
        KaSpriteLayout::DeferredPictures deferred;
        ASSERT_TRUE(layout.load(path.c_str()));
    }
    ASSERT_TRUE(layout.texture() && layout.texture()->isDeferred());
    window()->addChild(&layout);
    test::LogCapture log;
    frame();
    EXPECT_NE(log.text().find("[Ka3DTexture::ensureLoaded] The picture " + path + " could not be read when first shown"),
              std::string::npos)
        << log.text();
    EXPECT_TRUE(drawn(32, 24, rgba(0, 0, 0))) << "nothing drawn, not a blank quad";
    EXPECT_EQ(layout.size().x, 32) << "the layout keeps the size it took";
    frame();
    EXPECT_EQ(log.text().find("could not be read"), log.text().rfind("could not be read")) << "logged once";
}

TEST_F(KaSpriteLayoutTest, APathNoCodecTakesReleasesThePreviousPictureAndShowsNothing)
{
    KaSpriteLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(bands().c_str()));
    EXPECT_FALSE(layout.load(m_dir.file("notes.txt").c_str()));
    EXPECT_FALSE(layout.texture());
    EXPECT_FALSE(layout.load(m_dir.file("missing.png").c_str()));
    frame();
    EXPECT_TRUE(drawn(32, 24, rgba(0, 0, 0)));
}

TEST_F(KaSpriteLayoutTest, APictureSequencePlaysAsAnAnimationAndStopsAtItsEnd)
{
    test::FakeClock clock;
    for (int k = 0; k < 20; ++k) {
        const std::string name = k == 0 ? "0-10.png" : std::to_string(k) + ".png";
        plainPng("walk.anim/" + name, 8, 8, frameColour(k));
    }
    KaSpriteLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(m_dir.file("walk.anim").c_str()));
    EXPECT_EQ(layout.codecFormat(), 13);
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(0)));

    test::SignalCounter stopped(layout.onStop);
    layout.play();
    clock.advanceMilliseconds(500);
    KaAnimation::updateAll();
    EXPECT_EQ(layout.currentFrame(), 5);
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(5)));

    clock.advanceMilliseconds(1450);
    KaAnimation::updateAll();
    EXPECT_EQ(layout.currentFrame(), 19);
    EXPECT_TRUE(layout.isRunning());
    // Frame 20 does not exist: the sequence ends, and its last frame stays on screen.
    clock.advanceMilliseconds(50);
    KaAnimation::updateAll();
    EXPECT_FALSE(layout.isRunning());
    EXPECT_EQ(stopped.count, 1);
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(19)));

    // Played again, it starts over and runs.
    layout.play();
    KaAnimation::updateAll();
    EXPECT_EQ(layout.currentFrame(), 0);
    clock.advanceMilliseconds(300);
    KaAnimation::updateAll();
    EXPECT_TRUE(layout.isRunning());
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(3)));
    layout.stop();
}

TEST_F(KaSpriteLayoutTest, AMissingFrameNumberKeepsTheFrameShown)
{
    test::FakeClock clock;
    plainPng("gap.anim/0-10.png", 8, 8, frameColour(0));
    plainPng("gap.anim/1.png", 8, 8, frameColour(1));
    plainPng("gap.anim/3.png", 8, 8, frameColour(3));
    KaSpriteLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(m_dir.file("gap.anim").c_str()));
    layout.play();
    clock.advanceMilliseconds(100);
    KaAnimation::updateAll();
    clock.advanceMilliseconds(100);
    KaAnimation::updateAll();
    EXPECT_EQ(layout.currentFrame(), 2);
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(1)));
    clock.advanceMilliseconds(100);
    KaAnimation::updateAll();
    frame();
    EXPECT_TRUE(drawn(32, 24, frameColour(3)));
    layout.stop();
}

TEST_F(KaSpriteLayoutTest, AMoviePlaysIntoAPictureOfItsOwnNeverIntoACachedOne)
{
    test::FakeClock clock;
    const std::string stillPath = plainPng("still.png", 16, 16, rgba(200, 10, 10));
    KaIntrusivePtr<KaImage> cached = KaResourceManager::instance()->getResource<KaImage>(stillPath.c_str());
    ASSERT_TRUE(cached);
    KaSpriteLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.load(stillPath.c_str()));
    EXPECT_EQ(layout.frame(0).image.get(), cached.get()) << "a still picture is shown from the cache";

    const std::string small = m_dir.write("small.ogv", test::encodeTheora(32, 32, 10, {test::kGreen, test::kBlue, test::kRed}));
    ASSERT_TRUE(layout.load(small.c_str()));
    EXPECT_EQ(layout.codecFormat(), 5);
    ASSERT_TRUE(layout.frame(0).image);
    EXPECT_NE(layout.frame(0).image.get(), cached.get());
    EXPECT_EQ(layout.frame(0).image->width(), 32);
    EXPECT_EQ(cached->width(), 16);
    EXPECT_EQ(cached->format(), 6);
    EXPECT_EQ(cached->data()[0], 200) << "the cached picture is untouched";
    EXPECT_EQ(layout.size().x, 32);
    EXPECT_TRUE(test::near(test::pixelAt(*layout.frame(0).image, 4, 4), test::kGreen));
    EXPECT_TRUE(screenShows(test::kGreen));

    // The frame picture follows the play time; the end of the movie stops the animation.
    test::SignalCounter stopped(layout.onStop);
    layout.play();
    clock.advanceMilliseconds(100);
    KaAnimation::updateAll();
    EXPECT_TRUE(test::near(test::pixelAt(*layout.frame(0).image, 4, 4), test::kBlue));
    EXPECT_TRUE(screenShows(test::kBlue));
    clock.advanceMilliseconds(200);
    KaAnimation::updateAll();
    EXPECT_TRUE(layout.isRunning());
    clock.advanceMilliseconds(100);
    KaAnimation::updateAll();
    EXPECT_FALSE(layout.isRunning());
    EXPECT_EQ(stopped.count, 1);

    // A larger movie gets a larger picture.
    const std::string large = m_dir.write("large.ogv", test::encodeTheora(48, 48, 10, {test::kWhite}));
    ASSERT_TRUE(layout.load(large.c_str()));
    EXPECT_EQ(layout.frame(0).image->width(), 48);
    EXPECT_EQ(layout.frame(0).image->height(), 48);
    EXPECT_TRUE(test::near(test::pixelAt(*layout.frame(0).image, 40, 40), test::kWhite));
}

} // namespace
