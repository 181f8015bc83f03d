/*
 * Tests the sound manager and its effects and musics against a real OpenAL device, using WAVE and
 * Vorbis files written to a temporary folder. Each test builds the file bytes with the support
 * helpers, loads and plays them, then steps the manager's update until the sound ends. The manager
 * is one shared instance reached through manager(), and FinishedNames watches its soundFinished
 * signal. Two tests run in a fresh process because they change how audio is opened: one sends
 * output to a wave writer, the other names an unknown OpenAL Soft backend so that no device opens.
 */
#include "SoundTestSupport.h"

#include "foundation/KaCore.h"
#include "foundation/KaString.h"
#include "media/KaMusic.h"
#include "media/KaSFX.h"
#include "media/KaSoundManager.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using soundtest::updateUntil;
using soundtest::updateWhile;
using soundtest::manager;

namespace {

// A mono 16-bit WAVE tone of the given length.
std::string toneWav(int milliseconds, int rate = 44100)
{
    // The sample count is rate * milliseconds / 1000 in int arithmetic. Multiplying before
    // dividing keeps short tones from truncating to zero: toneWav(60) at 44100 Hz gives 2646
    // samples.
    return test::encodeWav(1, rate, 16, test::sineSamples(rate, rate * milliseconds / 1000, {440}, {9000}));
}

// Collects the names the sound manager reports as finished.
class FinishedNames {
public:
    // The listener is added in the constructor and removed in the destructor, so a FinishedNames
    // scoped to one test cannot be called back after that test has destroyed it.
    FinishedNames() { manager()->soundFinished.add(this, &FinishedNames::onFinished); }
    ~FinishedNames() { manager()->soundFinished.remove(this, &FinishedNames::onFinished); }
    bool onFinished(KaString name)
    {
        // Each name arrives as a KaString and is copied into a std::string, so tests can compare
        // whole vectors of plain strings.
        names.push_back(name.c_str());
        return false;
    }
    std::vector<std::string> names;
};

} // namespace

// The quad and 5.1 enums are looked up by name at run time, since they are not core constants.
// Every other channel and bit-depth pair must map to 0.
TEST(KaSoundManagerTest, FormatsCoverWhatOpenALPlays)
{
    struct Case {
        int channels, bits;
        ALenum format;
    };
    const Case cases[] = {
        {1, 8, AL_FORMAT_MONO8},
        {1, 16, AL_FORMAT_MONO16},
        {2, 8, AL_FORMAT_STEREO8},
        {2, 16, AL_FORMAT_STEREO16},
        {4, 16, alGetEnumValue("AL_FORMAT_QUAD16")},
        {6, 16, alGetEnumValue("AL_FORMAT_51CHN16")},
        {3, 16, 0},
        {6, 8, 0},
        {1, 24, 0},
        {2, 32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KaSoundManager::formatFor(c.channels, c.bits), c.format) << c.channels << "x" << c.bits;
    // This guards the table above: if the device lacked QUAD16, both sides of that case would be 0
    // and it would pass without testing anything.
    EXPECT_NE(alGetEnumValue("AL_FORMAT_QUAD16"), 0);
}

TEST(KaSFXTest, EffectReallyPlaysAndStops)
{
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"mono16.wav", toneWav(2000)},
        {"stereo8.wav", test::pcmWav(2, 22050, 8, std::string(2 * 22050, '\x90'))},
        {"mono16.ogg", test::encodeVorbis(test::sineSamples(22050, 22050, {440}, {9000}), 1, 22050)},
    };
    // Without a device, play returns false (see the no-device test), so the play and stop checks
    // below need one.
    ASSERT_TRUE(manager()->hasDevice());
    for (const Case& c : cases) {
        const std::string path = dir.write(c.name, c.bytes);
        KaSFX effect;
        ASSERT_TRUE(effect.load(KaString(path.c_str()))) << c.name;
        EXPECT_STREQ(effect.name().c_str(), path.c_str());
        EXPECT_FALSE(effect.isPlaying()) << c.name;
        ASSERT_TRUE(effect.play()) << c.name;
        EXPECT_TRUE(effect.isPlaying()) << c.name;
        effect.stop();
        EXPECT_FALSE(effect.isPlaying()) << c.name;
    }
}

