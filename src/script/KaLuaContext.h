#pragma once

#include "foundation/KaSmartPointer.h"
#include "script/KaLuaState.h"

// A holder of a shared Lua state. A new context has a block of its own with no state open yet
// (create opens one); copies share the block, and when the last holder lets go the state is
// closed, after a last call of the script's "Unload". Every operation of KaLuaState is offered
// under the same name; on a released context they do nothing.
class KaLuaContext {
public:
    KaLuaContext();
    KaLuaContext(const KaLuaContext& other) = default;
    KaLuaContext& operator=(const KaLuaContext& other) = default;

    // Drops this context's reference and leaves it pointing at nothing.
    void release() { m_block.release(); }

    // The lua_State of the shared block; null when none is open or the context was released.
    lua_State* state() const { return m_block ? m_block->state() : nullptr; }
    KaLuaState* sharedState() const { return m_block.get(); }

    void create();
    void close();

    // Registers the game's script API into the open state through the given opener (the
    // tolua++ package function), as a protected call.
    void openGameScript(lua_CFunction open);

    void setGlobal(const char* name, int32_t value);
    void setGlobal(const char* name, bool value);
    void setGlobal(const char* name, const KaString& value);
    void setGlobal(const char* name, const char* value);
    void clearGlobal(const char* name);
    void registerFunction(const char* name, lua_CFunction function);
    void setRegistryPointer(const char* name, void* pointer);
    bool global(const char* name, bool& value) const;
    KaVariant global(const char* name) const;
    void saveGlobals(TiXmlNode* node) const;
    void loadGlobals(const TiXmlNode* node);

private:
    KaSmartPointer<KaLuaState> m_block;
};
