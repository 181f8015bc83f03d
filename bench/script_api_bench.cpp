// The cost of the script API against bare Lua: one call of a script function into the game
// (SetCondition) beside a protected call of an empty C function with the same argument, and
// one event call from the game into a scene script (KaLuaScript::Execute of "OnWarpEnter")
// beside a protected call of the same empty Lua function. Every side finds its function by
// global name, as the scripts and the game do. The "ratio" counter is the figure.

#include "BareDecode.h"

#include "game/Application.h"
#include "game/GameScript.h"
#include "script/KaLuaContext.h"
#include "script/KaLuaScript.h"

#include <benchmark/benchmark.h>

namespace {

const int kCallsPerTurn = 1000;

int emptyFunction(lua_State*)
{
    return 0;
}

// The game's Lua state with the script API, an empty C function "BareFunction" (named as long
// as "SetCondition", so that both lookups cost the same) and an empty scene event "OnWarpEnter".
lua_State* gameState()
{
    KaLuaContext& context = Application::instance()->game().context();
    if (!context.state()) {
        context.create();
        registerScriptApi(context);
        context.registerFunction("BareFunction", emptyFunction);
        lua_State* L = context.state();
        luaL_dostring(L, "function OnWarpEnter() end");
    }
    return context.state();
}

// Calls the global function name with the argument (none when null), kCallsPerTurn times, each
// as a C caller does: looked up by name, then a protected call.
void protectedCalls(lua_State* L, const char* name, const char* argument)
{
    for (int i = 0; i < kCallsPerTurn; ++i) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        int count = 0;
        if (argument) {
            lua_pushstring(L, argument);
            count = 1;
        }
        if (lua_pcall(L, count, 0, 0) != 0)
            lua_pop(L, 1);
    }
}

// Runs both sides in turns of kCallsPerTurn calls, alternating which goes first; the API side's
// turn is the benchmark's time, and both sides' times per call are reported beside it.
template <class Api, class Bare>
void compareCalls(benchmark::State& state, Api api, Bare bare)
{
    double apiSeconds = 0;
    double bareSeconds = 0;
    bool apiFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool runApi = (turn == 0) == apiFirst;
            const double start = bench::threadSeconds();
            if (runApi)
                api();
            else
                bare();
            const double seconds = bench::threadSeconds() - start;
            if (runApi) {
                apiSeconds += seconds;
                state.SetIterationTime(seconds);
            } else {
                bareSeconds += seconds;
            }
        }
        apiFirst = !apiFirst;
    }
    const double calls = double(state.iterations()) * kCallsPerTurn;
    state.counters["ratio"] = bareSeconds > 0 ? apiSeconds / bareSeconds : 0;
    state.counters["api_ns"] = 1e9 * apiSeconds / calls;
    state.counters["bare_ns"] = 1e9 * bareSeconds / calls;
}

void BM_ScriptCallIntoTheApi(benchmark::State& state)
{
    lua_State* L = gameState();
    compareCalls(
        state, [L] { protectedCalls(L, "SetCondition", "DoorOpen"); },
        [L] { protectedCalls(L, "BareFunction", "DoorOpen"); });
}
BENCHMARK(BM_ScriptCallIntoTheApi)->UseManualTime();


void BM_EventCallIntoASceneScript(benchmark::State& state)
{
    lua_State* L = gameState();
    KaLuaScript script;
    script.setContext(&Application::instance()->game().context());
    const KaString event("OnWarpEnter");
    compareCalls(
        state,
        [&] {
            for (int i = 0; i < kCallsPerTurn; ++i)
                script.Execute(event);
        },
        [L] { protectedCalls(L, "OnWarpEnter", nullptr); });
}
BENCHMARK(BM_EventCallIntoASceneScript)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
