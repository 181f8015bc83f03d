/*
 * Tests KaVideoPlayer, which ties a video, a button sized to the movie's picture, an optional
 * music track and an exit button together. UiClickTest provides the window, the injected clock,
 * click() and pixel(). Each play(ms) call advances the clock, lets KaVideo::updateAll decode, and
 * then draws a frame, so pixel checks always follow an update. Colours are compared with near()
 * because Theora encoding shifts plain colours slightly. Clicks inside the button toggle between
 * playing and paused, and the music follows that state.
 */
#include "ui/KaVideoPlayer.h"

#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/UiClickTest.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A 32 x 32 movie at 10 frames per second: red, green, blue, white, then yellow.
const std::vector<test::Rgb> kFrames = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {255, 255, 0}};

// Theora keeps plain colours within a few steps.
::testing::AssertionResult near(const test::Rgba& seen, const test::Rgb& wanted)
{
    // The three channel differences are summed. For example, seen (250, 3, 2) against red gives 5
    // + 3 + 2 = 10, which passes, while a 30-step shift in one channel fails.
    const int d = std::abs(seen.r - wanted.r) + std::abs(seen.g - wanted.g) + std::abs(seen.b - wanted.b);
    if (d <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << "), wanted (" << int(wanted.r) << ", " << int(wanted.g) << ", "
                                         << int(wanted.b) << ")";
}

// Video players drawn in the real window and clicked through its mouse events; play time is
// the injected clock's.
class KaVideoPlayerTest : public UiClickTest {
protected:
    void SetUp() override
    {
        UiClickTest::SetUp();
        // At 10 fps each frame lasts 100 ms of clock time.
        moviePath = dir.write("movie.ogv", test::encodeTheora(32, 32, 10, kFrames));
    }
    // Play time passes, then one application frame decodes and draws.
    void play(int milliseconds)
    {
        clock.advanceMilliseconds(milliseconds);
        // The clock moves first, so the update sees the elapsed time; frame() then draws the
        // decoded picture before any pixel is read.
        KaVideo::updateAll();
        frame();
    }

    // Whether the music's source plays within four seconds (the streaming thread runs in
    // real time).
    static bool sounding(KaMusic& music)
    {
        // Polling stops after four seconds of real time, checking every 5 ms.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (music.sourceState() != AL_PLAYING) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    test::TempDir dir;
    std::string moviePath;
};

} // namespace

TEST_F(KaVideoPlayerTest, ClicksOnThePicturePlayAndPauseTheMovie)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(8, 8, 0));
    player.loadVideo(moviePath.c_str());
    // Loading sizes the button to the movie's 32 x 32 picture.
    EXPECT_EQ(player.button.size(), KaVector3f32(32, 32, 0));
    EXPECT_TRUE(player.button.isEnabled());
    EXPECT_FALSE(player.video.isPlaying()) << "loaded paused";
    frame();
    EXPECT_TRUE(near(pixel(20, 20), kFrames[0])) << "the first frame shows at once";
    play(500);
    // While paused, 500 ms of clock time decodes nothing past the frame shown on load.
    EXPECT_EQ(player.video.framesDecoded(), 1u) << "no play time passes before the first click";
    EXPECT_TRUE(near(pixel(20, 20), kFrames[0]));

    click(20, 20);
    EXPECT_TRUE(player.video.isPlaying());
    // 250 ms of play time at 10 fps moves the picture on to the second frame.
    play(250);
    EXPECT_TRUE(near(pixel(20, 20), kFrames[1]));

    // The second click holds the frame reached, however long the pause.
    click(20, 20);
    EXPECT_FALSE(player.video.isPlaying());
    play(1000);
    EXPECT_TRUE(near(pixel(20, 20), kFrames[1]));
    // (8, 8) and (39, 39) are the two corners of the 32-pixel picture placed at (8, 8), so the
    // whole picture holds the paused frame.
    EXPECT_TRUE(near(pixel(8, 8), kFrames[1]));
    EXPECT_TRUE(near(pixel(39, 39), kFrames[1]));

    click(20, 20);
    // Only the 100 ms after resuming counts as play time, so exactly one more frame is reached.
    play(100);
    EXPECT_TRUE(near(pixel(20, 20), kFrames[2])) << "the pause did not count as play time";

    // Outside the picture nothing happens.
    click(45, 20);
    EXPECT_TRUE(player.video.isPlaying());
}

