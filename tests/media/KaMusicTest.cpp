#include "SoundTestSupport.h"

#include "foundation/KaString.h"
#include "media/KaMusic.h"
#include "media/KaSoundManager.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/ThreadState.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

using soundtest::updateUntil;
using soundtest::updateWhile;
using soundtest::manager;

namespace {

// A mono Ogg Vorbis music of the given length.
std::string musicOgg(int milliseconds, int rate = 22050)
{
    // rate * milliseconds / 1000 samples of a 440 Hz sine at amplitude 9000; 200 ms at 22050 Hz
    // gives 4410 samples.
    return test::encodeVorbis(test::sineSamples(rate, rate * milliseconds / 1000, {440}, {9000}), 1, rate);
}

// Counts the music's finished signals.
class FinishedCount {
public:
    // Subscribes in the constructor and unsubscribes in the destructor, so it must be declared
    // after its music and destroyed before it.
    explicit FinishedCount(KaMusic& music) : m_music(music) { m_music.finished.add(this, &FinishedCount::onFinished); }
    ~FinishedCount() { m_music.finished.remove(this, &FinishedCount::onFinished); }
    bool onFinished()
    {
        ++count;
        return false;
    }
    int count = 0;

private:
    KaMusic& m_music;
};

// Loads the file into the music; the music is registered with the sound manager by play.
void load(KaMusic& music, const std::string& path)
{
    // ASSERT_TRUE can only return from this void helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(music.load(KaString(path.c_str())));
}

// Starts the file as a music without repeat and waits until it really sounds.
void startOnce(KaMusic& music, const std::string& path)
{
    music.setRepeat(false);
    load(music, path);
    ASSERT_TRUE(music.play());
    // A true result from play is not enough; the loop waits until the OpenAL source itself reports
    // AL_PLAYING.
    ASSERT_TRUE(updateUntil([&] { return music.sourceState() == AL_PLAYING; }));
}

} // namespace

TEST(KaMusicTest, RepeatingMusicPlaysOnAndNeverFinishes)
{
    test::TempDir dir;
    const std::string path = dir.write("loop.ogg", musicOgg(200));
    KaMusic music;
    FinishedCount finished(music);
    // Repeat is on by default.
    EXPECT_TRUE(music.repeat());
    load(music, path);
    ASSERT_TRUE(music.play());
    EXPECT_TRUE(updateUntil([&] { return music.sourceState() == AL_PLAYING; }));
    // Six times the length of the file: it must have started again and again.
    EXPECT_TRUE(updateWhile([&] { return music.isPlaying() && music.sourceState() == AL_PLAYING; }, 1200));
    EXPECT_EQ(finished.count, 0);

    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.sourceState(), AL_STOPPED);
    // Another 50 ms of updates gives a late finished signal the time to show.
    updateWhile([] { return true; }, 50);
    EXPECT_EQ(finished.count, 0) << "a stopped repeating music stays silent";
}

TEST(KaMusicTest, MusicWithoutRepeatFinishesOnceAndPlaysAgain)
{
    test::TempDir dir;
    const std::string path = dir.write("voice.ogg", musicOgg(250));
    KaMusic music;
    FinishedCount finished(music);
    music.setRepeat(false);
    load(music, path);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(music.play()) << round;
        EXPECT_TRUE(music.isPlaying()) << round;
        // A play on a music that is already playing returns true without restarting it, as the
        // single finished signal per round shows.
        EXPECT_TRUE(music.play()) << "a second play does nothing";
        ASSERT_TRUE(updateUntil([&] { return finished.count == round; })) << round;
        EXPECT_FALSE(music.isPlaying()) << round;
        // More updates after the signal prove it is not sent a second time.
        updateWhile([] { return true; }, 50);
        EXPECT_EQ(finished.count, round) << "fired once";
    }
}

TEST(KaMusicTest, PauseHoldsUntilTheMusicIsResumed)
{
    test::TempDir dir;
    const std::string path = dir.write("line.ogg", musicOgg(300));
    KaMusic music;
    FinishedCount finished(music);
    ASSERT_NO_FATAL_FAILURE(startOnce(music, path));
    music.pause();
    // Far longer than the file and than many streaming passes.
    EXPECT_TRUE(updateWhile([&] { return music.sourceState() == AL_PAUSED && music.isPlaying(); }, 1000));
    EXPECT_EQ(finished.count, 0);

    // pause toggles: called on a paused music it resumes it, and the source reports AL_PLAYING at
    // once.
    music.pause();
    EXPECT_EQ(music.sourceState(), AL_PLAYING);
    EXPECT_TRUE(updateUntil([&] { return finished.count == 1; }));
}

TEST(KaMusicTest, StopEndsTheThreadAndReleasesTheSource)
{
    test::TempDir dir;
    const std::string path = dir.write("long.ogg", musicOgg(5000));
    KaMusic never;
    const auto before = std::chrono::steady_clock::now();
    // stop on a music that never played must not wait; 20 ms is the most it may take.
    never.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));

    KaMusic music;
    FinishedCount finished(music);
    ASSERT_NO_FATAL_FAILURE(startOnce(music, path));
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.sourceState(), AL_STOPPED);
    // For a stopped music without repeat, the finished signal comes from the manager's next
    // update, not from stop, and only once.
    manager()->update();
    EXPECT_EQ(finished.count, 1) << "a stopped music without repeat is reported at the next frame";
    manager()->update();
    EXPECT_EQ(finished.count, 1);
}

