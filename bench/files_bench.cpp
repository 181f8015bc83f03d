// The read-ahead buffered file against a plain fread of the same 64 MB file,
// and name lookups in a resource cache holding 1000 resources.
#include "foundation/KaBufferedFile.h"
#include "foundation/KaResourceManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

const unsigned kFileSize = 64u * 1024u * 1024u;
const unsigned kChunk = 64u * 1024u; // what a video decoder asks for at a time

// The 64 MB file, written once per run and removed at exit.
struct BigFile {
    BigFile()
        : path((std::filesystem::temp_directory_path() / ("orvendel-bench-" + std::to_string(getpid()) + ".bin"))
                   .string())
    {
        std::string bytes(kFileSize, '\0');
        for (unsigned i = 0; i < kFileSize; ++i)
            bytes[i] = char(i * 2654435761u >> 24);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    ~BigFile() { std::remove(path.c_str()); }
    std::string path;
};

const std::string& bigFile()
{
    static BigFile file;
    return file.path;
}

uint64_t readWithFread(const std::string& path, std::vector<char>& buffer)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    uint64_t total = 0;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
        total += got;
    std::fclose(file);
    return total;
}

uint64_t readWithBufferedFile(const std::string& path, std::vector<char>& buffer)
{
    KaBufferedFile file;
    file.Open_2(path.c_str(), KaFile::ModeRead);
    uint64_t total = 0;
    unsigned got;
    while ((got = file.read(buffer.data(), unsigned(buffer.size()))) > 0)
        total += got;
    return total;
}

void BM_FreadWholeFile(benchmark::State& state)
{
    const std::string& path = bigFile();
    std::vector<char> buffer(kChunk);
    for (auto _ : state)
        benchmark::DoNotOptimize(readWithFread(path, buffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}
BENCHMARK(BM_FreadWholeFile)->Unit(benchmark::kMillisecond);

// Open, read everything front to back, close: the reader thread and the
// reads race over the same sectors.
void BM_BufferedFileWholeFile(benchmark::State& state)
{
    const std::string& path = bigFile();
    std::vector<char> buffer(kChunk);
    for (auto _ : state)
        benchmark::DoNotOptimize(readWithBufferedFile(path, buffer));
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}
// The CPU column counts the reader thread's work too.
BENCHMARK(BM_BufferedFileWholeFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

double processSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Both readers in turn; the counter "ratio" is buffered time over fread time, "cpuRatio" the
// same for the processor time of the whole process (both threads of the buffered file), which
// is what the ratio is on a quiet processor when the program is pinned to one.
void BM_BufferedOverFreadRatio(benchmark::State& state)
{
    const std::string& path = bigFile();
    std::vector<char> buffer(kChunk);
    double freadSeconds = 0;
    double bufferedSeconds = 0;
    double freadCpu = 0;
    double bufferedCpu = 0;
    for (auto _ : state) {
        const double c0 = processSeconds();
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readWithFread(path, buffer));
        auto t1 = std::chrono::steady_clock::now();
        const double c1 = processSeconds();
        benchmark::DoNotOptimize(readWithBufferedFile(path, buffer));
        auto t2 = std::chrono::steady_clock::now();
        const double c2 = processSeconds();
        freadSeconds += std::chrono::duration<double>(t1 - t0).count();
        bufferedSeconds += std::chrono::duration<double>(t2 - t1).count();
        freadCpu += c1 - c0;
        bufferedCpu += c2 - c1;
    }
    state.counters["ratio"] = bufferedSeconds / freadSeconds;
    state.counters["cpuRatio"] = bufferedCpu / freadCpu;
}
BENCHMARK(BM_BufferedOverFreadRatio)->Unit(benchmark::kMillisecond);

class NamedResource : public KaResource {
public:
    bool load(const KaString& path) override
    {
        setName(path);
        return true;
    }
};

std::string resourceName(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "2D/Pictures/p%04d.png", i);
    return text;
}

// A lookup among 1000 registered resources; the argument is how far from the
// newest the name sits (0 newest, 999 oldest).
void BM_ResourceCacheFind(benchmark::State& state)
{
    std::vector<KaIntrusivePtr<NamedResource>> held;
    for (int i = 0; i < 1000; ++i) {
        NamedResource* r = new NamedResource;
        r->load(resourceName(i).c_str());
        held.emplace_back(r);
        KaResourceManager::instance()->add(r);
    }
    const KaString wanted(resourceName(999 - int(state.range(0))).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(KaResourceManager::instance()->getResource<NamedResource>(wanted));
}
BENCHMARK(BM_ResourceCacheFind)->Arg(0)->Arg(500)->Arg(999);

} // namespace

BENCHMARK_MAIN();
