/*
 * Tests the sound decoders (Ogg Vorbis, WAVE, the KaSound holder and the streamed holder). Inputs
 * are files written into a temporary folder from generated sine tones or hand-built WAVE chunks,
 * plus a corpus of damaged and unusual files. A decoder is opened by path, then read either at
 * once with readAll or buffer by buffer with readBuffer until that returns false with count 0;
 * both give bytes of interleaved samples. The checks cover format fields, byte counts in whole
 * frames, buffer sizes from bufferBytes, exact log lines caught by logOf, and whether frameCount
 * agrees with what the reads deliver.
 */
#include "foundation/KaString.h"
#include "SoundTestSupport.h"

#include "media/KaOgg.h"
#include "media/KaSound.h"
#include "media/KaSoundStreamed.h"
#include "media/KaWav.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

std::vector<int16_t> toSamples(const unsigned char* bytes, uint32_t count)
{
    // count is in bytes, so an odd trailing byte is dropped: 5 bytes give 2 samples. The copy is
    // skipped when no sample fits, so a null buffer with count 0 or 1 is never read.
    std::vector<int16_t> out(count / 2);
    if (!out.empty())
        std::memcpy(out.data(), bytes, out.size() * 2);
    return out;
}

std::vector<int16_t> decodeAll(KaISound& decoder)
{
    // readAll sets count to the number of bytes in the buffer it returns.
    uint32_t count = 0;
    unsigned char* bytes = decoder.readAll(count);
    return toSamples(bytes, count);
}

// Root mean square of one channel of interleaved samples.
double rms(const std::vector<int16_t>& samples, int channels, int channel)
{
    double sum = 0;
    size_t n = 0;
    // Takes sample channel, then channel + channels, and so on, one per frame. n counts those
    // frames, and no samples give 0. A sine of amplitude A has an RMS of A / √2, as the tests
    // below expect.
    for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels), ++n)
        sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string corpus(const char* relative)
{
    // KA_CORPUS_DIR names the folder of sample files, and relative is joined to it with a slash.
    return std::string(KA_CORPUS_DIR) + "/" + relative;
}

} // namespace

TEST(KaISoundTest, BufferBytesHoldWholeFramesOfTheBufferLength)
{
    struct Case {
        uint32_t frameBytes, rate;
        int32_t lengthMs;
        uint32_t bytes;
    };
    const Case cases[] = {
        {4, 44100, 250, 44100},          // stereo 16-bit: exactly a quarter second
        {2, 22050, 250, 11024},          // mono 16-bit: 11025 is cut to whole frames
        {2, 44100, 1000, 88200},         // one second
        {2, 44100, 0, 88},               // a length below 1 ms counts as 1 ms
        {2, 44100, 5000, 88200},         // a length above 1000 ms counts as 1000 ms
        {2, 4000, 1, 8},                 // tiny buffers still hold whole frames
        {510, 1, 250, 510},              // never less than one frame
        {2, 0xFFFFFFFFu, 250, KaISound::kMaxBufferBytes}, // an absurd rate in a file stays bounded
    };
    // Every row fits bytes = rate * frameBytes * length / 1000, with the length held to 1..1000
    // ms, then cut to whole frames, kept at one frame or more and capped at kMaxBufferBytes. For
    // example, 44100 * 4 * 250 / 1000 = 44100, while 1 * 510 * 250 / 1000 = 127.5 is below one
    // frame, so the result is 510.
    for (const Case& c : cases)
        EXPECT_EQ(KaISound::bufferBytes(c.frameBytes, c.rate, c.lengthMs), c.bytes)
            << c.frameBytes << " " << c.rate << " " << c.lengthMs;
}

