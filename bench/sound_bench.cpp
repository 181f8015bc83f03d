// Sound costs: decoding 60 s of Ogg Vorbis through KaOgg against bare
// vorbisfile in the same run (the ratio is reported as a counter), and the
// main-thread cost of one sound-manager frame update with 32 effects playing.
#include "foundation/KaSingleton.h"
#include "foundation/KaString.h"
#include "media/KaOgg.h"
#include "media/KaSoundManager.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

// Function-static, so the one folder is made on first use and kept until the process exits; every
// file the benchmarks write stays readable for the whole run.
test::TempDir& folder()
{
    static test::TempDir dir;
    return dir;
}

// 60 s of stereo 44100 Hz music, encoded once per run.
const std::string& sixtySeconds()
{
    // Only the first call writes the file; later calls return the same path. The samples are
    // encoded as two-channel 44100 Hz Vorbis.
    static const std::string path = folder().write("sixty.ogg",
        test::encodeVorbis(test::sineSamples(44100, 44100 * 60, {220, 330}, {9000, 7000}), 2, 44100));
    return path;
}

// Returns the total of the buffer sizes that readBuffer hands out until it reports the end. A file
// that fails to open aborts the run rather than timing an empty decode.
size_t decodeOurs(const std::string& path)
{
    KaOgg ogg;
    if (!ogg.open(KaString(path.c_str())))
        std::abort();
    size_t total = 0;
    unsigned char* data = nullptr;
    uint32_t count = 0;
    while (ogg.readBuffer(data, count))
        total += count;
    return total;
}

size_t decodeBare(const std::string& path)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        std::abort();
    std::vector<char> buffer(44100);
    size_t total = 0;
    int link = 0;
    for (;;) {
        // Asks for little-endian (0), 16-bit (2), signed (1) samples. The ratio benchmark checks
        // that this gives the same byte total as KaOgg.
        const long got = ov_read(&vf, buffer.data(), int(buffer.size()), 0, 2, 1, &link);
        // 0 is the end of the stream; a negative value is a vorbisfile error. Both stop the count.
        if (got <= 0)
            break;
        total += size_t(got);
    }
    ov_clear(&vf);
    return total;
}

// Wall-clock time of one call on the steady clock; the work's byte count comes back through bytes.
double seconds(const std::function<size_t()>& work, size_t& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    bytes = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_VorbisDecode60sOurs(benchmark::State& state)
{
    const std::string& path = sixtySeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeOurs(path));
}
BENCHMARK(BM_VorbisDecode60sOurs)->Unit(benchmark::kMillisecond);

void BM_VorbisDecode60sBare(benchmark::State& state)
{
    const std::string& path = sixtySeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBare(path));
}
BENCHMARK(BM_VorbisDecode60sBare)->Unit(benchmark::kMillisecond);

// Both decoders in turn in every iteration; "ours_over_bare" is the time ratio.
void BM_VorbisDecode60sRatio(benchmark::State& state)
{
    const std::string& path = sixtySeconds();
    double ours = 0, bare = 0;
    for (auto _ : state) {
        size_t a = 0, b = 0;
        ours += seconds([&] { return decodeOurs(path); }, a);
        bare += seconds([&] { return decodeBare(path); }, b);
        // The totals are compared on every iteration, so a ratio is never reported for decoders
        // that produced different amounts of audio.
        if (a != b)
            state.SkipWithError("the decoders disagree on the length");
    }
    state.counters["ours_over_bare"] = bare > 0 ? ours / bare : 0;
}
// Each iteration decodes the 60 s twice, so the count is held at three.
BENCHMARK(BM_VorbisDecode60sRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SoundManagerUpdate32Playing(benchmark::State& state)
{
    // The last argument 0 keeps a driver already chosen in the environment. Otherwise OpenAL
    // Soft's null driver is used, so no audio device is needed.
    setenv("ALSOFT_DRIVERS", "null", 0);
    KaSoundManager* manager = KaSingleton<KaSoundManager>::instance();
    const std::string path = folder().write("long.wav",
        test::encodeWav(1, 22050, 16, test::sineSamples(22050, 22050 * 30, {440}, {9000})));
    // The same file is started 32 times, so all 32 effects share one decoded source.
    for (int i = 0; i < 32; ++i)
        manager->playSound(KaString(path.c_str()));
    // Only update() is timed; the sounds keep playing across iterations.
    for (auto _ : state)
        manager->update();
    // Stops the sounds, then updates once more so the stop takes effect before the next benchmark.
    manager->stopSound(KaString(path.c_str()));
    manager->update();
}
BENCHMARK(BM_SoundManagerUpdate32Playing);

} // namespace

BENCHMARK_MAIN();
