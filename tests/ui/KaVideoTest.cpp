/*
 * Tests KaVideo playback with a fake clock and a real hidden window. Each test writes small Theora
 * movies of plain-coloured 32 x 32 frames into a temporary folder and opens them. It then moves
 * the clock and calls update or updateAll, and checks how many frames were decoded and which
 * colour both the decoded picture and the drawn sprite show. The tests cover frame timing,
 * pausing, catching up, the end of the movie and its signals, several videos at once, language
 * folders, unreadable files and the list of live videos.
 */
#include "ui/KaVideo.h"

#include "foundation/KaCore.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <string>
#include <vector>

namespace {

using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::kWhite;
using test::Rgb;

class KaVideoTest : public UiWindowTest {
protected:
    // The language is held by the KaCore instance across tests. It is put back to English before
    // the window is torn down, so a test that switches to French does not change how later tests
    // resolve movie paths.
    void TearDown() override
    {
        KaCore::instance()->setLanguage("en");
        UiWindowTest::TearDown();
    }

    // A 32 x 32 movie of plain frames written at relative in the test's folder.
    std::string movie(const std::string& relative, int fps, const std::vector<Rgb>& frames)
    {
        // A function that returns a value cannot use ASSERT, so an empty encoding is only flagged
        // here; the movie is written all the same.
        const std::string bytes = test::encodeTheora(32, 32, fps, frames);
        EXPECT_FALSE(bytes.empty());
        // Returns the full path of the written file, which the tests hand to Open or compare with
        // KaVideo::path.
        return m_dir.write(relative, bytes);
    }

    // The colour the video's picture holds and the colour drawn on screen at (x, y).
    static ::testing::AssertionResult shows(KaVideo& video, Rgb expected, int x = 16, int y = 16)
    {
        ::testing::AssertionResult inPicture = test::near(test::pixelAt(video.picture(), 16, 16), expected);
        // The picture is always sampled at its centre (16, 16); x and y only choose the screen
        // pixel. The picture is checked first so that a failure says which of the two was wrong.
        if (!inPicture)
            return inPicture << " in the picture";
        // Drawing a frame is needed before reading the back buffer; pixel reads with (0, 0) at the
        // bottom left, and the alpha is dropped for the comparison.
        frame();
        const test::Rgba drawn = pixel(x, y);
        return test::near(Rgb{drawn.r, drawn.g, drawn.b}, expected) << " on screen";
    }

    // A fresh folder per test, so movies of the same relative name in different tests do not meet.
    test::TempDir m_dir;
};

TEST_F(KaVideoTest, PlayTimeChoosesTheFrameAndPausedTimeDoesNotCount)
{
    test::FakeClock clock;
    KaVideo video;
    // At 10 frames per second one frame falls due every 100 ms of play time.
    ASSERT_TRUE(video.Open(movie("m.ogv", 10, {kRed, kGreen, kBlue, kWhite}).c_str()));
    EXPECT_TRUE(video.isOpened());
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(video.width(), 32u);
    EXPECT_EQ(video.height(), 32u);
    EXPECT_DOUBLE_EQ(video.frameRate(), 10.0);
    EXPECT_EQ(video.sprite().size(), KaVector3f32(32, 32, 0));
    video.sprite().setPosition(KaVector3f32(0, 0, 0));
    // Before any frame is decoded, the picture and the sprite at (0, 0) are black.
    EXPECT_TRUE(shows(video, Rgb{0, 0, 0})) << "black until the first frame";

    // Nothing is decoded before play.
    clock.advanceMilliseconds(500);
    KaVideo::updateAll();
    EXPECT_EQ(video.framesDecoded(), 0u);

    video.play();
    clock.advanceMilliseconds(99);
    KaVideo::updateAll();
    // The first frame is due after one full period (100 ms), not at the moment play starts.
    EXPECT_EQ(video.framesDecoded(), 0u) << "at 99 ms no frame is due yet";
    clock.advanceMilliseconds(1);
    KaVideo::updateAll();
    EXPECT_EQ(video.framesDecoded(), 1u);
    EXPECT_TRUE(shows(video, kRed));
    // Play time is now 250 ms, and 250 / 100 truncates to 2 frames due, so the second frame
    // (green) shows.
    clock.advanceMilliseconds(150);
    KaVideo::updateAll();
    EXPECT_EQ(video.framesDecoded(), 2u);
    EXPECT_TRUE(shows(video, kGreen));

    video.pause();
    clock.advanceMilliseconds(5000);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(video, kGreen)) << "a paused video keeps its frame";
    video.play();
    // Play time before the pause was 250 ms; adding 49 gives 299, still 2 frames. The next 1 ms
    // reaches 300 and the third frame (blue).
    clock.advanceMilliseconds(49);
    KaVideo::updateAll();
    EXPECT_EQ(video.framesDecoded(), 2u) << "299 ms of play: the paused time does not count";
    clock.advanceMilliseconds(1);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(video, kBlue));
}

