/*
 * Tests KaVideoLayout with Theora movies written to a temporary folder, one plain-coloured frame
 * per entry. A FakeClock supplies play time, and the static updateAll() advances every layout at
 * once. shows() checks a colour in two places: first in the decoded picture, then at the window's
 * centre after a frame is drawn. videoLayouts() is a static registry that keeps layouts in
 * construction order and drops each one when it is destroyed.
 */
#include "ui/KaVideoLayout.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::kWhite;
using test::Rgb;

// Video layouts centred in the 64 x 48 window, taking the 32 x 32 size of their movie.
class KaVideoLayoutTest : public UiWindowTest {
protected:
    // The test bodies add layouts that live on their own stack, and these are destroyed before
    // TearDown. The window's child list is therefore cleared before the base class tears the
    // window down.
    void TearDown() override
    {
        window()->removeChildren();
        UiWindowTest::TearDown();
    }

    std::string movie(const std::string& name, int fps, const std::vector<Rgb>& frames)
    {
        // Writes a 32 x 32 movie at the given rate and returns the path of the file it wrote.
        return m_dir.write(name, test::encodeTheora(32, 32, fps, frames));
    }

    // The layout's picture and the window's centre both show the colour.
    static ::testing::AssertionResult shows(KaVideoLayout& layout, Rgb expected)
    {
        ::testing::AssertionResult inPicture = test::near(test::pixelAt(layout.picture(), 16, 16), expected);
        // (16, 16) is the centre of the 32 x 32 picture. If the picture is already wrong, the
        // screen is not checked.
        if (!inPicture)
            return inPicture << " in the picture";
        frame();
        // (32, 24) is the centre of the 64 x 48 window, where the centred layout's picture lies.
        const test::Rgba drawn = pixel(32, 24);
        return test::near(Rgb{drawn.r, drawn.g, drawn.b}, expected) << " on screen";
    }

    test::TempDir m_dir;
};

TEST_F(KaVideoLayoutTest, PlayShowsTheDueFrameAtOnceAndOneFrameLaterThanTheVideo)
{
    test::FakeClock clock;
    KaVideoLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.open(movie("m.ogv", 25, {kRed, kGreen, kBlue, kWhite, kGrey}).c_str()));
    EXPECT_EQ(std::string(layout.videoPath().c_str()), m_dir.file("m.ogv"));
    // Loading a still image into a video layout is refused.
    EXPECT_FALSE(layout.loadFromImage(layout.picture()));
    KaVideoLayout::updateAll();
    EXPECT_EQ(layout.framesDecoded(), 0u) << "nothing before play";

    // play decodes the first frame straight away, without waiting for updateAll.
    layout.play();
    EXPECT_FALSE(layout.isRunning()) << "driven by updateAll, not by the animation list";
    EXPECT_EQ(layout.framesDecoded(), 1u);
    EXPECT_EQ(layout.size().x, 32);
    EXPECT_TRUE(shows(layout, kRed));
    clock.advanceMilliseconds(100);
    KaVideoLayout::updateAll();
    // At 25 fps a frame lasts 40 ms, so 100 ms is 2.5 frames. Frames 2 and 3 are decoded on top of
    // the first, and the blue frame at index 2 shows.
    EXPECT_EQ(layout.framesDecoded(), 3u) << "2.5 frames due: the third frame shows";
    EXPECT_TRUE(shows(layout, kBlue));
}