// A 60 ms tone must stop reporting isPlaying on its own, with only the manager's updates driving
// it.
TEST(KaSFXTest, EffectEndsByItself)
{
    test::TempDir dir;
    const std::string path = dir.write("short.wav", toneWav(60));
    KaSFX effect;
    ASSERT_TRUE(effect.load(KaString(path.c_str())));
    ASSERT_TRUE(effect.play());
    EXPECT_TRUE(updateUntil([&] { return !effect.isPlaying(); }));
    // Playing again starts it from the beginning.
    ASSERT_TRUE(effect.play());
    EXPECT_TRUE(effect.isPlaying());
}

// The three failures differ. A missing file loads false and logs nothing, yet still plays and
// ends. A WAVE with no samples loads true but logs a decoding failure. 24-bit samples load false,
// matching formatFor's 0 for 1x24.
TEST(KaSFXTest, UnplayableFilesLeaveASilentEffect)
{
    test::TempDir dir;
    const std::string empty = dir.write("empty.wav", test::pcmWav(1, 44100, 16, ""));
    const std::string deep = dir.write("deep.wav", test::pcmWav(1, 44100, 24, std::string(300, '\x10')));
    {
        KaSFX effect;
        EXPECT_EQ(soundtest::logOf([&] { EXPECT_FALSE(effect.load(KaString(dir.file("missing.wav").c_str()))); }), "");
        EXPECT_TRUE(effect.play());
        EXPECT_TRUE(updateUntil([&] { return !effect.isPlaying(); }));
    }
    KaSFX effect;
    EXPECT_EQ(soundtest::logOf([&] { EXPECT_TRUE(effect.load(KaString(empty.c_str()))); }),
              "[KaSFX::load(const KaString& path)] file name : " + empty + " error : Decoding failed.\n");
    EXPECT_EQ(soundtest::logOf([&] { EXPECT_FALSE(effect.load(KaString(deep.c_str()))); }),
              "[KaSFX::load(const KaString& path)] file name : " + deep + " error : Unsupported sample format.\n");
}

// No file exists at the requested path itself. With language "fr" the playable copy in Sounds/fr
// loads. With "de" there is no German folder, so the 24-bit English copy is tried and rejected,
// and its error is logged under the requested path.
TEST(KaSFXTest, MissingFileIsTakenFromTheLanguageFolderThenEnglish)
{
    test::TempDir dir;
    KaSingleton<KaCore>::instance()->setLanguage("fr");
    const std::string requested = dir.file("Sounds/door.wav");
    // The French file is playable, the English one is not: which one loads shows in the result.
    dir.write("Sounds/fr/door.wav", toneWav(50));
    dir.write("Sounds/en/door.wav", test::pcmWav(1, 44100, 24, std::string(30, '\0')));
    {
        KaSFX effect;
        EXPECT_TRUE(effect.load(KaString(requested.c_str())));
        EXPECT_STREQ(effect.name().c_str(), requested.c_str()) << "named after the requested path";
    }
    KaSingleton<KaCore>::instance()->setLanguage("de");
    {
        KaSFX effect;
        const std::string text = soundtest::logOf([&] { EXPECT_FALSE(effect.load(KaString(requested.c_str()))); });
        EXPECT_NE(text.find(requested + " error : Unsupported sample format."), std::string::npos) << text;
    }
    // KaCore is a singleton, so the language is put back to "en" to keep this test's setting out
    // of later tests.
    KaSingleton<KaCore>::instance()->setLanguage("en");
}