TEST(KaOggTest, DecodesAToneWithItsFormatAndExactLength)
{
    test::TempDir dir;
    const int frames = 22050;
    const std::string path = dir.write("tone.ogg",
        test::encodeVorbis(test::sineSamples(44100, frames, {440}, {10000}), 1, 44100));

    KaOgg ogg;
    ASSERT_TRUE(ogg.open(KaString(path.c_str())));
    EXPECT_EQ(ogg.channels(), 1);
    EXPECT_EQ(ogg.sampleRate(), 44100);
    EXPECT_EQ(ogg.bitsPerSample(), 16);
    const std::vector<int16_t> samples = decodeAll(ogg);
    // 22050 frames at 44100 Hz is half a second, and the decoded count must match it exactly, with
    // no padding to a block.
    ASSERT_EQ(samples.size(), size_t(frames));
    // An amplitude of 10000 gives an RMS near 7071; the margin of 500 leaves room for lossy
    // coding.
    EXPECT_NEAR(rms(samples, 1, 0), 10000 / std::sqrt(2.0), 500);

    ogg.close();
    EXPECT_EQ(ogg.channels(), 0);
    EXPECT_EQ(ogg.sampleRate(), 0);
    EXPECT_EQ(ogg.bitsPerSample(), 0);
    // count starts at 7, so the check below proves that readBuffer after close writes 0.
    uint32_t count = 7;
    unsigned char* data = nullptr;
    EXPECT_FALSE(ogg.readBuffer(data, count));
    EXPECT_EQ(count, 0u);
}

