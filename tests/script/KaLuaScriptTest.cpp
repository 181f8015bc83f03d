/*
 * Tests how KaLuaScript reads a script file into memory, runs it in the Lua state of a
 * KaLuaContext, and calls its global functions through Execute with up to three KaVariant
 * arguments. The fixture moves the working folder into a temporary directory so that scripts are
 * named by relative paths, then creates the context and binds the script to it. Load comes before
 * run, and run before Execute, so that the functions exist. Lua errors are logged with a "Lua: "
 * prefix and collected by ScriptErrorWatch, whose take() the tests count, and many tests also
 * compare exact log text and the stack height. Other cases cover the preference for a ".bin"
 * sibling, files that are folders or FIFOs (including ones reached through dofile, loadfile and
 * the sample data's scripts), and nested calls.
 */
#include "script/KaLuaScript.h"
#include "script/ScriptTestSupport.h"
#include "support/FifoWatch.h"
#include "support/SampleData.h"
#include "support/ScriptErrorWatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// This is the lua_Writer callback for lua_dump: each block of bytecode is appended to the
// std::string passed as out, and returning 0 tells Lua the write succeeded, so dumping goes on.
int luaWriter(lua_State*, const void* data, size_t size, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// A precompiled chunk of source, as this platform's luac would write it.
std::string compileChunk(const char* source)
{
    // A separate state compiles the source and is closed at once. If compiling fails nothing is
    // dumped and the result is empty. The header matches the running Lua build.
    lua_State* L = luaL_newstate();
    std::string bytes;
    if (luaL_loadstring(L, source) == 0)
        lua_dump(L, luaWriter, &bytes);
    lua_close(L);
    return bytes;
}

// A function that records how it was called: the count of calls, the number of arguments,
// and the type and value of each argument.
const char* kRecorder = "calls = 0\n"
                        "function Record(...)\n"
                        "  calls = calls + 1\n"
                        "  n = select('#', ...)\n"
                        "  local a = {...}\n"
                        "  for i = 1, 3 do _G['t' .. i] = type(a[i]) _G['v' .. i] = a[i] end\n"
                        "end\n";

class KaLuaScriptTest : public testing::Test {
protected:
    // Scripts are named by paths relative to the temporary folder, as the game names them
    // relative to its data folder.
    void SetUp() override
    {
        // The previous folder is kept so that TearDown can return to it; otherwise the process
        // would stay in the temporary folder after the test.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        context.create();
        script.setContext(&context);
    }
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    // Writes text to the relative path name and returns the name.
    std::string write(const std::string& name, const std::string& text)
    {
        dir.write(name, text);
        return name;
    }

    // Loads and runs text written to name.
    void runFile(const std::string& name, const std::string& text)
    {
        // write returns the relative name, so it can be passed straight to load, which takes a C
        // string.
        script.load(write(name, text).c_str());
        script.run();
    }

    std::filesystem::path previousFolder;

    // Members are destroyed in reverse order, so script and context go before dir, and TearDown
    // has already left the folder by then.
    test::TempDir dir;
    test::ScriptErrorWatch errors;
    KaLuaContext context;
    KaLuaScript script;
};

TEST_F(KaLuaScriptTest, NewScriptIsEmpty)
{
    KaLuaScript fresh;
    // A default-constructed script has an empty path, no source, no length, no context, and is not
    // marked executed.
    EXPECT_STREQ(fresh.path().c_str(), "");
    EXPECT_FALSE(fresh.hasSource());
    EXPECT_EQ(fresh.length(), 0u);
    EXPECT_EQ(fresh.context(), nullptr);
    EXPECT_FALSE(fresh.executed());
}

TEST_F(KaLuaScriptTest, LoadReadsTheWholeFileAndRunDefinesItsGlobals)
{
    const std::string text = "x = 41 + 1\nfunction F() return 1 end\n";
    // Loading before the file exists still records the path but leaves no source; the load after
    // writing reads every byte of the file.
    script.load("Scripts/a.lua");
    EXPECT_STREQ(script.path().c_str(), "Scripts/a.lua");
    EXPECT_FALSE(script.hasSource());
    write("Scripts/a.lua", text);
    script.load("Scripts/a.lua");
    EXPECT_EQ(script.length(), text.size());
    EXPECT_EQ(std::string(script.source()), text);
    EXPECT_FALSE(script.executed());

    script.run();
    EXPECT_TRUE(script.executed());
    EXPECT_EQ(test::evalLua(context, "x"), "42");
    EXPECT_EQ(test::evalLua(context, "type(F)"), "function");

    // unload drops the source and the executed flag but keeps the path.
    script.unload();
    EXPECT_FALSE(script.hasSource());
    EXPECT_FALSE(script.executed());
    EXPECT_STREQ(script.path().c_str(), "Scripts/a.lua");
}

TEST_F(KaLuaScriptTest, ScriptsOfOneContextShareTheirGlobals)
{
    // Both scripts run in one context, so the global set by the first is visible to the second.
    runFile("first.lua", "shared = 'from first'");
    KaLuaScript second;
    second.setContext(&context);
    second.load(write("second.lua", "copy = shared .. ' and second'").c_str());
    second.run();
    EXPECT_EQ(test::evalLua(context, "copy"), "from first and second");
}

TEST_F(KaLuaScriptTest, BinSiblingIsPreferredAndNamesTheChunk)
{
    write("Scripts/a.lua", "which = 'source'");
    std::string bin = write("Scripts/a.bin", compileChunk("which = 'compiled'"));
    // A file with the same stem and a ".bin" extension is loaded in place of the named one, and
    // path() then reports the .bin name.
    script.load("Scripts/a.lua");
    EXPECT_STREQ(script.path().c_str(), bin.c_str());
    script.run();
    EXPECT_EQ(test::evalLua(context, "which"), "compiled");

    // A sibling holding source text is run as well.
    write("Scripts/b.bin", "which = 'bin text'");
    script.load("Scripts/b.lua");
    script.run();
    EXPECT_EQ(test::evalLua(context, "which"), "bin text");
}

TEST_F(KaLuaScriptTest, PathWithoutExtensionTriesTheBinSiblingFirst)
{
    // With no extension, the sibling is the name with ".bin" appended, and it still wins over the
    // plain file.
    write("noext", "which = 'plain'");
    write("noext.bin", "which = 'sibling'");
    script.load("noext");
    EXPECT_STREQ(script.path().c_str(), "noext.bin");
    script.run();
    EXPECT_EQ(test::evalLua(context, "which"), "sibling");
}

TEST_F(KaLuaScriptTest, BinSiblingFromAnotherBuildIsLogged)
{
    write("c.lua", "which = 'source'");
    std::string chunk = compileChunk("which = 'compiled'");
    ASSERT_GT(chunk.size(), 12u);
    chunk[8] = 4; // the size of size_t of a 32-bit build
    write("c.bin", chunk);
    // runFile writes c.lua again, but load picks the damaged c.bin. Lua refuses its header, one
    // error is recorded, and run still marks the script executed.
    std::string text = test::logOf([&] { runFile("c.lua", "which = 'source'"); });
    EXPECT_NE(text.find("Lua: "), std::string::npos);
    EXPECT_NE(text.find("bad header in precompiled chunk"), std::string::npos);
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_TRUE(script.executed());
}

TEST_F(KaLuaScriptTest, MissingFileLeavesNoSourceAndRunDoesNothing)
{
    // A missing file logs the file layer's French line, matched exactly. run on no source then
    // only sets executed and leaves the stack empty.
    EXPECT_EQ(test::logOf([&] { script.load("missing.lua"); }),
              "[KaFile::Open_2] Le fichier missing.lua n'existe pas.\n");
    EXPECT_FALSE(script.hasSource());
    script.run();
    EXPECT_TRUE(script.executed());
    EXPECT_EQ(lua_gettop(context.state()), 0);
}

// A folder is no script: it is refused with the file layer's line, and a folder named like the
// "bin" sibling is passed over.
TEST_F(KaLuaScriptTest, FoldersAreNotRead)
{
    // A folder is created under a script's name; load must refuse it and log both the file layer's
    // line and the missing-file line.
    std::filesystem::create_directories("folder.lua");
    EXPECT_EQ(test::logOf([&] { script.load("folder.lua"); }),
              "[KaFile] folder.lua cannot be opened: it is a folder; it is taken as unreadable.\n"
              "[KaFile::Open_2] Le fichier folder.lua n'existe pas.\n");
    EXPECT_FALSE(script.hasSource());

    // s.bin is a folder, so the sibling lookup passes over it and loads s.lua.
    std::filesystem::create_directories("s.bin");
    write("s.lua", "which = 'source'");
    script.load("s.lua");
    EXPECT_STREQ(script.path().c_str(), "s.lua");
    script.run();
    EXPECT_EQ(test::evalLua(context, "which"), "source");
}

// The files scripts load themselves with dofile and loadfile are read as every script file: what
// they return comes back, a missing or damaged one is an error the script can catch, and one that
// is no regular file (a FIFO, which would hold its open for ever) is refused with the file layer's
// line, never opened. A name is required: without one Lua's own functions read standard input.
TEST_F(KaLuaScriptTest, FilesTheScriptsLoadAreReadAsScriptFilesAndAFifoIsNeverOpened)
{
    // lib.lua returns three values. Its n is the first vararg: nil under dofile, and 'given' when
    // the loadfile result is called with it.
    write("lib.lua", "local n = ... return 1, 'two', n");
    write("bad.lua", "x = \n\n= 1");
    // FifoWatch puts a FIFO at pipe.lua and its opened() tells whether anything opened it.
    test::FifoWatch fifo(dir.file("pipe.lua"));
    std::string logged = test::logOf([&] {
        runFile("caller.lua", "a, b, n = dofile('lib.lua')\n"
                              "local f = loadfile('lib.lua')\n"
                              "c, d = select(2, f('given'))\n"
                              "noFile, noFileWhy = loadfile('none.lua')\n"
                              "badFile, badFileWhy = loadfile('bad.lua')\n"
                              "fifoFile, fifoWhy = loadfile('pipe.lua')\n"
                              "fifoRan, fifoRunWhy = pcall(dofile, 'pipe.lua')\n"
                              "unnamedRan, unnamedWhy = pcall(dofile)\n"
                              "unnamedFile = pcall(loadfile)\n");
    });
    EXPECT_FALSE(fifo.opened());
    const struct {
        const char* expression;
        const char* value;
    } kValues[] = {
        {"a", "1"}, {"b", "two"}, {"n", "nil"}, {"c", "two"}, {"d", "given"},
        {"noFile", "nil"}, {"noFileWhy", "cannot open none.lua"},
        {"badFile", "nil"}, {"badFileWhy", "bad.lua:3: unexpected symbol near '='"},
        {"fifoFile", "nil"}, {"fifoWhy", "cannot open pipe.lua"},
        {"fifoRan", "false"}, {"fifoRunWhy", "cannot open pipe.lua"},
        {"unnamedRan", "false"}, {"unnamedFile", "false"},
    };
    for (const auto& value : kValues)
        EXPECT_EQ(test::evalLua(context, value.expression), value.value) << value.expression;
    EXPECT_NE(test::evalLua(context, "unnamedWhy").find("string expected"), std::string::npos);
    EXPECT_NE(logged.find("[KaFile] pipe.lua cannot be opened: it is a FIFO; it is taken as unreadable.\n"),
              std::string::npos)
        << logged;
    // The second search starts just past the first match, so npos proves the FIFO line is logged
    // once, although both loadfile and dofile asked for pipe.lua.
    EXPECT_EQ(logged.find("[KaFile] pipe.lua", logged.find("[KaFile] pipe.lua") + 1), std::string::npos)
        << "said once: " << logged;
}

// The sample's scripts load shared files of their own: a FIFO in place of one of them, in a copy of
// the data folder, stops the script that loads it with an error, after the file layer's line, and
// is never waited on (the game froze there on the title and on Continue).
TEST_F(KaLuaScriptTest, AFifoInPlaceOfAFileTheSamplesScriptsLoadIsNeverWaitedOn)
{
    struct Case {
        const char* loader;
        const char* loaded;
    };
    // Each case pairs a script of the sample data with a shared file that script loads.
    const Case kCases[] = {
        {"GUI/en/MainMenu.lua", "GUI/Common/MainMenu.lua"},
        {"DocumentsBrowser/DocumentsBrowser.lua", "GUI/Common/Place.lua"},
        {"Recipies/Recipies.lua", "Scripts/Story.lua"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.loader);
        ASSERT_TRUE(test::copySample(dir, c.loader));
        ASSERT_TRUE(test::copySample(dir, c.loaded));
        // The copied shared file is removed so that the FIFO can take its path.
        std::filesystem::remove(c.loaded);
        {
            test::FifoWatch fifo(dir.file(c.loaded));
            const std::string logged = test::logOf([&] {
                script.load(c.loader);
                script.run();
            });
            EXPECT_FALSE(fifo.opened());
            const std::string refused =
                "[KaFile] " + std::string(c.loaded) + " cannot be opened: it is a FIFO; it is taken as unreadable.\n";
            EXPECT_NE(logged.find(refused), std::string::npos) << logged;
            // Exactly one error is recorded, because the loader stops at the refused file.
            const std::vector<std::string> stopped = errors.take();
            ASSERT_EQ(stopped.size(), 1u) << logged;
            EXPECT_NE(stopped[0].find("cannot open " + std::string(c.loaded)), std::string::npos) << stopped[0];
        }
        // Clears the path after the watch's block has ended; std::filesystem::remove returns false
        // without throwing if nothing is there.
        std::filesystem::remove(c.loaded);
    }
}

TEST_F(KaLuaScriptTest, LoadingAgainReplacesTheSourceAndClearsExecuted)
{
    runFile("a.lua", "v = 1");
    ASSERT_TRUE(script.executed());
    script.load(write("b.lua", "v = 2").c_str());
    EXPECT_FALSE(script.executed());
    // The length is that of the new file, "v = 2", which is 5 bytes.
    EXPECT_EQ(script.length(), 5u);
    script.run();
    EXPECT_EQ(test::evalLua(context, "v"), "2");
}

TEST_F(KaLuaScriptTest, SourceWithNulBytesIsReadWhole)
{
    // The explicit length 33 is the 32 characters written plus the literal's terminating NUL. The
    // file therefore holds one NUL after the comment and one at its end, while "\\0" inside the
    // quotes is a Lua escape, not a byte.
    std::string text("s = 'a\\0b' -- \0 after a comment\n", 33);
    script.load(write("nul.lua", text).c_str());
    EXPECT_EQ(script.length(), text.size());
    EXPECT_EQ(std::string(script.source(), script.length()), text);
}

TEST_F(KaLuaScriptTest, SyntaxErrorIsLoggedAndLeavesTheStateAlone)
{
    std::string text = test::logOf([&] { runFile("bad.lua", "before = 1\nthis is not lua\n"); });
    EXPECT_EQ(text.rfind("Lua: [string \"bad.lua\"]:2:", 0), 0u) << text;
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_TRUE(script.executed());
    // The chunk failed to compile, so none of it ran and before stays nil, even though executed is
    // set.
    EXPECT_EQ(test::evalLua(context, "before"), "nil");
}

TEST_F(KaLuaScriptTest, RunErrorIsLoggedAndKeepsTheDefinitionsMadeBeforeIt)
{
    const char* text = "before = 1\nerror('stopped here')\nafter = 1\n";
    EXPECT_EQ(test::logOf([&] { runFile("boom.lua", text); }),
              "Lua: [string \"boom.lua\"]:2: stopped here\n");
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_EQ(test::evalLua(context, "before"), "1");
    EXPECT_EQ(test::evalLua(context, "after"), "nil");
}

TEST_F(KaLuaScriptTest, ExecutePassesEachKindOfArgument)
{
    runFile("record.lua", kRecorder);
    struct Case {
        KaVariant argument;
        const char* type;
        const char* value;
    };
    // Each KaVariant kind becomes one Lua type: bools become booleans, int32, float and double
    // become numbers, and KaString becomes a string. 1.5f is exact in float, so it prints as 1.5.
    const Case cases[] = {
        {KaVariant(true), "boolean", "true"},
        {KaVariant(false), "boolean", "false"},
        {KaVariant(int32_t(-7)), "number", "-7"},
        {KaVariant(1.5f), "number", "1.5"},
        {KaVariant(0.1), "number", "0.1"},
        {KaVariant(KaString("a <b> & \"c\"")), "string", "a <b> & \"c\""},
        {KaVariant(KaString("")), "string", ""},
    };
    for (const Case& c : cases) {
        script.Execute("Record", c.argument);
        EXPECT_EQ(test::evalLua(context, "n"), "1") << c.value;
        EXPECT_EQ(test::evalLua(context, "t1"), c.type) << c.value;
        EXPECT_EQ(test::evalLua(context, "v1"), c.value) << c.value;
    }
}

TEST_F(KaLuaScriptTest, ExecutePassesZeroToThreeArgumentsInOrder)
{
    runFile("record.lua", kRecorder);
    KaVariant a(int32_t(1)), b(KaString("two")), c(true);

    script.Execute("Record");
    // Each call overwrites n, t1 to t3 and v1 to v3, and an absent argument leaves type "nil".
    // With no argument, n .. t1 is "0nil"; with a, n .. v1 .. t2 is "11nil".
    EXPECT_EQ(test::evalLua(context, "n .. t1"), "0nil");
    script.Execute("Record", a);
    EXPECT_EQ(test::evalLua(context, "n .. v1 .. t2"), "11nil");
    script.Execute("Record", a, b);
    EXPECT_EQ(test::evalLua(context, "n .. v1 .. v2 .. t3"), "21twonil");
    script.Execute("Record", a, b, c);
    EXPECT_EQ(test::evalLua(context, "n .. v1 .. v2 .. tostring(v3)"), "31twotrue");
    // calls counts all four Execute calls, including the one without arguments.
    EXPECT_EQ(test::evalLua(context, "calls"), "4");
}

TEST_F(KaLuaScriptTest, StringArgumentStopsAtItsFirstNul)
{
    runFile("record.lua", kRecorder);
    // The KaString holds 5 bytes with a NUL at index 2, but only "ab" reaches Lua, so #v1 is 2.
    script.Execute("Record", KaVariant(KaString("ab\0cd", 5)));
    EXPECT_EQ(test::evalLua(context, "#v1 .. v1"), "2ab");
}

TEST_F(KaLuaScriptTest, EmptyArgumentCallsNothingAndIsLogged)
{
    runFile("record.lua", kRecorder);
    // KaVariant() has type 0, which Execute refuses. The whole call is dropped, not just that
    // argument, so calls stays 0, and the message gives the 1-based argument position.
    EXPECT_EQ(test::logOf([&] { script.Execute("Record", KaVariant(int32_t(1)), KaVariant()); }),
              "[KaLuaScript::Execute] Argument 2 de la fonction \"Record\" : type 0 non supporte.\n");
    EXPECT_EQ(test::evalLua(context, "calls"), "0");
}

TEST_F(KaLuaScriptTest, NameThatIsNotAFunctionIsLogged)
{
    runFile("values.lua", "number = 3 text = 'x'");
    lua_State* L = context.state();
    int top = lua_gettop(L);
    // A number, a string and an absent global are each refused with the same line, and the stack
    // returns to its earlier height.
    for (const char* name : {"number", "text", "Missing"}) {
        EXPECT_EQ(test::logOf([&] { script.Execute(name, KaVariant(true)); }),
                  std::string("[KaLuaScript::Execute] La fonction : \"") + name + "\" n'existe pas.\n");
        EXPECT_EQ(lua_gettop(L), top);
    }
}

TEST_F(KaLuaScriptTest, RuntimeErrorInAFunctionIsLoggedAndPlayGoesOn)
{
    runFile("events.lua", "function OnWarpEnter(x) local t = nil return t.field end\n"
                          "function After() ok = true end\n");
    std::string text = test::logOf([&] {
        script.Execute("OnWarpEnter", KaVariant(int32_t(1)));
        script.Execute("After");
    });
    // The error in OnWarpEnter is logged with chunk name and line, and the next Execute still runs
    // After.
    EXPECT_EQ(text, "Lua: [string \"events.lua\"]:1: attempt to index local 't' (a nil value)\n");
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_EQ(test::evalLua(context, "ok"), "true");
}

// Scripts may give the global table metamethods (a strict mode that refuses unknown names, or
// globals found elsewhere): looking the function up may then raise an error, which is logged,
// and a function the metamethod finds is called.
TEST_F(KaLuaScriptTest, GlobalsWithMetamethodsAreLookedUpUnderProtection)
{
    runFile("strict.lua", "found = { Unload = function() end }\n"
                          "function found.Lent(x) lent = x end\n"
                          "setmetatable(_G, { __index = function(t, k)\n"
                          "  if found[k] then return found[k] end\n"
                          "  error('unknown global ' .. k)\n"
                          "end })\n");
    lua_State* L = context.state();
    const int top = lua_gettop(L);
    // Lent is not in _G but __index finds it, so it is called with 7 and logs nothing; rawget
    // reads lent from the table without the metamethod.
    EXPECT_EQ(test::logOf([&] { script.Execute("Lent", KaVariant(int32_t(7))); }), "");
    EXPECT_EQ(test::evalLua(context, "rawget(_G, 'lent')"), "7");
    EXPECT_EQ(test::logOf([&] { script.Execute("OnWarpLeave"); }),
              "Lua: [string \"strict.lua\"]:5: unknown global OnWarpLeave\n");
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_EQ(lua_gettop(L), top);
}

// callInner receives only the lua_State, so the test stores the script here before any script can
// call CallInner.
KaLuaScript* nestedScript = nullptr;

int callInner(lua_State*)
{
    // This runs Inner in the same state while Outer's call is still in progress.
    nestedScript->Execute("Inner");
    return 0;
}

// A script function calls into the program, which calls back into the script: an error in the
// inner call is caught there and the outer function goes on.
TEST_F(KaLuaScriptTest, NestedCallErrorStaysInTheInnerCall)
{
    nestedScript = &script;
    context.registerFunction("CallInner", callInner);
    runFile("nested.lua", "function Inner() error('inner failed') end\n"
                          "function Outer() CallInner() reached = true end\n");
    // Only the inner failure is logged, and Outer goes on past CallInner to set reached.
    EXPECT_EQ(test::logOf([&] { script.Execute("Outer"); }),
              "Lua: [string \"nested.lua\"]:1: inner failed\n");
    EXPECT_EQ(errors.take().size(), 1u);
    EXPECT_EQ(test::evalLua(context, "reached"), "true");
}

TEST_F(KaLuaScriptTest, WithoutContextOrStateNothingRunsAndItIsLogged)
{
    KaLuaScript unbound;
    unbound.load(write("u.lua", "x = 1").c_str());
    // create() is never called on closed, so the script bound to it has no state.
    KaLuaContext closed;
    std::string text = test::logOf([&] {
        unbound.run();
        unbound.setContext(&closed);
        unbound.Execute("F");
    });
    EXPECT_TRUE(unbound.executed());
    // Both lines are matched word for word, and run still marks the script executed.
    EXPECT_EQ(text, "[KaLuaScript::run] Aucun etat Lua pour u.lua.\n"
                    "[KaLuaScript::Execute] Aucun etat Lua pour la fonction \"F\".\n");
}

// Every path through run and Execute, failing or not, leaves the stack height unchanged.
TEST_F(KaLuaScriptTest, StackStaysBalancedOverThousandsOfCalls)
{
    // Ok returns four values and the chunk returns three, and none of them may stay on the stack;
    // Fail raises a table instead of a string.
    std::string good = write("good.lua", "function Ok(a, b, c) return a, b, c, 4 end\n"
                                             "function Fail() error({}) end\n"
                                             "notFunction = 1\nreturn 1, 2, 3\n");
    std::string bad = write("syntax.lua", "if then");
    lua_State* L = context.state();
    int top = lua_gettop(L);
    // The loop ends at the first iteration that leaves the stack at another height, and that index
    // is kept for the check.
    int firstUnbalanced = -1;
    std::string text = test::logOf([&] {
        for (int i = 0; i < 2000 && firstUnbalanced < 0; ++i) {
            // Odd iterations load syntax.lua, which fails to compile, so the Execute calls then
            // use the functions the previous good load defined.
            script.load((i % 2 ? bad : good).c_str());
            script.run();
            script.Execute("Ok", KaVariant(i), KaVariant(KaString("s")), KaVariant(1.5));
            script.Execute("Fail");
            script.Execute("Missing");
            script.Execute("notFunction");
            script.Execute("Ok", KaVariant(1), KaVariant(), KaVariant(2));
            if (lua_gettop(L) != top)
                firstUnbalanced = i;
        }
    });
    EXPECT_EQ(firstUnbalanced, -1);
    EXPECT_NE(text.find("Lua: (error object is not a string)\n"), std::string::npos);
    // 3000 is the 2000 Fail calls plus the 1000 syntax errors of the odd iterations. The missing
    // function, the non-function and the empty argument are logged but not recorded as errors.
    EXPECT_EQ(errors.take().size(), 3000u); // every Fail call and every syntax error
}

} // namespace
