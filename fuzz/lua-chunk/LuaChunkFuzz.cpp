// Runs the input as a script file the way a scene script runs (loaded from its file, run as one
// chunk, then its event function and its "Unload" called) in a state of the engine's own: no
// input may crash the host or hold it. The clock moves on one second at every look the time
// limit takes at it, so a call still running is stopped after some 60000 Lua instructions, not
// 5 seconds. Functions that reach outside the process (files, programs, its exit, standard
// input) are taken from the scripts first: the game trusts its data there.
#include "../FuzzInput.h"
#include "foundation/KaTimer.h"
#include "script/KaLuaContext.h"
#include "script/KaLuaScript.h"

#include <cstdlib>

namespace {

uint64_t hurriedClock()
{
    static uint64_t now = 0;
    now += 1000000;
    return now;
}

const char kWithoutTheOutside[] =
    "os = {clock = os.clock, date = os.date, time = os.time, difftime = os.difftime}\n"
    "io, package, require, module, dofile, loadfile = nil\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaTimer::setClockSource(&hurriedClock);
    KaLuaContext context;
    context.create();
    lua_State* L = context.state();
    if (!L || luaL_dostring(L, kWithoutTheOutside) != 0)
        std::abort();
    const int top = lua_gettop(L);

    const FuzzInputFile file(data, size, "lua");
    KaLuaScript script;
    script.setContext(&context);
    script.load(file.path());
    script.run();
    script.Execute("OnWarpEnter");
    script.Execute("OnWarpObjectHit", KaVariant("3D\\Warp_0001"));
    if (lua_gettop(L) != top)
        std::abort();
    context.release(); // the last holder: "Unload" runs, then the state closes
    return 0;
}
