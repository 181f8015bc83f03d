/*
 * Tests KaLuaContext, a handle whose copies share one reference-counted Lua state. create opens
 * the state with the standard libraries, and close or the last release runs the script's global
 * Unload before the state goes. The C function Mark counts its calls in marks, which SetUp resets,
 * so a test can see how often Unload ran. The tests also cover typed global access, the registry
 * pointer, and openers run under protection. Errors are checked through ScriptErrorWatch, where
 * each failure is logged and counted instead of ending the program.
 */
#include "script/KaLuaContext.h"
#include "foundation/KaDeferredDeletion.h"
#include "script/ScriptTestSupport.h"
#include "support/ScriptErrorWatch.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Shared by every test in this file, so each test's count begins at SetUp's reset.
int marks = 0;

int markFunction(lua_State*)
{
    ++marks;
    return 0;
}

// Registers the "Mark" function and an "Unload" that calls it.
void defineUnload(KaLuaContext& context)
{
    context.registerFunction("Mark", markFunction);
    // Unload only calls Mark, so marks equals the number of times the context ran Unload.
    test::runLua(context, "function Unload() Mark() end");
}

class KaLuaContextTest : public testing::Test {
protected:
    void SetUp() override { marks = 0; }
    // Collects every reported script error; a test that expects errors takes them, checking their
    // number.
    test::ScriptErrorWatch errors;
};

TEST_F(KaLuaContextTest, NewContextHoldsOneReferenceAndNoStateUntilCreate)
{
    KaLuaContext context;
    ASSERT_NE(context.sharedState(), nullptr);
    // A new context already owns a shared-state record with one reference, but it has no lua_State
    // until create.
    EXPECT_EQ(context.sharedState()->referenceCount(), 1u);
    EXPECT_EQ(context.state(), nullptr);

    context.create();
    ASSERT_NE(context.state(), nullptr);
    // Every standard library is open.
    EXPECT_EQ(test::evalLua(context, "type(string) .. type(table) .. type(math) .. type(io) .. "
                                     "type(os) .. type(debug) .. type(package)"),
              "tabletabletabletabletabletabletable");
}

TEST_F(KaLuaContextTest, CopiesShareOneStateAndTheLastReleaseUnloadsIt)
{
    KaLuaContext first;
    first.create();
    defineUnload(first);

    // Copy construction and assignment both join the same state, raising the count from 1 to 3.
    KaLuaContext second(first);
    KaLuaContext third;
    third = first;
    EXPECT_EQ(second.state(), first.state());
    EXPECT_EQ(third.state(), first.state());
    EXPECT_EQ(first.sharedState()->referenceCount(), 3u);

    second.setGlobal("shared", 7);
    EXPECT_EQ(test::evalLua(third, "shared"), "7");

    // Each release drops that handle's state and one reference: 3 to 2 to 1, then 0. Unload runs
    // only at the last one.
    first.release();
    EXPECT_EQ(first.state(), nullptr);
    EXPECT_EQ(third.sharedState()->referenceCount(), 2u);
    second.release();
    EXPECT_EQ(marks, 0);
    third.release();
    EXPECT_EQ(marks, 1);
}

TEST_F(KaLuaContextTest, ReleaseTwiceAndSelfAssignmentChangeNothing)
{
    KaLuaContext context;
    context.create();
    defineUnload(context);
    KaLuaContext other(context);

    // Self-assignment must leave the count at 2 and not drop the state it would then share again.
    context = context;
    EXPECT_EQ(context.sharedState()->referenceCount(), 2u);

    context.release();
    // The second release of the same handle changes nothing: the count goes only from 2 to 1, so
    // Unload does not run.
    context.release();
    EXPECT_EQ(other.sharedState()->referenceCount(), 1u);
    EXPECT_EQ(marks, 0);

    // A released context does nothing and answers with defaults.
    context.setGlobal("x", 1);
    bool flag = true;
    // A released context reports the global as absent, and the variant form gives type 0, like a
    // missing name.
    EXPECT_FALSE(context.global("x", flag));
    EXPECT_EQ(context.global("x").type(), 0);
}

TEST_F(KaLuaContextTest, AssigningReleasesTheOldState)
{
    KaLuaContext old;
    old.create();
    defineUnload(old);
    KaLuaContext fresh;
    fresh.create();

    // Assigning drops old's only reference, so its Unload runs before old joins fresh's state.
    old = fresh;
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(old.state(), fresh.state());
    EXPECT_EQ(fresh.sharedState()->referenceCount(), 2u);
}

TEST_F(KaLuaContextTest, CloseCallsUnloadOnlyWhenItIsAFunction)
{
    KaLuaContext context;
    context.create();
    defineUnload(context);
    context.close();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(context.state(), nullptr);
    // Close with no state neither calls Unload nor fails.
    context.close(); // no state: nothing
    EXPECT_EQ(marks, 1);

    context.create();
    // Unload is set to a number here, and close must still close the state without calling it.
    test::runLua(context, "Unload = 5");
    context.close();
    EXPECT_EQ(context.state(), nullptr);
}

