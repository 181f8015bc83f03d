// Reads arbitrary save-file text as the game reads a save, restores the script globals from it
// into a state that holds functions and tables, then saves them again: nothing may crash, no
// text the reader lets through is parsed deeper than its bound, and the stack stays balanced.
#include "foundation/KaUserXml.h"
#include "script/KaLuaContext.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

int apiFunction(lua_State*)
{
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TiXmlDocument document;
    const bool parsed = parseUserXml(reinterpret_cast<const char*>(data), size, "input", document);
    // Even a text the library gives up on leaves the elements it read behind.
    if (deepestElement(document) > kUserXmlMaxDepth)
        std::abort();
    if (!parsed)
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