TEST_F(KaVideoTest, ALateFrameCatchesUpAndShowsOnlyTheNewest)
{
    test::FakeClock clock;
    KaVideo video;
    ASSERT_TRUE(video.Open(movie("m.ogv", 25, {kRed, kGreen, kBlue, kWhite}).c_str()));
    video.sprite().setPosition(KaVector3f32(0, 0, 0));
    video.play();
    clock.advanceMilliseconds(100);
    // update on this one video does what updateAll does for every live one.
    video.update();
    // At 25 frames per second the period is 40 ms. 100 ms gives 2.5 frames, truncated to 2, and
    // only the newest of them (green) reaches the picture.
    EXPECT_EQ(video.framesDecoded(), 2u) << "2.5 frames due, truncated";
    EXPECT_TRUE(shows(video, kGreen));
}

TEST_F(KaVideoTest, TheEndStopsRewindsAndFiresStoppedThenFinishedOnce)
{
    test::FakeClock clock;
    KaVideo video;
    ASSERT_TRUE(video.Open(movie("m.ogv", 10, {kRed, kGreen, kBlue}).c_str()));
    video.sprite().setPosition(KaVector3f32(0, 0, 0));
    std::vector<std::string> events;
    test::SignalCounter stopped(video.stopped);
    test::SignalCounter finished(video.finished);
    stopped.action = [&] { events.push_back("stopped"); };
    finished.action = [&] { events.push_back("finished"); };

    video.play();
    // The step cap ends the loop even if the video never stops. With 3 frames at 100 ms each, it
    // stops within a few steps.
    for (int step = 0; step < 10 && video.isPlaying(); ++step) {
        clock.advanceMilliseconds(100);
        KaVideo::updateAll();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"stopped", "finished"}));
    EXPECT_FALSE(video.isPlaying());
    // Reaching the end rewinds: the decoded count goes back to 0, though the picture still holds
    // the last frame.
    EXPECT_EQ(video.framesDecoded(), 0u);
    EXPECT_TRUE(shows(video, kBlue)) << "the last frame stays until the next one";

    // Played again: from the first frame, with no stale frame in between, the play time
    // counted from 0.
    video.play();
    clock.advanceMilliseconds(100);
    // The play timer restarts from 0 on play. 100 ms reads as 100000, so this timer counts in
    // microseconds.
    EXPECT_EQ(video.timer().timeElapsed(), 100000);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(video, kRed));
    clock.advanceMilliseconds(100);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(video, kGreen));
    // The second run has not reached the end, so finished has still fired once.
    EXPECT_EQ(finished.count, 1);

    // Stop midway rewinds too.
    video.stop();
    // stop fires stopped again (the end of the first run was the first), but not finished, and
    // rewinds to the first frame.
    EXPECT_EQ(stopped.count, 2);
    EXPECT_EQ(finished.count, 1);
    video.play();
    clock.advanceMilliseconds(100);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(video, kRed));
}

TEST_F(KaVideoTest, TwoVideosEachShowTheirOwnFrames)
{
    test::FakeClock clock;
    KaVideo left;
    KaVideo right;
    ASSERT_TRUE(left.Open(movie("a.ogv", 10, {kRed, kGreen}).c_str()));
    ASSERT_TRUE(right.Open(movie("b.ogv", 10, {kBlue, kGrey}).c_str()));
    left.sprite().setPosition(KaVector3f32(0, 0, 0));
    // The right sprite starts at x = 32, so its centre is the screen pixel (48, 16).
    right.sprite().setPosition(KaVector3f32(32, 0, 0));
    left.play();
    right.play();
    clock.advanceMilliseconds(100);
    // One updateAll advances both videos, each by its own play time.
    KaVideo::updateAll();
    EXPECT_TRUE(shows(left, kRed, 16, 16));
    EXPECT_TRUE(shows(right, kBlue, 48, 16));
    clock.advanceMilliseconds(100);
    KaVideo::updateAll();
    EXPECT_TRUE(shows(left, kGreen, 16, 16));
    EXPECT_TRUE(shows(right, kGrey, 48, 16));
}