TEST(KaSoundManagerTest, OneShotEffectEndsOnceWithItsNormalisedName)
{
    test::TempDir dir;
    dir.write("Sounds/beep.wav", toneWav(80));
    FinishedNames finished;
    // The C++ literal "\\\\" holds two backslashes. The name reported later has a single forward
    // slash, which shows that the manager normalises separators and collapses repeats.
    manager()->playSound(KaString((dir.path() + "/Sounds\\\\beep.wav").c_str()));
    manager()->update();
    EXPECT_TRUE(finished.names.empty()) << "still playing at the first frame";
    ASSERT_TRUE(updateUntil([&] { return !finished.names.empty(); }));
    EXPECT_EQ(finished.names, std::vector<std::string>{dir.path() + "/Sounds/beep.wav"});
    // One more update must not report the same effect again: each one-shot ends exactly once.
    manager()->update();
    EXPECT_EQ(finished.names.size(), 1u);
}

// Two effects share one normalised path, so stopping it by its backslashed spelling ends both. The
// third file keeps playing. Endings are reported at the next update, not by stopSound itself.
TEST(KaSoundManagerTest, StopSoundStopsEveryEffectOfThePathWrittenAnyWay)
{
    test::TempDir dir;
    dir.write("Sounds/long.wav", toneWav(3000));
    dir.write("Sounds/other.wav", toneWav(3000));
    const KaString backslashed((dir.path() + "/Sounds\\long.wav").c_str());
    FinishedNames finished;
    manager()->playSound(backslashed);
    manager()->playSound(KaString(dir.file("Sounds/long.wav").c_str()));
    manager()->playSound(KaString(dir.file("Sounds/other.wav").c_str()));
    manager()->update();
    ASSERT_TRUE(finished.names.empty());

    manager()->stopSound(backslashed);
    manager()->update();
    EXPECT_EQ(finished.names, (std::vector<std::string>{dir.file("Sounds/long.wav"), dir.file("Sounds/long.wav")}));
    manager()->stopSound(KaString(dir.file("Sounds/other.wav").c_str()));
    manager()->update();
    EXPECT_EQ(finished.names.size(), 3u);
}

// A one-shot whose file is missing logs nothing when it is started, and its end is still reported
// at the next update under the path it was given.
TEST(KaSoundManagerTest, MissingOneShotIsDroppedAtTheNextFrame)
{
    test::TempDir dir;
    FinishedNames finished;
    EXPECT_EQ(soundtest::logOf([&] { manager()->playSound(KaString(dir.file("nothing.ogg").c_str())); }), "");
    manager()->update();
    EXPECT_EQ(finished.names, std::vector<std::string>{dir.file("nothing.ogg")});
}

// The listener starts a new sound from inside the signal, twice. The count can only reach 3 if
// playSound called during delivery is taken up and ends at a later update.
TEST(KaSoundManagerTest, ListenerMayPlayTheNextSoundFromTheSignal)
{
    test::TempDir dir;
    const std::string path = dir.write("chain.wav", toneWav(30));
    struct Chain {
        std::string path;
        int count = 0;
        bool onFinished(KaString)
        {
            if (++count < 3)
                manager()->playSound(KaString(path.c_str()));
            return false;
        }
    } chain;
    chain.path = path;
    manager()->soundFinished.add(&chain, &Chain::onFinished);
    manager()->playSound(KaString(path.c_str()));
    EXPECT_TRUE(updateUntil([&] { return chain.count == 3; }));
    manager()->soundFinished.remove(&chain, &Chain::onFinished);
}

TEST(KaSoundManagerTest, WaveWriterReceivesTheEffectsSamples)
{
    // The lambda runs in a separate process and must return true. The wave writer set up inside it
    // cannot affect the other tests.
    KA_EXPECT_IN_FRESH_PROCESS([] {
        test::TempDir dir;
        const std::string output = dir.file("out.wav");
        soundtest::useWaveWriter(dir.path(), output);
        // A cosine with a period of 100 samples: loud from its first sample.
        std::vector<int16_t> tone(8820);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = int16_t(std::lround(12000 * std::cos(2 * M_PI * double(i) / 100)));
        const std::string path = dir.write("tone.wav", test::encodeWav(1, 44100, 16, tone));
        {
            KaSFX effect;
            if (!effect.load(KaString(path.c_str())) || !effect.play())
                return false;
            if (!updateUntil([&] { return !effect.isPlaying(); }))
                return false;
        }
        return soundtest::waveOutputHolds(output, tone, 6000);
    });
}

