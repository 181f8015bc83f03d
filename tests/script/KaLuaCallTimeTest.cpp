#include "script/KaLuaGUI.h"
#include "script/KaLuaScript.h"
#include "script/ScriptTestSupport.h"
#include "foundation/KaDeferredDeletion.h"
#include "support/FakeClock.h"
#include "support/ScriptErrorWatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kStopped = "still running after 5 seconds: stopped";

test::FakeClock* runningClock = nullptr;

// Wait(milliseconds): a C function that takes that long, by the fake clock.
int waitFunction(lua_State* L)
{
    runningClock->advanceMilliseconds(uint64_t(luaL_checkinteger(L, 1)));
    return 0;
}

// Scripts run with a clock that moves 100 ms at every look, so a call that never ends reaches
// the limit after a few dozen looks, in no real time.
class KaLuaCallTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        runningClock = &clock;
        clock.advanceOnEveryReading(100 * 1000);
        context.create();
        script.setContext(&context);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previousFolder);
        deleteDeferredObjects();
        runningClock = nullptr;
    }

    // Loads and runs text written to the relative path name.
    void runFile(const std::string& name, const std::string& text)
    {
        dir.write(name, text);
        script.load(name.c_str());
        script.run();
    }

    std::filesystem::path previousFolder;
    test::TempDir dir;
    test::FakeClock clock;
    test::ScriptErrorWatch errors;
    KaLuaContext context;
    KaLuaScript script;
};

TEST_F(KaLuaCallTimeTest, EveryWayIntoLuaStopsACallThatNeverEndsAndPlayGoesOn)
{
    KaLuaGUI gui;
    struct Path {
        const char* name;
        std::function<void()> call;
        const char* where; // the chunk and line the error names
    };
    const Path paths[] = {
        {"file run", [&] { runFile("loop.lua", "x = 1\nwhile true do end\n"); }, "[string \"loop.lua\"]:2:"},
        {"event function",
         [&] {
             runFile("events.lua", "function OnWarpEnter()\n  while true do end\nend\n");
             script.Execute("OnWarpEnter");
         },
         "[string \"events.lua\"]:2:"},
        {"event function that catches every error",
         [&] {
             runFile("stubborn.lua", "function Stubborn()\n"
                                     "  while true do pcall(function() while true do end end) end\n"
                                     "end\n");
             script.Execute("Stubborn", KaVariant(int32_t(1)));
         },
         "[string \"stubborn.lua\"]:2:"},
        {"GUI file",
         [&] {
             dir.write("gui.lua", "KaLayout{ name = 'early' }\nwhile true do end\n");
             gui.load(KaPath("gui.lua"));
             EXPECT_EQ(gui.layout("early"), nullptr) << "a stopped GUI file leaves the GUI empty";
         },
         "[string \"gui.lua\"]:2:"},
        {"Unload while the state closes",
         [&] {
             runFile("unload.lua", "function Unload()\n  while true do end\nend\n");
             context.close();
             context.create();
         },
         "[string \"unload.lua\"]:2:"},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const std::string logged = test::logOf(path.call);
        const std::string error = std::string(path.where) + " " + kStopped;
        EXPECT_EQ(errors.take(), std::vector<std::string>{error});
        EXPECT_NE(logged.find("Lua: " + error + "\n"), std::string::npos) << logged;

        runFile("quick.lua", "function Quick() done = true end");
        script.Execute("Quick");
        EXPECT_EQ(test::evalLua(context, "done"), "true");
        test::runLua(context, "done = nil");
    }
}

