/*
 * Each operation forwards to the shared KaLuaState block when there is one. A released context has
 * no block, so every call does nothing and the reads return false or an empty variant.
 */
#include "script/KaLuaContext.h"

KaLuaContext::KaLuaContext()
{
    // The block starts with no open state; create must run before globals, functions or scripts
    // can be used.
    KaSmartPointer<KaLuaState> fresh(new KaLuaState);
    m_block = fresh;
}

void KaLuaContext::create()
{
    if (m_block)
        m_block->create();
}

void KaLuaContext::close()
{
    if (m_block)
        m_block->close();
}

void KaLuaContext::openGameScript(lua_CFunction open)
{
    // Nothing happens without an opener or an open state.
    if (!open || !state())
        return;
    auto body = [open](lua_State* L) { open(L); };
    // The opener runs through KaLuaState::protectedCall, so a Lua error raised while registering
    // is handled there and does not escape as a raw longjmp.
    KaLuaState::protectedCall(state(), body);
}

void KaLuaContext::setGlobal(const char* name, int32_t value)
{
    if (m_block)
        m_block->setGlobal(name, value);
}

void KaLuaContext::setGlobal(const char* name, bool value)
{
    if (m_block)
        m_block->setGlobal(name, value);
}

void KaLuaContext::setGlobal(const char* name, const KaString& value)
{
    if (m_block)
        m_block->setGlobal(name, value);
}

void KaLuaContext::setGlobal(const char* name, const char* value)
{
    if (m_block)
        m_block->setGlobal(name, value);
}

void KaLuaContext::clearGlobal(const char* name)
{
    if (m_block)
        m_block->clearGlobal(name);
}

void KaLuaContext::registerFunction(const char* name, lua_CFunction function)
{
    if (m_block)
        m_block->registerFunction(name, function);
}

void KaLuaContext::setRegistryPointer(const char* name, void* pointer)
{
    if (m_block)
        m_block->setRegistryPointer(name, pointer);
}

bool KaLuaContext::global(const char* name, bool& value) const
{
    // False both when the context is released and when the block's own read fails.
    return m_block && m_block->global(name, value);
}

KaVariant KaLuaContext::global(const char* name) const
{
    // An empty variant on a released context.
    return m_block ? m_block->global(name) : KaVariant();
}

void KaLuaContext::saveGlobals(TiXmlNode* node) const
{
    if (m_block)
        m_block->saveGlobals(node);
}

void KaLuaContext::loadGlobals(const TiXmlNode* node)
{
    if (m_block)
        m_block->loadGlobals(node);
}