TEST_F(KaLuaContextTest, FailingUnloadIsLoggedAndTheStateStillCloses)
{
    KaLuaContext context;
    context.create();
    test::runLua(context, "function Unload() error('unload failed') end");
    std::string text = test::logOf([&] { context.close(); });
    EXPECT_EQ(context.state(), nullptr);
    EXPECT_EQ(text.rfind("Lua: [string \"function Unload()", 0), 0u) << text;
    EXPECT_NE(text.find("]:1: unload failed\n"), std::string::npos) << text;
    EXPECT_EQ(errors.take().size(), 1u);
}

TEST_F(KaLuaContextTest, CreateOverAnOpenStateClosesItFirst)
{
    KaLuaContext context;
    context.create();
    defineUnload(context);
    context.setGlobal("old", true);
    // Creating over an open state closes it first: Unload runs and globals set before are gone.
    context.create();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(test::evalLua(context, "old"), "nil");
}

// Gives the registered C function a way to reach the context that owns the state it runs in.
KaLuaContext* closingContext = nullptr;

int closeFromInside(lua_State*)
{
    closingContext->close();
    return 0;
}

// A script function that ends what owns the state (a game finished from its own script) closes
// the state inside one of its calls: the holder lets go at once, the call returns into a state
// that still lives, and the state is freed with the frame's deferred deletions.
TEST_F(KaLuaContextTest, ClosingFromInsideACallFreesTheStateAtTheEndOfTheFrame)
{
    KaLuaContext context;
    context.create();
    defineUnload(context);
    closingContext = &context;
    context.registerFunction("CloseMe", closeFromInside);
    // L is kept so the test can still read the state after the context has let go of it.
    lua_State* L = context.state();
    const unsigned queued = deferredObjectCount();
    // After CloseMe, the chunk keeps assigning and allocating in the same state, which must still
    // be alive.
    ASSERT_EQ(luaL_dostring(L, "CloseMe() after = 1 for i = 1, 100 do local t = { i } end"), 0);
    EXPECT_EQ(context.state(), nullptr);
    EXPECT_EQ(marks, 1) << "Unload ran once";
    // Closing inside a call queues the state for deferred deletion instead of freeing it at once.
    EXPECT_EQ(deferredObjectCount(), queued + 1);
    lua_getfield(L, LUA_GLOBALSINDEX, "after");
    EXPECT_EQ(lua_tointeger(L, -1), 1) << "the call went on in the living state";
    lua_pop(L, 1);
    deleteDeferredObjects();
    // Freeing the queued state does not run Unload a second time.
    EXPECT_EQ(marks, 1);

    // Outside any call the state is closed at once.
    context.create();
    const unsigned before = deferredObjectCount();
    context.close();
    // Outside any call, nothing is queued, so the state is freed at once.
    EXPECT_EQ(deferredObjectCount(), before);
}

TEST_F(KaLuaContextTest, GlobalsAreSetAndReadByName)
{
    KaLuaContext context;
    context.create();
    context.setGlobal("count", -12);
    context.setGlobal("flag", true);
    context.setGlobal("name", KaString("3D/cs/Warp_0058.wp"));
    context.setGlobal("text", "plain");
    context.registerFunction("Mark", markFunction);

    EXPECT_EQ(test::evalLua(context, "type(count) .. count"), "number-12");
    EXPECT_EQ(test::evalLua(context, "type(text) .. text"), "stringplain");
    test::runLua(context, "Mark()");
    EXPECT_EQ(marks, 1);

    bool flag = false;
    EXPECT_TRUE(context.global("flag", flag));
    EXPECT_TRUE(flag);
    flag = true;
    // The bool form answers true only for a boolean. For the number count and for a missing name
    // it answers false and leaves flag as it was.
    EXPECT_FALSE(context.global("count", flag));
    EXPECT_FALSE(context.global("missing", flag));
    EXPECT_TRUE(flag);

    context.clearGlobal("flag");
    EXPECT_EQ(test::evalLua(context, "flag"), "nil");
}

TEST_F(KaLuaContextTest, GlobalAsVariantKeepsTheLuaType)
{
    KaLuaContext context;
    context.create();
    test::runLua(context, "b = false n = 2.5 s = '3' t = {} f = print");

    KaVariant b = context.global("b");
    EXPECT_EQ(b.type(), 1);
    EXPECT_FALSE(b.toBool());
    KaVariant n = context.global("n");
    EXPECT_EQ(n.type(), 7);
    EXPECT_DOUBLE_EQ(n.toDouble(), 2.5);
    KaVariant s = context.global("s");
    EXPECT_EQ(s.type(), 9); // a numeral in a string stays a string
    EXPECT_STREQ(s.toString().c_str(), "3");
    // Tables, functions and missing names all come back as type 0.
    for (const char* other : {"t", "f", "missing"})
        EXPECT_EQ(context.global(other).type(), 0) << other;
}

