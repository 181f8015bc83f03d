/*
 * Checks a sound player made of a play button and a stop button over one music, drawn in the real
 * window and clicked through its mouse events. SetUp writes two 16 x 16 pictures of one colour
 * each and a short Ogg Vorbis sine tone to a temporary folder. setUp then loads them into a player
 * at (10, 10), so a click at (15, 15) lands on whichever button shows, and the colour read at that
 * point tells which one is drawn.
 */
#include "ui/KaSoundPlayer.h"

#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "support/ImageFiles.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "ui/UiClickTest.h"

#include <tinyxml.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const test::Rgba kPlayLook{0, 255, 0, 255};
const test::Rgba kStopLook{255, 0, 0, 255};

std::string plainPng(int w, int h, test::Rgba c)
{
    return test::encodePlainPng(w, h, c.r, c.g, c.b, c.a);
}

// Sound players drawn in the real window and clicked through its mouse events; the music
// plays for real on OpenAL's null device.
class KaSoundPlayerTest : public UiClickTest {
protected:
    void SetUp() override
    {
        UiClickTest::SetUp();
        playPicture = dir.write("play.png", plainPng(16, 16, kPlayLook));
        stopPicture = dir.write("stop.png", plainPng(16, 16, kStopLook));
        // rate / 5 samples at 22050 Hz make a 440 Hz tone of 0.2 s, short enough for untilSilent
        // to see it end well within its limit.
        const int rate = 22050;
        soundPath = dir.write("sound.ogg",
                              test::encodeVorbis(test::sineSamples(rate, rate / 5, {440}, {9000}), 1, rate));
    }

    // The two buttons at (10, 10), the stop button hidden as a GUI file sets them up.
    void setUp(KaSoundPlayer& player)
    {
        player.load(soundPath.c_str());
        player.playButton.load(playPicture.c_str(), "", "");
        player.stopButton.load(stopPicture.c_str(), "", "");
        // Both pictures sit at the same place, so hiding the stop button leaves only the play look
        // at first.
        player.stopButton.setVisible(false);
        player.setPosition(KaVector3f32(10, 10, 0));
    }

    // Runs the sound manager's frame update until the music has ended (it sounds in real
    // time); false after four seconds.
    static bool untilSilent(KaMusic& music)
    {
        // The manager's update is what notices the end of the music; it is called every 10 ms
        // until isPlaying turns false or the deadline passes.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (std::chrono::steady_clock::now() < end) {
            KaSingleton<KaSoundManager>::instance()->update();
            if (!music.isPlaying())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    test::TempDir dir;
    std::string playPicture, stopPicture, soundPath;
};

} // namespace

TEST_F(KaSoundPlayerTest, ThePlayAndStopButtonsTakeTurns)
{
    KaSoundPlayer player;
    setUp(player);
    EXPECT_FALSE(player.music.repeat());
    frame();
    EXPECT_EQ(pixel(15, 15), kPlayLook);

    click(15, 15);
    EXPECT_TRUE(player.music.isPlaying());
    EXPECT_EQ(pixel(15, 15), kStopLook);
    // While the stop button shows, the hidden play button takes no input, and the other way round
    // after the second click.
    EXPECT_FALSE(player.playButton.button.isEnabled());

    click(15, 15);
    EXPECT_FALSE(player.music.isPlaying());
    EXPECT_EQ(pixel(15, 15), kPlayLook);
    EXPECT_FALSE(player.stopButton.button.isEnabled());
}

TEST_F(KaSoundPlayerTest, AMusicThatEndsByItselfShowsThePlayButtonAgain)
{
    KaSoundPlayer player;
    setUp(player);
    click(15, 15);
    EXPECT_EQ(pixel(15, 15), kStopLook);
    ASSERT_TRUE(untilSilent(player.music));
    // One more update and frame after the music ended let the player swap the buttons back before
    // the pixel is read.
    KaSingleton<KaSoundManager>::instance()->update();
    frame();
    EXPECT_EQ(pixel(15, 15), kPlayLook);
    // And it plays again from its start.
    click(15, 15);
    EXPECT_TRUE(player.music.isPlaying());
    EXPECT_EQ(pixel(15, 15), kStopLook);
}

TEST_F(KaSoundPlayerTest, TheXmlReaderTakesTheSoundThePositionAndBothButtons)
{
    const std::string xml = "<kasoundplayer audio_file='" + soundPath +
                            "' x='10' y='12'><PlayButton up_file='" + playPicture +
                            "'/><StopButton up_file='" + stopPicture + "' visible='0'/></kasoundplayer>";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_FALSE(document.Error());
    KaSoundPlayer player;
    // z is set beforehand so that the XML's x and y can be seen replacing only those coordinates.
    player.setPosition(KaVector3f32(0, 0, 3));
    player.loadXML(*document.RootElement());
    EXPECT_EQ(player.position(), KaVector3f32(10, 12, 3)) << "each attribute replaces one coordinate";
    EXPECT_EQ(player.music.path(), KaPath(soundPath.c_str()));
    EXPECT_FALSE(player.music.repeat());
    EXPECT_EQ(player.playButton.position(), KaVector3f32(10, 12, 3));
    EXPECT_EQ(player.stopButton.position(), KaVector3f32(10, 12, 3));
    EXPECT_TRUE(player.playButton.button.isEnabled());
    EXPECT_FALSE(player.stopButton.button.isEnabled()) << "the stop button starts without input";
    frame();
    // The buttons span y 12 to 28 here, so the sample point moves down to (15, 17).
    EXPECT_EQ(pixel(15, 17), kPlayLook);
}
