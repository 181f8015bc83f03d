#pragma once

#include "script/KaLuaContext.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// Runs Lua text directly in the context's state (outside the classes under test) and fails
// the test on any error.
inline void runLua(const KaLuaContext& context, const std::string& code)
{
    lua_State* L = context.state();
    ASSERT_NE(L, nullptr);
    int top = lua_gettop(L);
    if (luaL_dostring(L, code.c_str()) != 0)
        ADD_FAILURE() << "lua: " << lua_tostring(L, -1);
    lua_settop(L, top);
}

// Evaluates a Lua expression in the context's state and returns it as Lua's tostring shows it.
inline std::string evalLua(const KaLuaContext& context, const std::string& expression)
{
    lua_State* L = context.state();
    if (!L)
        return "<no state>";
    int top = lua_gettop(L);
    std::string result = "<error>";
    if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) == 0)
        result = lua_tostring(L, -1);
    lua_settop(L, top);
    return result;
}

// What action logs on standard output. Checks go after it, so their failure reports are not
// captured with the log.
template <class Action>
std::string logOf(Action&& action)
{
    LogCapture log;
    action();
    return log.text();
}

} // namespace test