TEST_F(KaVideoTest, TheLanguageFolderBesideThePathComesFirstWithoutEnglishFallback)
{
    // In French, Open first looks for the file in a "fr" folder beside the given path. It does not
    // look in "en" when that fails.
    KaCore::instance()->setLanguage("fr");
    const std::string plainPath = movie("movies/intro.ogv", 10, {kRed});
    movie("movies/fr/intro.ogv", 10, {kGreen});
    movie("movies/en/only.ogv", 10, {kBlue});
    movie("movies/fr/local.ogv", 10, {kWhite});
    test::FakeClock clock;

    struct Case {
        std::string path;
        bool opens;
        Rgb colour;
    };
    // The plain file intro.ogv is red but its French twin green, so the colour tells which file
    // was opened. only.ogv exists only under "en" and must not be found.
    const Case cases[] = {
        {plainPath, true, kGreen},                       // both exist: the language file
        {m_dir.file("movies/local.ogv"), true, kWhite},  // only in the language folder
        {m_dir.file("movies/only.ogv"), false, kRed},    // only in "en": not found
    };
    for (const Case& c : cases) {
        KaVideo video;
        test::LogCapture log;
        // The ASSERT stops the whole test on the first case that opens when it should not, or the
        // reverse.
        ASSERT_EQ(video.Open(c.path.c_str()), c.opens) << c.path;
        if (!c.opens) {
            // The log line names the path as given, not the language path that was tried.
            EXPECT_NE(log.text().find("[KaVideo::Open] Le fichier " + c.path + " ne peux etre ouvert.\n"),
                      std::string::npos)
                << log.text();
            EXPECT_FALSE(video.isOpened());
            continue;
        }
        // path() reports the path given to Open even when the French file was opened.
        EXPECT_EQ(std::string(video.path().c_str()), c.path);
        video.play();
        // The one clock keeps running across cases. Each video counts from its own play(), so 100
        // ms always brings its first frame.
        clock.advanceMilliseconds(100);
        video.update();
        EXPECT_TRUE(test::near(test::pixelAt(video.picture(), 16, 16), c.colour)) << c.path;
    }
}

TEST_F(KaVideoTest, AFileThatIsNoMovieIsLoggedAndLeavesTheVideoClosed)
{
    // Ten thousand 'x' bytes, so that a header read fails.
    const std::string garbage = m_dir.write("bad.ogv", std::string(10000, 'x'));
    KaVideo video;
    ASSERT_TRUE(video.Open(movie("good.ogv", 10, {kRed}).c_str()));
    test::LogCapture log;
    // Opening a second file on an open video first closes the earlier movie, whatever the outcome.
    EXPECT_FALSE(video.Open(garbage.c_str()));
    EXPECT_EQ(log.text(), "[KaVideo::Open] La lecture des headers du fichier " + garbage + " a echoue.\n");
    EXPECT_FALSE(video.isOpened());
    // After the failed open no texture is left on the sprite.
    EXPECT_FALSE(video.sprite().currentTexture()) << "the earlier movie's picture is released";
    video.play();
    // A closed video that was told to play decodes nothing on update.
    KaVideo::updateAll();
    EXPECT_EQ(video.framesDecoded(), 0u);
}

TEST_F(KaVideoTest, EveryLiveVideoIsUpdatedInConstructionOrder)
{
    // Videos left alive by other code may already be listed, so counts and positions are taken
    // relative to before.
    const unsigned before = KaVideo::videos().count();
    auto first = std::make_unique<KaVideo>();
    KaVideo second;
    ASSERT_EQ(KaVideo::videos().count(), before + 2);
    EXPECT_EQ(KaVideo::videos()[before], first.get());
    EXPECT_EQ(KaVideo::videos()[before + 1], &second);
    // Destroying a video removes it from the list, and the later video moves up to its index.
    first.reset();
    ASSERT_EQ(KaVideo::videos().count(), before + 1);
    EXPECT_EQ(KaVideo::videos()[before], &second);
    // updateAll must run over the remaining video without touching the destroyed one.
    KaVideo::updateAll();
}

} // namespace