TEST(KaOggTest, StreamedBuffersMakeUpTheWholeSound)
{
    test::TempDir dir;
    const std::string stereo = dir.write("stereo.ogg",
        test::encodeVorbis(test::sineSamples(44100, 57000, {300, 500}, {8000, 4000}), 2, 44100));
    const std::string mono = dir.write("mono.ogg",
        test::encodeVorbis(test::sineSamples(22050, 30000, {300}, {8000}), 1, 22050));

    struct Case {
        std::string path;
        uint32_t bufferBytes;
    };
    // The buffer sizes are bufferBytes at 250 ms for each format: 4-byte stereo frames at 44100 Hz
    // give 44100, and 2-byte mono frames at 22050 Hz give 11024. The stereo tone is 57000 * 4 =
    // 228000 bytes, five full buffers and 7500 more. The mono one is 30000 * 2 = 60000 bytes, five
    // full buffers and 4880 more.
    for (const Case& c : {Case{stereo, 44100}, Case{mono, 11024}}) {
        KaOgg whole;
        ASSERT_TRUE(whole.open(KaString(c.path.c_str())));
        const std::vector<int16_t> expected = decodeAll(whole);

        KaOgg streamed;
        ASSERT_TRUE(streamed.open(KaString(c.path.c_str())));
        std::vector<int16_t> joined;
        std::vector<uint32_t> counts;
        unsigned char* data = nullptr;
        uint32_t count = 0;
        // readBuffer returns false with count 0 once the sound is used up, and every buffer before
        // the last must be full.
        while (streamed.readBuffer(data, count)) {
            counts.push_back(count);
            const std::vector<int16_t> part = toSamples(data, count);
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(count, 0u);
        ASSERT_GE(counts.size(), 2u) << c.path;
        for (size_t i = 0; i + 1 < counts.size(); ++i)
            EXPECT_EQ(counts[i], c.bufferBytes) << c.path << " buffer " << i;
        // The joined buffers equal the readAll result, so streaming neither drops nor repeats
        // samples.
        EXPECT_EQ(joined, expected) << c.path;
    }
}

TEST(KaOggTest, SixChannelsComeOutInOpenALOrder)
{
    test::TempDir dir;
    // Vorbis order: left, centre, right, back left, back right, LFE; each with its own
    // level, and a silent LFE (the encoder does not keep that channel's level).
    const std::vector<double> levels = {3000, 6000, 9000, 12000, 15000, 0};
    const std::string path = dir.write("surround.ogg",
        test::encodeVorbis(test::sineSamples(44100, 44100, std::vector<double>(6, 100), levels), 6, 44100));

    KaOgg ogg;
    ASSERT_TRUE(ogg.open(KaString(path.c_str())));
    ASSERT_EQ(ogg.channels(), 6);
    const std::vector<int16_t> samples = decodeAll(ogg);
    // OpenAL order: left, right, centre, LFE, back left, back right.
    const int from[6] = {0, 2, 1, 5, 3, 4};
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(rms(samples, 6, c), levels[size_t(from[c])] / std::sqrt(2.0), 700) << "channel " << c;
}

TEST(KaOggTest, ExtensionIsTestedWithoutCaseAndTheContentDecides)
{
    test::TempDir dir;
    const std::string tone = test::encodeVorbis(test::sineSamples(8000, 800, {440}, {8000}), 1, 8000);
    const std::string upper = dir.write("TONE.OGG", tone);
    const std::string named = dir.write("tone.wav", tone);
    const std::string waveInside = dir.write("wave.ogg", test::pcmWav(1, 8000, 16, std::string(40, '\0')));

    KaOgg ogg;
    EXPECT_TRUE(ogg.open(KaString(upper.c_str())));
    // A .wav name is refused before the content is read, with nothing logged. The .ogg name
    // holding a WAVE file gets as far as ov_open_callbacks, which logs its error.
    EXPECT_EQ(soundtest::logOf([&] { EXPECT_FALSE(ogg.open(KaString(named.c_str()))); }), "")
        << "the extension test refuses silently";
    EXPECT_EQ(soundtest::logOf([&] { EXPECT_FALSE(ogg.open(KaString(waveInside.c_str()))); }),
              "[KaOggImplementation::open(const KaString& filename)] ov_open_callbacks error.\n");
    KaWav wav;
    EXPECT_FALSE(wav.open(KaString(waveInside.c_str())));

    KaSoundStreamed streamed;
    const std::string text = soundtest::logOf([&] { EXPECT_FALSE(streamed.open(KaString(waveInside.c_str()))); });
    EXPECT_FALSE(streamed.isOpen());
    const std::string expected = "[KaSoundStreamed::open(const KaString& filename)] can't open file : " + waveInside
                                 + ". File type may not be supported.\n";
    // Decoders may log before the holder's own line, so only the end of the text is compared, and
    // that line must occur just once.
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    EXPECT_EQ(text.find("can't open file"), text.rfind("can't open file")) << "logged once";
}

TEST(KaSoundTest, HoldersPickTheDecoderAndStayQuietAboutMissingFiles)
{
    test::TempDir dir;
    const std::string ogg = dir.write("a.ogg", test::encodeVorbis(test::sineSamples(8000, 800, {440}, {8000}), 1, 8000));
    const std::string wav = dir.write("b.wav", test::pcmWav(2, 11025, 8, std::string(8, '\x80')));

    KaSound sound;
    ASSERT_TRUE(sound.open(KaString(ogg.c_str())));
    EXPECT_EQ(sound.bitsPerSample(), 16);
    // Opening a second file switches to the WAVE decoder, as the 8-bit sample size shows.
    ASSERT_TRUE(sound.open(KaString(wav.c_str())));
    EXPECT_EQ(sound.channels(), 2);
    EXPECT_EQ(sound.sampleRate(), 11025);
    EXPECT_EQ(sound.bitsPerSample(), 8);
    uint32_t count = 0;
    sound.readAll(count);
    // 8 bytes at 2 channels of 8 bits make 4 frames.
    EXPECT_EQ(count, 8u);
    sound.close();
    EXPECT_FALSE(sound.isOpen());

    // Through the holder a missing file fails with nothing logged, unlike the decoders opened
    // directly in the next test.
    EXPECT_EQ(soundtest::logOf([&] { EXPECT_FALSE(sound.open(KaString(dir.file("missing.ogg").c_str()))); }), "");
    EXPECT_FALSE(sound.isOpen());
}

TEST(KaISoundTest, EachDecoderSaysAMissingFileIsMissing)
{
    test::TempDir dir;
    KaOgg ogg;
    KaWav wav;
    const struct {
        KaISound* decoder;
        const char* file;
        const char* line;
    } cases[] = {
        {&ogg, "missing.ogg", "[KaOggImplementation::open(const KaString& filename)] File "},
        {&wav, "missing.wav", "[KaWav::open(const KaString& filename)] File "},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.file);
        const std::string logged = soundtest::logOf([&] { EXPECT_FALSE(c.decoder->open(KaString(path.c_str()))); });
        // Each decoder logs its own prefix, the path and "does not exist.", and no line saying the
        // file exists but failed.
        EXPECT_NE(logged.find(c.line + path + " does not exist.\n"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("exist but"), std::string::npos) << logged;
    }
}

TEST(KaOggTest, DamagedAndForeignFilesFailWithTheirLogLine)
{
    struct Case {
        const char* file;
        bool opens;
    };
    // Every file is offered under an .ogg name, so the content decides.
    const Case cases[] = {
        {"ogg/segfault.oga", false},                 // 120 bytes of a cut page
        {"ogg/empty.spx", false},                    // Speex in Ogg
        {"ogg/example.opus", false},                 // Opus in Ogg
        {"ogg/empty_flac.oga", false},               // FLAC in Ogg
        {"wav/infloop.wav", false},                  // not Ogg at all
        {"ogg/truncated.ogg", true},                 // last page cut off
        {"ogg/bad-continued-packet-flag.ogg", true}, // recoverable page error
        {"ogg/zero-length.ogg", true},               // no samples at all
        {"ogg/sample-rate-max.ogg", true},           // rate 2^32-1 must not size the buffer
        {"ogg/square-with-junk.ogg", true},
        {"ogg/multiplex.ogg", true},                 // Theora beside the Vorbis stream
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("input.ogg", readFile(corpus(c.file)));
        KaOgg ogg;
        bool opened = false;
        const std::string logged = soundtest::logOf([&] { opened = ogg.open(KaString(path.c_str())); });
        EXPECT_EQ(opened, c.opens) << c.file;
        if (!opened) {
            // A refused file must log exactly the one ov_open_callbacks line and nothing more.
            EXPECT_EQ(logged, "[KaOggImplementation::open(const KaString& filename)] ov_open_callbacks error.\n") << c.file;
            continue;
        }
        uint32_t count = 0;
        ogg.readAll(count);
        EXPECT_EQ(count % (2u * ogg.channels()), 0u) << c.file;
        // Opened files give whole frames of 16-bit samples, 2 * channels bytes each. They also
        // give at most 2 * 2 * 44100 * 4 = 705600 bytes, the size of four seconds of 16-bit stereo
        // at 44100 Hz, which bounds the file whose rate is 2^32 - 1.
        EXPECT_LE(count, 2u * 2 * 44100 * 4) << c.file;
    }
}

namespace {

// Four stereo frames of 16-bit little-endian samples 1 to 8, 16 bytes in all.
const std::string kFourStereoFrames("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00\x08\x00", 16);

// One WAVE header case: the log message expected, or, on success, the channels and bits the
// decoder must report.
struct WavCase {
    const char* name;
    std::string bytes;
    const char* error; // null when the file opens
    int channels;
    int bits;
};

std::vector<WavCase> wavCases()
{
    using test::WavChunk;
    using test::wavFile;
    using test::wavFormat;
    // fmt is the 16-byte PCM format block, so fmt plus 2 zero bytes is the 18-byte form, and its
    // first 14 bytes are too short.
    const std::string fmt = wavFormat(1, 2, 44100, 16);
    // A chunk's third field, where given, is the size written in its header in place of the
    // payload's length. The rate limit is inclusive: 384000 opens, while 384001 and 0xFFFFFFFF
    // fail the same check. 24-bit mono takes 3 bytes a frame, so 9 bytes hold 3 frames.
    std::vector<WavCase> cases = {
        {"plain", test::pcmWav(2, 44100, 16, kFourStereoFrames), nullptr, 2, 16},
        {"fmt of 18 bytes", wavFile({{"fmt ", fmt + std::string(2, '\0')}, {"data", kFourStereoFrames}}), nullptr, 2, 16},
        {"24-bit", test::pcmWav(1, 48000, 24, std::string(9, '\0')), nullptr, 1, 24},
        {"chunks before fmt and data", wavFile({{"JUNK", "abc"}, {"fmt ", fmt}, {"LIST", "x"}, {"data", kFourStereoFrames}}),
         nullptr, 2, 16},
        {"data before fmt", wavFile({{"data", kFourStereoFrames}, {"fmt ", fmt}}), "File is corrupted or truncated.", 0, 0},
        {"no data", wavFile({{"fmt ", fmt}}), "File is corrupted or truncated.", 0, 0},
        {"fmt too short", wavFile({{"fmt ", fmt.substr(0, 14)}, {"data", kFourStereoFrames}}),
         "File is corrupted or truncated.", 0, 0},
        {"fmt longer than the file", wavFile({{"fmt ", fmt, 4000}}), "File is corrupted or truncated.", 0, 0},
        {"chunk longer than the file", wavFile({{"fmt ", fmt}, {"LIST", "abcd", 0x7FFFFFF0}, {"data", kFourStereoFrames}}),
         "File is corrupted or truncated.", 0, 0},
        {"no channels", wavFile({{"fmt ", wavFormat(1, 0, 44100, 16)}, {"data", kFourStereoFrames}}),
         "File is corrupted or truncated.", 0, 0},
        {"samples below one byte", wavFile({{"fmt ", wavFormat(1, 1, 44100, 4)}, {"data", kFourStereoFrames}}),
         "File is corrupted or truncated.", 0, 0},
        {"float samples", wavFile({{"fmt ", wavFormat(3, 1, 44100, 32)}, {"data", kFourStereoFrames}}),
         "Only PCM format reconized.", 0, 0},
        {"highest rate", test::pcmWav(1, 384000, 16, kFourStereoFrames), nullptr, 1, 16},
        {"rate above the highest", test::pcmWav(1, 384001, 16, kFourStereoFrames), "Sample rate above 384000 Hz.",
         0, 0},
        {"rate of -1", test::pcmWav(1, 0xFFFFFFFFu, 16, kFourStereoFrames), "Sample rate above 384000 Hz.", 0, 0},
        {"six channels", test::pcmWav(6, 48000, 16, std::string(24, '\0')), nullptr, 6, 16},
        {"three channels", test::pcmWav(3, 44100, 16, kFourStereoFrames),
         "Only 1, 2, 4 or 6 channels of 8, 16 or 24 bits are handled.", 0, 0},
        {"32-bit samples", test::pcmWav(2, 44100, 32, kFourStereoFrames),
         "Only 1, 2, 4 or 6 channels of 8, 16 or 24 bits are handled.", 0, 0},
        {"12-bit samples", test::pcmWav(1, 44100, 12, kFourStereoFrames),
         "Only 1, 2, 4 or 6 channels of 8, 16 or 24 bits are handled.", 0, 0},
        {"not RIFF", "RIFX" + test::pcmWav(2, 44100, 16, kFourStereoFrames).substr(4), "Only RIFF type reconized.", 0, 0},
        {"not WAVE", test::pcmWav(2, 44100, 16, kFourStereoFrames).replace(8, 4, "AVI "), "Only WAVE format reconized.", 0, 0},
        {"empty file", "", "Only RIFF type reconized.", 0, 0},
        {"header only", std::string("RIFF\x04\0\0\0WAVE", 12), "File is corrupted or truncated.", 0, 0},
    };
    return cases;
}

} // namespace

TEST(KaWavTest, HeaderIsCheckedAgainstTheFile)
{
    test::TempDir dir;
    for (const WavCase& c : wavCases()) {
        const std::string path = dir.write("case.wav", c.bytes);
        KaWav wav;
        bool opened = false;
        const std::string logged = soundtest::logOf([&] { opened = wav.open(KaString(path.c_str())); });
        // A good file opens silently with the expected channels and bits. A bad one logs exactly
        // one line naming the path and reason, and keeps the defaults of 2 channels at 44100 Hz.
        if (!c.error) {
            EXPECT_TRUE(opened) << c.name;
            EXPECT_EQ(logged, "") << c.name;
            EXPECT_EQ(wav.channels(), c.channels) << c.name;
            EXPECT_EQ(wav.bitsPerSample(), c.bits) << c.name;
        } else {
            EXPECT_FALSE(opened) << c.name;
            EXPECT_EQ(logged, "[KaWav::open(const KaString& filename)] file name : " + path + " error : " + c.error + "\n")
                << c.name;
            EXPECT_EQ(wav.channels(), 2) << c.name << ": a failed open leaves the defaults";
            EXPECT_EQ(wav.sampleRate(), 44100) << c.name;
        }
    }
}

TEST(KaWavTest, OnlyTheDataChunkIsReadInWholeFrames)
{
    using test::WavChunk;
    test::TempDir dir;
    // 17 data bytes: four stereo frames and a stray byte, then a trailing LIST chunk.
    const std::string bytes = test::wavFile({{"fmt ", test::wavFormat(1, 2, 44100, 16)},
                                             {"data", kFourStereoFrames + "\x7F"},
                                             {"LIST", "INFOjunkjunk"}});
    const std::string path = dir.write("trailing.wav", bytes);

    KaWav whole;
    ASSERT_TRUE(whole.open(KaString(path.c_str())));
    uint32_t count = 0;
    unsigned char* data = whole.readAll(count);
    // 17 data bytes give 16, because the stray byte is not a whole 4-byte frame and the LIST chunk
    // after the data is never read.
    ASSERT_EQ(count, 16u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), kFourStereoFrames);

    KaWav streamed;
    // At 1 ms, 44100 Hz and 4 bytes a frame come to 176.4 bytes, cut to 176, which is more than
    // the 16 in the chunk.
    streamed.setBufferLength(1); // 176 bytes a buffer: the whole chunk at once
    ASSERT_TRUE(streamed.open(KaString(path.c_str())));
    ASSERT_TRUE(streamed.readBuffer(data, count));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), kFourStereoFrames);
    // The next read finds nothing left and sets count to 0.
    EXPECT_FALSE(streamed.readBuffer(data, count));
    EXPECT_EQ(count, 0u);
}