TEST(KaMusicTest, DeletingTheSoundManagerStopsAMusicStillStreamingAndClosesTheDevice)
{
    test::TempDir dir;
    const std::string path = dir.write("loop.ogg", musicOgg(200));
    // Starting without a manager lets withoutSound record the process's threads before any sound
    // thread exists.
    KaSingleton<KaSoundManager>::deleteInstance();
    const std::set<int> withoutSound = test::threadIds();
    {
        KaMusic music;
        load(music, path);
        ASSERT_TRUE(music.play());
        ASSERT_TRUE(updateUntil([&] { return music.sourceState() == AL_PLAYING; }));
        const std::set<int> soundThreads = test::threadsStartedSince(withoutSound);
        ASSERT_FALSE(soundThreads.empty()) << "the music streams on a thread of its own";

        // Deleting the manager while the music streams must end its thread and leave no OpenAL
        // context current.
        KaSingleton<KaSoundManager>::deleteInstance();
        EXPECT_FALSE(music.isPlaying()) << "its streaming thread has ended";
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
        EXPECT_TRUE(test::threadsEnd(soundThreads)) << "a thread the sound started still runs";
    }
    // The music's destructor runs after the manager is gone and must not create a new one.
    EXPECT_EQ(KaSingleton<KaSoundManager>::existingInstance(), nullptr) << "the music's end opens no device";
}

TEST(KaMusicTest, LoadingTheSamePathKeepsTheMusicPlaying)
{
    test::TempDir dir;
    const std::string first = dir.write("a.ogg", musicOgg(3000));
    const std::string second = dir.write("b.ogg", musicOgg(3000));
    KaMusic music;
    load(music, first);
    ASSERT_TRUE(music.play());
    // Loading the same path again leaves playback alone; a different path stops it and records the
    // new path.
    load(music, first);
    EXPECT_TRUE(music.isPlaying());
    load(music, second);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_STREQ(music.path().c_str(), second.c_str());
}

TEST(KaMusicTest, MissingFileIsTakenFromTheEnglishFolder)
{
    test::TempDir dir;
    dir.write("Voices/en/hello.ogg", musicOgg(100));
    KaMusic music;
    // Only Voices/en/hello.ogg exists: path() keeps the name asked for, while streamingPath()
    // points into the en subfolder.
    load(music, dir.file("Voices/hello.ogg"));
    EXPECT_STREQ(music.path().c_str(), dir.file("Voices/hello.ogg").c_str());
    EXPECT_STREQ(music.streamingPath().c_str(), dir.file("Voices/en/hello.ogg").c_str());
    EXPECT_TRUE(music.play());
}

TEST(KaMusicTest, DamagedFilesFailToPlayWithTheirLogLine)
{
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* decoderLine;
    };
    // The Ogg file is cut to its first 60 bytes, and the WAV file holds only a data chunk of 8
    // zero bytes. Each is expected to log its decoder's own line as well as the streamed-open
    // line.
    const Case cases[] = {
        {"cut.ogg", musicOgg(300).substr(0, 60), "ov_open_callbacks error."},
        {"bad.wav", test::wavFile({{"data", std::string(8, '\0')}}), "File is corrupted or truncated."},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.bytes);
        KaMusic music;
        FinishedCount finished(music);
        music.setRepeat(false);
        load(music, path);
        const std::string text = soundtest::logOf([&] { EXPECT_FALSE(music.play()) << c.name; });
        EXPECT_FALSE(music.isPlaying()) << c.name;
        EXPECT_NE(text.find(c.decoderLine), std::string::npos) << text;
        EXPECT_NE(text.find("[KaSoundStreamed::open(const KaString& filename)] can't open file : " + path
                            + ". File type may not be supported.\n"),
                  std::string::npos)
            << text;
        // The music never started, so no update may report it finished.
        manager()->update();
        EXPECT_EQ(finished.count, 0) << c.name << ": a music that did not start is not registered";
    }
}

TEST(KaMusicTest, AMissingMusicIsLoggedAsMissing)
{
    test::TempDir dir;
    for (const char* name : {"gone.ogg", "gone.wav"}) {
        KaMusic music;
        load(music, dir.file(name));
        const std::string text = soundtest::logOf([&] { EXPECT_FALSE(music.play()) << name; });
        // The missing-file line names streamingPath(), the path that was actually tried.
        EXPECT_EQ(text, "[KaSoundStreamed::open(const KaString& filename)] File " +
                            std::string(music.streamingPath().c_str()) + " does not exist.\n");
    }
}