TEST_F(KaVideoLayoutTest, TheEndStopsRewindsFiresStoppedThenFinishedAndLoops)
{
    test::FakeClock clock;
    KaVideoLayout layout;
    window()->addChild(&layout);
    ASSERT_TRUE(layout.open(movie("m.ogv", 10, {kRed, kGreen, kBlue}).c_str()));
    std::vector<std::string> events;
    test::SignalCounter stopped(layout.videoStopped);
    test::SignalCounter finished(layout.videoFinished);
    stopped.action = [&] { events.push_back("stopped"); };
    finished.action = [&] { events.push_back("finished"); };

    layout.play();
    // At 10 fps each step covers one frame; the cap of 10 steps ends the loop even if the end is
    // never reached.
    for (int step = 0; step < 10 && layout.isPlaying(); ++step) {
        clock.advanceMilliseconds(100);
        KaVideoLayout::updateAll();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"stopped", "finished"}));
    EXPECT_FALSE(layout.isPlaying());
    // After the end, the last decoded frame stays in the picture.
    EXPECT_TRUE(shows(layout, kBlue));

    // Played again from the start, then looping: the end starts it over at once.
    layout.loop = true;
    // Playing again starts from the first frame.
    layout.play();
    EXPECT_TRUE(shows(layout, kRed));
    for (int step = 0; step < 3; ++step) {
        clock.advanceMilliseconds(100);
        KaVideoLayout::updateAll();
    }
    // Three more steps reach the end a second time. With loop set, the layout keeps playing and
    // shows the first frame again.
    EXPECT_EQ(finished.count, 2);
    EXPECT_TRUE(layout.isPlaying());
    EXPECT_TRUE(shows(layout, kRed));
    clock.advanceMilliseconds(100);
    KaVideoLayout::updateAll();
    EXPECT_TRUE(shows(layout, kGreen));

    layout.stop();
    // The stopped signal fired at the first end, at the looped end and now at stop(), three times
    // in all.
    EXPECT_EQ(stopped.count, 3);
    EXPECT_FALSE(layout.isPlaying());
}

TEST_F(KaVideoLayoutTest, ATransparentLayoutClearsDarkPixels)
{
    test::FakeClock clock;
    KaVideoLayout layout;
    layout.transparency = true;
    layout.transparencyThreshold = 0.5f;
    ASSERT_TRUE(layout.open(movie("m.ogv", 10, {kGrey, kWhite}).c_str()));
    layout.play();
    ASSERT_EQ(layout.picture().format(), 6);
    // The threshold 0.5 is compared on a 0 to 255 scale, so grey clears byte 3 of the picture data
    // and white keeps it at 255.
    EXPECT_EQ(layout.picture().data()[3], 0) << "grey is below half of 255";
    clock.advanceMilliseconds(100);
    KaVideoLayout::updateAll();
    EXPECT_EQ(layout.picture().data()[3], 255);
    EXPECT_EQ(layout.texture()->format(), 6);
}

TEST_F(KaVideoLayoutTest, FailuresAreLoggedAndLeaveTheLayoutClosed)
{
    const std::string missing = m_dir.file("missing.ogv");
    // 9000 'x' bytes can be opened but are not an Ogg stream, so the header read fails instead.
    const std::string garbage = m_dir.write("bad.ogv", std::string(9000, 'x'));
    KaVideoLayout layout;
    {
        test::LogCapture log;
        EXPECT_FALSE(layout.open(missing.c_str()));
        // For the missing file the message is searched for inside the log, while for the bad file
        // the whole log must match exactly.
        EXPECT_NE(log.text().find("[KaVideo::open] Le fichier " + missing + " ne peux etre ouvert.\n"), std::string::npos)
            << log.text();
    }
    {
        test::LogCapture log;
        EXPECT_FALSE(layout.open(garbage.c_str()));
        EXPECT_EQ(log.text(), "[KaVideo::open] La lecture des headers du fichier " + garbage + " a echoue.\n");
    }
    EXPECT_FALSE(layout.isOpened());
    // After both failures, play and updateAll decode nothing and no texture exists.
    layout.play();
    KaVideoLayout::updateAll();
    EXPECT_EQ(layout.framesDecoded(), 0u);
    EXPECT_FALSE(layout.texture());
}

TEST_F(KaVideoLayoutTest, LayoutsAreUpdatedInConstructionOrderUntilDestroyed)
{
    // Other layouts may already be registered, so indices are taken relative to the starting
    // count.
    const unsigned before = KaVideoLayout::videoLayouts().count();
    auto first = std::make_unique<KaVideoLayout>();
    KaVideoLayout second;
    ASSERT_EQ(KaVideoLayout::videoLayouts().count(), before + 2);
    EXPECT_EQ(KaVideoLayout::videoLayouts()[before], first.get());
    EXPECT_EQ(KaVideoLayout::videoLayouts()[before + 1], &second);
    // Destroying the first layout removes it from the registry, and the second moves down into its
    // index.
    first.reset();
    ASSERT_EQ(KaVideoLayout::videoLayouts().count(), before + 1);
    EXPECT_EQ(KaVideoLayout::videoLayouts()[before], &second);
}

} // namespace
