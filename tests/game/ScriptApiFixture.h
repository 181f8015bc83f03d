#pragma once

#include "FreshApplication.h"
#include "foundation/KaDeferredDeletion.h"
#include "game/Application.h"
#include "game/GameScript.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace gametest {

// The running game's Lua state, opened fresh with the script API registered as a game start
// does, for tests that call the script functions from Lua chunks. The application is the test's
// own (test::FreshApplication) and goes after the test.
class ScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().context().create();
        registerScriptApi(game().context());
        L = game().context().state();
        ASSERT_NE(L, nullptr);
    }

    void TearDown() override { test::FreshApplication::end(); }

    static Application& application() { return *Application::instance(); }
    static GameWarp& game() { return application().game(); }

    // Runs the chunk in the game's state under protection: the error message, or "" when it
    // ran through.
    std::string run(const std::string& chunk)
    {
        std::string error;
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            error = message ? message : "(not a text)";
            lua_pop(L, 1);
        }
        EXPECT_EQ(lua_gettop(L), 0) << chunk;
        return error;
    }

    // What running the chunk wrote to the log; a Lua error fails the test.
    std::string logOf(const std::string& chunk)
    {
        std::string error;
        std::string text;
        {
            test::LogCapture log;
            error = run(chunk);
            text = log.text();
        }
        EXPECT_EQ(error, "") << chunk;
        return text;
    }

    // The global as Lua sees it: "true", "false", "nil", or the text of a string or number.
    std::string global(const char* name)
    {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        std::string value;
        if (lua_isboolean(L, -1))
            value = lua_toboolean(L, -1) ? "true" : "false";
        else if (lua_isnil(L, -1))
            value = "nil";
        else if (const char* text = lua_tostring(L, -1))
            value = text;
        lua_pop(L, 1);
        return value;
    }

    test::FreshApplication freshApplication;
    lua_State* L = nullptr;
};

} // namespace gametest