TEST(KaWavTest, DeclaredDataSizeIsCutToWhatTheFileHolds)
{
    using test::WavChunk;
    test::TempDir dir;
    const std::string fmt = test::wavFormat(1, 2, 44100, 16);
    struct Case {
        int64_t declared;
        std::string payload;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, kFourStereoFrames, 16},             // streaming-style size: no 4 GiB buffer
        {1000, kFourStereoFrames.substr(0, 10), 8},      // truncated file: whole frames of what is there
        {0, kFourStereoFrames, 0},                       // an empty data chunk
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("cut.wav", test::wavFile({{"fmt ", fmt}, {"data", c.payload, c.declared}}));
        KaWav wav;
        ASSERT_TRUE(wav.open(KaString(path.c_str()))) << c.declared;
        // count starts at 99, so a readAll that leaves it untouched shows up. The 10 bytes of the
        // truncated case are cut to 8, two whole frames.
        uint32_t count = 99;
        wav.readAll(count);
        EXPECT_EQ(count, c.expected) << c.declared;
    }
}

TEST(KaWavTest, BuffersFollowTheBufferLength)
{
    test::TempDir dir;
    const std::string path = dir.write("mono.wav",
        test::encodeWav(1, 22050, 16, test::sineSamples(22050, 20000, {440}, {9000})));
    KaWav wav;
    ASSERT_TRUE(wav.open(KaString(path.c_str())));
    std::vector<uint32_t> counts;
    unsigned char* data = nullptr;
    uint32_t count = 0;
    while (wav.readBuffer(data, count))
        counts.push_back(count);
    // 20000 mono 16-bit frames are 40000 bytes: three buffers of 11024 make 33072 bytes, leaving
    // 6928.
    EXPECT_EQ(counts, (std::vector<uint32_t>{11024, 11024, 11024, 6928}));
}