TEST_F(KaVideoPlayerTest, ASecondMovieKeepsOneToggle)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(8, 8, 0));
    // A 16 x 16 movie first, so the button's resizing on the second load can be seen.
    const std::string other = dir.write("other.ogv", test::encodeTheora(16, 16, 10, kFrames));
    player.loadVideo(other.c_str());
    EXPECT_EQ(player.button.size(), KaVector3f32(16, 16, 0));
    player.loadVideo(moviePath.c_str());
    EXPECT_EQ(player.button.size(), KaVector3f32(32, 32, 0));
    // (30, 30) lies inside the 32-pixel picture but outside the first 16-pixel one. If each load
    // had added a toggle, this click would play and then pause again.
    click(30, 30);
    EXPECT_TRUE(player.video.isPlaying()) << "one click, one toggle";
}

TEST_F(KaVideoPlayerTest, AMissingMovieLeavesNothingToClick)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(8, 8, 0));
    test::LogCapture log;
    player.loadVideo((dir.path() + "/none.ogv").c_str());
    EXPECT_NE(log.text().find("[KaVideo::Open] Le fichier "), std::string::npos);
    // With no movie the button keeps zero size, so a click inside the player's area hits nothing.
    EXPECT_EQ(player.button.size(), KaVector3f32(0, 0, 0));
    click(10, 10);
    EXPECT_FALSE(player.video.isPlaying());
}

TEST_F(KaVideoPlayerTest, TheAudioTrackPausesAndResumesWithThePicture)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(8, 8, 0));
    player.loadVideo(moviePath.c_str());
    const int rate = 22050;
    // Two seconds of a 440 Hz mono sine at 22050 samples per second, written as Vorbis.
    const std::string track =
        dir.write("track.ogg", test::encodeVorbis(test::sineSamples(rate, rate * 2, {440}, {9000}), 1, rate));
    player.loadAudio(track.c_str());
    EXPECT_TRUE(player.music.repeat()) << "the track repeats as the music is set to";

    click(20, 20);
    EXPECT_TRUE(player.music.isPlaying());
    // The streaming thread starts the source within one of its passes.
    ASSERT_TRUE(sounding(player.music));
    click(20, 20);
    // Pausing reaches the source directly, with no wait needed.
    EXPECT_EQ(player.music.sourceState(), AL_PAUSED);
    click(20, 20);
    EXPECT_TRUE(player.video.isPlaying());
    EXPECT_TRUE(sounding(player.music)) << "the track resumes with the picture";
    EXPECT_TRUE(player.music.isPlaying());
    // The track is stopped before the player goes out of scope.
    player.music.stop();
}

TEST_F(KaVideoPlayerTest, TheExitButtonStaysJustBehindThePlayer)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(0, 0, 5));
    KaButton exit;
    exit.setPosition(KaVector3f32(10, 20, 9));
    player.setExitButton(&exit);
    // The exit button keeps its own x and y but is placed one step below the player's z of 5.
    EXPECT_EQ(exit.position(), KaVector3f32(10, 20, 4));
    EXPECT_EQ(player.exitButton(), &exit);
    exit.setPosition(KaVector3f32(11, 21, 9));
    player.setPosition(KaVector3f32(3, 3, 7));
    // Moving the player sets the exit button's z again, to 7 - 1, and leaves its x and y where the
    // button was last put. The video sprite and the click button follow the player.
    EXPECT_EQ(exit.position(), KaVector3f32(11, 21, 6));
    EXPECT_EQ(player.video.sprite().position(), KaVector3f32(3, 3, 7));
    EXPECT_EQ(player.button.position(), KaVector3f32(3, 3, 7));
}

TEST_F(KaVideoPlayerTest, AScaledPlayerIsClickedWhereItsPictureIs)
{
    KaVideoPlayer player;
    player.setPosition(KaVector3f32(4, 4, 0));
    player.loadVideo(moviePath.c_str());
    // Scaled by 1.5 and 1.25 from its corner at (4, 4), the 32 x 32 picture reaches x 52 and y 44.
    // The point (50, 42) is inside that area but outside the unscaled picture, which ends at 36.
    player.setScale(KaVector3f32(1.5f, 1.25f, 1));
    click(20, 20);
    play(150);
    EXPECT_TRUE(near(pixel(50, 42), kFrames[0])) << "the picture grows from its corner";
    // Over the far part of the grown picture, outside the unscaled one: still the player.
    click(50, 42);
    // The click at the grown part pauses the player, so the button scaled with the picture.
    EXPECT_FALSE(player.video.isPlaying());
}