TEST_F(KaLuaCallTimeTest, ScriptsCannotTakeTheHookAway)
{
    const std::string refused = "debug.sethook is not available to scripts: the hook keeps the time limit of calls";
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"unhook.lua", "debug.sethook()\nwhile true do end\n", "[string \"unhook.lua\"]:1: "},
        // A coroutine has a hook of its own, set from the state's when it is created.
        {"unhook-coroutine.lua",
         "local co = coroutine.create(function()\n  debug.sethook(nil)\n  while true do end\nend)\n"
         "local ok, message = coroutine.resume(co)\nerror(message, 0)\n",
         "[string \"unhook-coroutine.lua\"]:2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFile(c.name, c.text);
        EXPECT_EQ(errors.take(), std::vector<std::string>{c.error + refused});
    }
    // The hook is still there: a loop is stopped as before.
    runFile("loop.lua", "while true do end\n");
    EXPECT_EQ(errors.take(), std::vector<std::string>{"[string \"loop.lua\"]:1: " + kStopped});
    EXPECT_EQ(test::evalLua(context, "type(debug.traceback)"), "function"); // the rest of the library stays
}

// Lua runs finalizers with hooks off, so a looping finalizer would hang the game for good (each
// script below does, given the means). Scripts get no way to write one; the rest works as before.
TEST_F(KaLuaCallTimeTest, ScriptsCannotWriteAFinalizerTheTimeLimitWouldNotStop)
{
    const std::string loop = "function() while true do end end";
    const std::string metatableRefused =
        "the metatable of a userdata is not available to scripts: finalizers escape the time limit of calls";
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"proxy.lua", "local p = newproxy(true)\ngetmetatable(p).__gc = " + loop + "\n",
         "[string \"proxy.lua\"]:1: attempt to call global 'newproxy' (a nil value)"},
        {"file.lua", "getmetatable(io.stdout).__gc = " + loop + "\n",
         "[string \"file.lua\"]:1: attempt to index a boolean value"},
        {"registry.lua", "debug.getregistry()[\"FILE*\"].__gc = " + loop + "\n",
         "[string \"registry.lua\"]:1: debug.getregistry is not available to scripts: "
         "finalizers escape the time limit of calls"},
        {"debug-get.lua", "debug.getmetatable(io.stdout).__gc = " + loop + "\n",
         "[string \"debug-get.lua\"]:1: " + metatableRefused},
        {"debug-set.lua", "debug.setmetatable(io.tmpfile(), {__gc = " + loop + "})\n",
         "[string \"debug-set.lua\"]:1: " + metatableRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runFile(c.name, c.text + "collectgarbage()\n");
        EXPECT_EQ(errors.take(), std::vector<std::string>{c.error});
    }

    runFile("allowed.lua",
            "local f = io.tmpfile()\nf:write('tide')\nf:seek('set')\nread = f:read('*a')\nf:close()\n"
            "local t = {}\ndebug.setmetatable(t, {__index = function() return 7 end})\n"
            "seven = t.x\nstringIndex = debug.getmetatable('').__index == string\n");
    EXPECT_TRUE(errors.take().empty());
    EXPECT_EQ(test::evalLua(context, "read"), "tide");
    EXPECT_EQ(test::evalLua(context, "seven"), "7");
    EXPECT_EQ(test::evalLua(context, "stringIndex"), "true");
    context.create(); // closing the state runs the finalizers that are left
}

TEST_F(KaLuaCallTimeTest, TimeCountsFromTheStartOfEachCall)
{
    context.registerFunction("Wait", waitFunction);
    runFile("slow.lua", "function Slow(ms)\n  Wait(ms)\n  for i = 1, 30000 do end\n  finished = true\nend\n");
    // Calls of a second each, fifty of them: more than the limit in all, but each one alone
    // is short.
    for (int i = 0; i < 50; ++i)
        script.Execute("Slow", KaVariant(int32_t(1000)));
    EXPECT_EQ(test::evalLua(context, "finished"), "true");
    EXPECT_TRUE(errors.take().empty());

    // Time spent outside Lua during the call counts.
    test::runLua(context, "finished = nil");
    script.Execute("Slow", KaVariant(int32_t(6000)));
    EXPECT_EQ(test::evalLua(context, "finished"), "nil");
    EXPECT_EQ(errors.take(), std::vector<std::string>{"[string \"slow.lua\"]:3: " + kStopped});
}

} // namespace