TEST(KaWavTest, CorpusFilesOpenOrFailCleanly)
{
    struct Case {
        const char* file;
        bool opens;
        uint32_t bytes;
    };
    const Case cases[] = {
        {"pcmwaveformat-16bit-44100Hz-mono.wav", true, 8},
        {"waveformatex-16bit-44100Hz-stereo.wav", true, 16},
        {"waveformatex-8bit-11025Hz-mono.wav", true, 4},          // RIFF size larger than the file
        {"nonstandard-01.wav", true, 6},                          // JUNK and bext before a 40-byte fmt
        {"pcm_with_fact_chunk.wav", true, 14700},
        {"silence-2s-PCM-16000-08-ID3v23.wav", true, 64000},      // LIST and ID3 after the data stay unread
        {"infloop.wav", true, 14083},                             // a huge chunk after the data
        {"zero-size-chunk.wav", true, 0},
        {"pcmwaveformat-24bit-4byte-48kHz-stereo.wav", true, 12},
        {"waveformatex-ieeefloat-44100Hz-mono.wav", false, 0},
        {"waveformatextensible-24bit-192kHz-mono.wav", false, 0},
        {"uint8we.wav", false, 0},
        {"alaw.wav", false, 0},
        {"float64.wav", false, 0},
        {"rf64.wav", false, 0},
        {"crash-e879de4eb4d206c59e21f0e01def16457af80fdc.wav", false, 0},
        {"invalid-chunk.wav", false, 0},
        {"segfault.wav", false, 0},
    };
    for (const Case& c : cases) {
        const std::string path = corpus((std::string("wav/") + c.file).c_str());
        KaWav wav;
        bool opened = false;
        uint32_t count = 0;
        const std::string logged = soundtest::logOf([&] {
            opened = wav.open(KaString(path.c_str()));
            wav.readAll(count);
        });
        EXPECT_EQ(opened, c.opens) << c.file;
        EXPECT_EQ(count, c.bytes) << c.file;
        // A file that opens logs no error line, and a refused one logs one. readAll after a failed
        // open leaves count 0.
        EXPECT_EQ(logged.find("error : ") != std::string::npos, !c.opens) << c.file << ": " << logged;
    }
}

