// Costs of the containers and events the frame loop leans on: signal calls, array appends
// and name lookups.
#include "foundation/KaArray.h"
#include "foundation/KaMap.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