// Without a device the effects end at once, while a music keeps its time silently by the
// timers' clock: a voice ends when its file would have, a repeating music plays on until it is
// stopped, and a voice cut short ends at the next frame.
TEST(KaSoundManagerTest, WithoutADeviceEffectsEndAtOnceAndMusicsKeepTheirTime)
{
    // The variable is set before manager() is first called in this process, so the manager's
    // creation is the step that finds no OpenAL backend.
    KA_EXPECT_IN_FRESH_PROCESS([] {
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        test::FakeClock clock;
        test::TempDir dir;
        const std::string effectPath = dir.write("beep.wav", toneWav(2000));
        const std::string voicePath = dir.write("voice.ogg",
            test::encodeVorbis(test::sineSamples(22050, 22050 * 2, {440}, {9000}), 1, 22050));
        // The manager is created inside logOf so that its creation error is captured for the check
        // below.
        const std::string logged = soundtest::logOf([] { manager(); });
        bool ok = true;
        auto check = [&](bool holds, const char* what) {
            if (!holds)
                std::fprintf(stderr, "failed: %s\n", what);
            ok = ok && holds;
        };
        check(!manager()->hasDevice(), "no device opens");
        check(logged.find("[KaSoundManager::create()] error : ") != std::string::npos, "the failure is logged");

        FinishedNames finished;
        KaSFX effect;
        // Without a device, load still succeeds but play returns false and the effect never plays.
        check(effect.load(KaString(effectPath.c_str())) && !effect.play() && !effect.isPlaying(), "a silent effect");
        manager()->playSound(KaString(effectPath.c_str()));

        struct Counter {
            int count = 0;
            bool onFinished()
            {
                ++count;
                return false;
            }
        };
        Counter voiceEnds;
        Counter musicEnds;
        KaMusic voice;
        voice.finished.add(&voiceEnds, &Counter::onFinished);
        // Only the voice is made non-repeating; the music keeps its default, which the later check
        // shows to be repeating.
        voice.setRepeat(false);
        voice.load(KaString(voicePath.c_str()));
        KaMusic music;
        music.finished.add(&musicEnds, &Counter::onFinished);
        music.load(KaString(voicePath.c_str()));
        check(voice.play() && music.play(), "both play");
        check(voice.sourceState() == AL_STOPPED, "a silent music has no source");
        manager()->update();
        check(finished.names.size() == 1, "the effect ends at the first frame");
        // 99 frames of 20 ms make 1980 ms, just short of the voice's 2 s (44100 samples at 22050
        // Hz). The next step reaches 2000 ms, and two updates follow before the end is checked.
        for (int frame = 0; frame < 99; ++frame) {
            clock.advanceMilliseconds(20);
            manager()->update();
        }
        check(voice.isPlaying() && voiceEnds.count == 0, "the voice lasts while its 2 s go by");
        clock.advanceMilliseconds(20);
        manager()->update();
        manager()->update();
        check(!voice.isPlaying() && voiceEnds.count == 1, "the voice ends once, when its 2 s are over");

        // Ten more seconds go by and the repeating music still plays. Stopping it then raises no
        // finished signal, unlike the non-repeating voice below.
        clock.advanceMilliseconds(10000);
        manager()->update();
        check(music.isPlaying() && musicEnds.count == 0, "a repeating music plays on");
        music.stop();
        manager()->update();
        check(!music.isPlaying() && musicEnds.count == 0, "a stopped repeating music ends unreported");

        voice.stop();
        // The voice is reloaded with the 2 s WAVE and stopped right after play. The next update
        // reports that cut-short end, bringing the count to 2.
        voice.load(KaString(effectPath.c_str()));
        check(voice.play() && voice.isPlaying(), "the voice plays again");
        voice.stop();
        manager()->update();
        check(!voice.isPlaying() && voiceEnds.count == 2, "a voice cut short ends at the next frame");
        return ok;
    });
}