TEST_F(KaLuaContextTest, RegistryPointerIsALightUserdataOutsideTheGlobals)
{
    KaLuaContext context;
    context.create();
    int target = 0;
    // The pointer is stored under this registry key; scripts cannot see it as a global of that
    // name.
    context.setRegistryPointer("__KaLuaGUIThis", &target);
    lua_State* L = context.state();
    lua_getfield(L, LUA_REGISTRYINDEX, "__KaLuaGUIThis");
    EXPECT_EQ(lua_type(L, -1), LUA_TLIGHTUSERDATA);
    EXPECT_EQ(lua_touserdata(L, -1), &target);
    lua_pop(L, 1);
    EXPECT_EQ(test::evalLua(context, "__KaLuaGUIThis"), "nil");
}

int openApi(lua_State* L)
{
    lua_register(L, "ApiFunction", markFunction);
    return 0;
}

int openFailingApi(lua_State* L)
{
    return luaL_error(L, "cannot open the API");
}

TEST_F(KaLuaContextTest, OpenGameScriptRegistersThroughTheOpenerUnderProtection)
{
    KaLuaContext context;
    context.create();
    // The opener runs inside the state and registers ApiFunction as a global that scripts can
    // call.
    context.openGameScript(openApi);
    test::runLua(context, "ApiFunction()");
    EXPECT_EQ(marks, 1);

    // A failing opener is caught by the protected call and logged with the "Lua: " prefix as one
    // reported error, and the state stays open.
    EXPECT_EQ(test::logOf([&] { context.openGameScript(openFailingApi); }),
              "Lua: cannot open the API\n");
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_NE(context.state(), nullptr);
}

// A script that gives the globals table a failing metatable cannot end the program through
// the accessors: each access is a protected call, logged, with the stack as before.
TEST_F(KaLuaContextTest, FailingGlobalsMetatableIsLoggedNotFatal)
{
    KaLuaContext context;
    context.create();
    // From here on, every read and write of a global through _G raises an error.
    test::runLua(context, "setmetatable(_G, {__index = function() error('no such global') end,"
                          " __newindex = function() error('read only') end})");
    lua_State* L = context.state();
    // The stack top is recorded to check that failed accesses leave the stack as they found it.
    int top = lua_gettop(L);
    bool found = true;
    int type = -1;
    std::string text = test::logOf([&] {
        context.setGlobal("x", 1);
        bool flag = false;
        found = context.global("y", flag);
        type = context.global("y").type();
    });
    EXPECT_FALSE(found);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(lua_gettop(L), top);
    // Looking "Unload" up fails as well; the state closes all the same.
    text += test::logOf([&] { context.close(); });
    EXPECT_EQ(context.state(), nullptr);
    EXPECT_NE(text.find("read only"), std::string::npos);
    EXPECT_NE(text.find("no such global"), std::string::npos);
    // Four errors are expected: the write, the two reads of y, and the lookup of Unload while
    // closing.
    EXPECT_EQ(errors.take().size(), 4u);
}

void errorToStandardError(const char* message, void*)
{
    std::fprintf(stderr, "reported: %s\n", message);
}

// Only an error outside every protected call reaches the panic reporter, which reports it like
// any script error before Lua ends the process with status 1.
TEST_F(KaLuaContextTest, ErrorOutsideAnyProtectedCallEndsThroughThePanicReporter)
{
    KaLuaContext context;
    context.create();
    lua_State* L = context.state();
    // lua_atpanic returns the handler it replaces, so getting reportLuaPanic back shows that
    // create installed it.
    lua_CFunction installed = lua_atpanic(L, reportLuaPanic);
    EXPECT_EQ(installed, reportLuaPanic);
    // The body runs in a child process. The listener there writes to stderr, which the pattern
    // matches after the exit with status 1.
    EXPECT_EXIT(
        {
            KaLuaState::setErrorListener(errorToStandardError, nullptr);
            lua_pushstring(L, "unprotected failure");
            lua_error(L);
        },
        testing::ExitedWithCode(1), "reported: unprotected failure");
}

TEST_F(KaLuaContextTest, ErrorWatchSeesEveryReportedError)
{
    std::vector<std::string> seen;
    {
        // While the inner watch lives, reports go to it alone; once it is destroyed, the outer
        // watch receives them again.
        test::ScriptErrorWatch inner;
        KaLuaState::reportError("first");
        KaLuaState::reportError("second");
        seen = inner.take();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    // The outer watch is listening again.
    KaLuaState::reportError("third");
    EXPECT_EQ(errors.take(), std::vector<std::string>{"third"});
}

} // namespace
