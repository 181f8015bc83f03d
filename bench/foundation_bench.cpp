// Costs of the containers and events the frame loop leans on: signal calls, array appends
// and name lookups; and of text and streams: appends, formatting, path normalisation and
// binary reading.
#include "foundation/KaArray.h"
#include "foundation/KaMap.h"
#include "foundation/KaPath.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    bool onEvent()
    {
        ++calls;
        return false;
    }
    bool onPress(unsigned button)
    {
        calls += button;
        return false;
    }
    unsigned calls = 0;
};

// One call of a signal walking every callback (none consumes the event).
void BM_SignalCall(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Listener> listeners(n);
    KaSignal0Param signal;
    for (int i = 0; i < n; ++i)
        signal.add(&listeners[i], &Listener::onEvent, float(i % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(signal.call());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SignalCall)->Arg(1)->Arg(10)->Arg(100);

// The mouse-press path: a one-argument signal.
void BM_Signal1Call(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Listener> listeners(n);
    KaSignal1Param<unsigned> signal;
    for (int i = 0; i < n; ++i)
        signal.add(&listeners[i], &Listener::onPress, float(i % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(signal.call(1u));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Signal1Call)->Arg(1)->Arg(10)->Arg(100);

// A screen of n buttons connecting to a mouse signal, then the first press: connections whose
// priorities grow, so that the call reverses them all. Connecting asks no priority and the call
// sorts in n log n; what grows faster is the array's exact growth, one copy per connection.
void BM_Signal1ConnectManyThenCall(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Listener> listeners(n);
    for (auto _ : state) {
        KaSignal1Param<unsigned> signal;
        for (int i = 0; i < n; ++i)
            signal.add(&listeners[i], &Listener::onPress, float(i));
        benchmark::DoNotOptimize(signal.call(1u));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Signal1ConnectManyThenCall)->Arg(100)->Arg(1000)->Arg(3000)->Complexity();

// Filling an array one element at a time (growth is exact: one reallocation per append).
void BM_ArrayAppendPointers(benchmark::State& state)
{
    const int n = int(state.range(0));
    Listener listener;
    for (auto _ : state) {
        KaArray<Listener*> array;
        for (int i = 0; i < n; ++i)
            array.append(&listener);
        benchmark::DoNotOptimize(array.count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrayAppendPointers)->Arg(16)->Arg(256);

struct Record {
    KaString text;
    KaString picture;
    int value = 0;
};

void BM_ArrayAppendRecords(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Record record{"notice", "pictures/notice.png", 3};
    for (auto _ : state) {
        KaArray<Record> array;
        for (int i = 0; i < n; ++i)
            array.append(record);
        benchmark::DoNotOptimize(array.count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrayAppendRecords)->Arg(16)->Arg(256);

// Looking a name up among n widgets, as GUI getters do; the name sits in the middle.
void BM_MapFind(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Listener> widgets(n);
    KaMap<KaString, Listener*> map;
    for (int i = 0; i < n; ++i)
        map.insert(KaString("widget_") + KaString(i), &widgets[i]);
    const KaString name = KaString("widget_") + KaString(n / 2);
    for (auto _ : state) {
        KaMap<KaString, Listener*>::iterator found = map.find(name);
        benchmark::DoNotOptimize(found.value());
    }
}
BENCHMARK(BM_MapFind)->Arg(10)->Arg(200);

// Building a name from short pieces, each append growing the buffer exactly.
void BM_StringAppendShortTexts(benchmark::State& state)
{
    const char* pieces[] = {"2D", "/", "Menus", "/", "InGame", "/", "Marker_", "12", ".png"};
    for (auto _ : state) {
        KaString name;
        for (const char* piece : pieces)
            name += piece;
        benchmark::DoNotOptimize(name.c_str());
    }
}
BENCHMARK(BM_StringAppendShortTexts);

// Formatting a typical log line into a string.
void BM_StringFormatLogLine(benchmark::State& state)
{
    KaString line;
    for (auto _ : state) {
        line.format("[KaFile::Open_2] Le fichier %s n'existe pas. (%d, %u)\n", "Backup/save.xml", -7, 42u);
        benchmark::DoNotOptimize(line.c_str());
    }
}
BENCHMARK(BM_StringFormatLogLine);

// Making a path of 60 characters with mixed and doubled separators.
void BM_PathNormaliseSixtyCharacters(benchmark::State& state)
{
    const char* raw = "Data\\\\3D//cs\\Warp_0058\\textures//blocks\\\\face_3//bloc_12.jpg";
    for (auto _ : state) {
        KaPath path(raw);
        benchmark::DoNotOptimize(path.c_str());
    }
}
BENCHMARK(BM_PathNormaliseSixtyCharacters);

// Reading 1 MB of little-endian 32-bit values from a memory stream.
void BM_StreamReadLittleEndian32(benchmark::State& state)
{
    const unsigned count = (1u << 20) / 4;
    std::string bytes;
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t v = i * 2654435761u;
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>(v >> (8 * b));
    }
    KaString data(bytes.data(), static_cast<unsigned>(bytes.size()));
    data.setTextMode(false);
    for (auto _ : state) {
        data.seek(0);
        uint32_t sum = 0;
        uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i) {
            data >> value;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * 4);
}
BENCHMARK(BM_StreamReadLittleEndian32);

} // namespace

BENCHMARK_MAIN();