// The frame count read from a file's structure is what its reads deliver, for the files of the
// corpus that open and for the WAVE sizes the reads cut down.
TEST(KaISoundTest, FrameCountIsWhatTheReadsDeliver)
{
    test::TempDir dir;
    std::vector<std::string> paths;
    for (const char* folder : {"ogg", "wav"}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus(folder))) {
            // Two streams interleaved page by page: vorbisfile counts their frames but
            // decodes none of them.
            const std::string name = entry.path().filename().string();
            if (name != "square-interleaved.ogg" && name != "square-with-junk.ogg")
                paths.push_back(entry.path().string());
        }
    }
    const std::string fmt = test::wavFormat(1, 2, 44100, 16);
    const std::vector<std::pair<const char*, std::string>> written = {
        {"streaming.wav", test::wavFile({{"fmt ", fmt}, {"data", kFourStereoFrames, 0xFFFFFFFF}})},
        {"truncated.wav", test::wavFile({{"fmt ", fmt}, {"data", kFourStereoFrames.substr(0, 10), 1000}})},
        {"odd.wav", test::wavFile({{"fmt ", fmt}, {"data", kFourStereoFrames + "\x7F"}, {"LIST", "INFOjunk"}})},
        {"tone.ogg", test::encodeVorbis(test::sineSamples(22050, 11025, {440}, {9000}), 1, 22050)},
    };
    for (const auto& file : written)
        paths.push_back(dir.write(file.first, file.second));

    int opened = 0;
    for (const std::string& path : paths) {
        KaSoundStreamed sound;
        bool open = false;
        soundtest::logOf([&] { open = sound.open(KaString(path.c_str())); });
        // Files that no decoder opens are skipped; the rest are read to the end.
        if (!open)
            continue;
        ++opened;
        // Bytes per frame are channels times whole bytes per sample, for example 2 * 24 / 8 = 6
        // for 24-bit stereo.
        const uint32_t frameBytes = uint32_t(sound.channels()) * uint32_t(sound.bitsPerSample() / 8);
        const int64_t counted = sound.frameCount();
        uint64_t delivered = 0;
        unsigned char* data = nullptr;
        uint32_t count = 0;
        while (sound.readBuffer(data, count))
            delivered += count;
        // frameCount must equal the delivered bytes in whole frames. For the written WAVE files it
        // therefore follows the bytes actually read (4, 2 and 4 frames), not the declared sizes.
        EXPECT_EQ(counted, int64_t(delivered / frameBytes)) << path;
        // Length is frames * 1000000 / rate, in integer arithmetic.
        EXPECT_EQ(sound.lengthMicroseconds(), uint64_t(counted) * 1000000u / uint64_t(sound.sampleRate())) << path;
    }
    // At least 20 files, from the corpus and those written here, must open so that the check
    // covers real cases.
    EXPECT_GE(opened, 20) << "most of the corpus opens";

    KaSoundStreamed tone;
    ASSERT_TRUE(tone.open(KaString(dir.file("tone.ogg").c_str())));
    // 11025 frames at 22050 Hz are half a second, 500000 microseconds.
    EXPECT_EQ(tone.lengthMicroseconds(), 500000u);
    KaSoundStreamed none;
    // Before any open, frameCount is -1 and the length is 0.
    EXPECT_EQ(none.frameCount(), -1);
    EXPECT_EQ(none.lengthMicroseconds(), 0u);
}
