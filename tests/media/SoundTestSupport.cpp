/*
 * Sends what OpenAL Soft plays into a WAV file and checks that file against expected samples.
 * useWaveWriter writes a configuration choosing the wave driver with mono 16-bit 44100 Hz output
 * and points the environment at it, so it has to run before OpenAL reads its configuration in the
 * process. waveOutputHolds then deletes the sound manager so the device closes and the file is
 * complete, and decodes the file.
 */
#include "SoundTestSupport.h"

#include "support/WavFile.h"

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace soundtest {

void useWaveWriter(const std::string& folder, const std::string& outputPath)
{
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream out(conf);
    out << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
        << "[wave]\nfile=" << outputPath << "\n";
    out.close();
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

bool waveOutputHolds(const std::string& outputPath, const std::vector<int16_t>& expected, int threshold)
{
    KaSingleton<KaSoundManager>::deleteInstance();
    std::ifstream in(outputPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    test::WavData wav;
    if (!test::decodeWav(bytes, wav) || wav.channels != 1) {
        std::fprintf(stderr, "%s is not the wave writer's mono output\n", outputPath.c_str());
        return false;
    }
    size_t start = 0;
    // Samples are scaled back to 16-bit steps, so a threshold of 100 skips leading samples up to
    // about 0.00305 in size.
    while (start < wav.samples.size() && std::fabs(wav.samples[start]) * 32768 <= float(threshold))
        ++start;
    // The whole expected run has to fit after the first loud sample.
    if (start + expected.size() > wav.samples.size()) {
        std::fprintf(stderr, "the sound is not within the %zu samples written\n", wav.samples.size());
        return false;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        const long got = std::lround(double(wav.samples[start + i]) * 32768);
        if (std::labs(got - expected[i]) > 3) {
            std::fprintf(stderr, "sample %zu: %ld instead of %d\n", i, got, int(expected[i]));
            return false;
        }
    }
    return true;
}

} // namespace soundtest
