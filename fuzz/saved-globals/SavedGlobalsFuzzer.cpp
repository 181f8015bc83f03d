// Restores script globals from arbitrary save-file text into a state that holds functions and
// tables, then saves them again: nothing may crash, and the stack stays balanced.
#include "script/KaLuaContext.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int apiFunction(lua_State*)
{
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error())
        return 0;

    KaLuaContext context;
    context.create();
    context.registerFunction("ChangeWarp", apiFunction);
    context.setGlobal("warpName", "3D/cs/Warp_0058.wp");
    lua_State* L = context.state();
    int top = lua_gettop(L);
    context.loadGlobals(&document);
    lua_getfield(L, LUA_GLOBALSINDEX, "ChangeWarp");
    if (lua_tocfunction(L, -1) != apiFunction)
        std::abort();
    lua_pop(L, 1);

    TiXmlDocument saved;
    context.saveGlobals(&saved);
    if (lua_gettop(L) != top)
        std::abort();
    return 0;
}