TEST(KaMusicTest, MusicWithoutSamplesEndsEvenWhenRepeating)
{
    test::TempDir dir;
    // A WAV with no samples must end within 1000 ms even though repeat is on by default.
    const std::string path = dir.write("empty.wav", test::pcmWav(1, 22050, 16, ""));
    KaMusic music;
    load(music, path);
    ASSERT_TRUE(music.play());
    EXPECT_TRUE(updateUntil([&] { return !music.isPlaying(); }, 1000));
}

TEST(KaMusicTest, ReplayingNeverRunsOutOfSources)
{
    test::TempDir dir;
    const std::string path = dir.write("blip.wav",
        test::encodeWav(1, 22050, 16, test::sineSamples(22050, 600, {440}, {9000})));
    // Brings the manager into being before sources are generated directly with OpenAL.
    manager();
    // Take nearly every source the device has, so that a leak shows within a few replays.
    std::vector<ALuint> taken;
    for (int i = 0; i < 1024; ++i) {
        ALuint source = 0;
        // Clears any earlier error so the check after alGenSources sees only that call's result.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        taken.push_back(source);
    }
    ASSERT_GE(taken.size(), 3u);
    // Frees two of the taken sources; if each replay kept a source, the eight rounds below would
    // run out.
    alDeleteSources(2, taken.data() + taken.size() - 2);
    taken.resize(taken.size() - 2);

    KaMusic music;
    FinishedCount finished(music);
    music.setRepeat(false);
    load(music, path);
    for (int round = 1; round <= 8; ++round) {
        // An empty log in every round shows play found a source each time.
        EXPECT_EQ(soundtest::logOf([&] { EXPECT_TRUE(music.play()) << round; }), "") << round;
        EXPECT_TRUE(music.isPlaying()) << round;
        ASSERT_TRUE(updateUntil([&] { return finished.count == round; })) << round;
    }
    // Failed plays leave nothing behind either.
    load(music, dir.file("missing.ogg"));
    // Four failed plays of a missing file in a row, then a real play that fails if any failed
    // attempt still holds a source.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(music.play());
    load(music, path);
    EXPECT_TRUE(music.play());
    music.stop();
    // Returns the sources taken directly at the start.
    alDeleteSources(ALsizei(taken.size()), taken.data());
}

TEST(KaMusicTest, WaveWriterReceivesEveryBufferInOrderAtTheVolume)
{
    // The lambda's bool result decides the test.
    KA_EXPECT_IN_FRESH_PROCESS([] {
        test::TempDir dir;
        const std::string output = dir.file("out.wav");
        soundtest::useWaveWriter(dir.path(), output);
        // 1.5 s (six buffers of 250 ms) of a cosine whose amplitude climbs, so a
        // buffer lost, repeated or swapped shows in the samples.
        std::vector<int16_t> tone(66150);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = int16_t(std::lround((4000 + 0.3 * double(i)) * std::cos(2 * M_PI * double(i) / 100)));
        const std::string path = dir.write("music.wav", test::encodeWav(1, 44100, 16, tone));
        {
            KaMusic music;
            FinishedCount finished(music);
            music.setRepeat(false);
            music.volume(0.5f);
            music.load(KaString(path.c_str()));
            // Waits up to 6000 ms for the single finished signal; failing to play or to finish
            // makes the result false.
            if (!music.play() || !updateUntil([&] { return finished.count == 1; }, 6000))
                return false;
        }
        // Volume 0.5 halves each sample, so the written output is compared with the rounded halves
        // within a margin of 1000.
        std::vector<int16_t> halved(tone.size());
        for (size_t i = 0; i < tone.size(); ++i)
            halved[i] = int16_t(std::lround(tone[i] * 0.5));
        return soundtest::waveOutputHolds(output, halved, 1000);
    });
}

// A file that cannot be played is stood in for by silence of the time asked: the music counts
// as playing, ends once when that time is over or when it is stopped, and says so by false.
TEST(KaMusicTest, AFileThatCannotBePlayedIsStoodInForTheTimeAsked)
{
    test::TempDir dir;
    const std::string path = dir.write("voice.ogg", musicOgg(300));
    test::FakeClock clock;
    KaMusic music;
    FinishedCount finished(music);
    music.setRepeat(false);

    load(music, dir.file("missing.ogg"));
    EXPECT_FALSE(music.playOrStandIn(1500000));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.sourceState(), AL_STOPPED);
    clock.advanceMilliseconds(1499);
    manager()->update();
    EXPECT_EQ(finished.count, 0) << "the stand-in lasts the time asked";
    clock.advanceMilliseconds(1);
    manager()->update();
    // The finished signal is expected once two updates have run after the time is reached.
    manager()->update();
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(music.isPlaying());

    EXPECT_FALSE(music.playOrStandIn(1500000));
    music.stop();
    manager()->update();
    EXPECT_EQ(finished.count, 2) << "a stopped stand-in ends at the next frame";

    load(music, path);
    // A playable file returns true and ends with its own sound, which brings the count to 3.
    EXPECT_TRUE(music.playOrStandIn(1500000)) << "a playable file plays";
    EXPECT_TRUE(updateUntil([&] { return music.sourceState() == AL_PLAYING; }));
    EXPECT_TRUE(updateUntil([&] { return finished.count == 3; })) << "and ends with its sound";
}
