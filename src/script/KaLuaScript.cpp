/*
 * Reads script files into NUL-terminated buffers, runs them as one chunk, and calls global Lua
 * functions by name with variant arguments. load tries the "bin" sibling first and reads through
 * readFile, which keeps reading until the file yields nothing. run and execute both take the state
 * from the context. run compiles and calls inside KaLuaState::protectedCall. execute chooses
 * between a fully protected lookup and call and a bare lookup followed by one timed lua_pcall,
 * depending on whether the globals table has a metatable.
 */
#include "script/KaLuaScript.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "script/KaLuaContext.h"

namespace {

// Bytes asked for per read: a 100 KiB file takes three reads, of 64 KiB, 36 KiB and 0.
const uint32_t kReadStep = 64 * 1024;

bool isPushable(int tag)
{
    // The range test assumes the numeric tags lie between Bool and Double in KaVariant's
    // enumeration, matching the cases pushArgument handles.
    return (tag >= KaVariant::Bool && tag <= KaVariant::Double) || tag == KaVariant::String;
}

// Pushes the argument as the Lua value of its kind.
void pushArgument(lua_State* L, const KaVariant& argument)
{
    switch (argument.type()) {
    case KaVariant::Bool: lua_pushboolean(L, argument.toBool()); break;
    case KaVariant::Int32: lua_pushinteger(L, argument.toInt32()); break;
    case KaVariant::UInt32: lua_pushinteger(L, static_cast<int32_t>(argument.toUInt32())); break;
    case KaVariant::Int64: lua_pushinteger(L, static_cast<lua_Integer>(argument.toInt64())); break;
    case KaVariant::UInt64: lua_pushinteger(L, static_cast<lua_Integer>(argument.toUInt64())); break;
    case KaVariant::Float: lua_pushnumber(L, argument.toFloat()); break;
    case KaVariant::Double: lua_pushnumber(L, argument.toDouble()); break;
    // Given the isPushable filter, only String reaches this branch.
    default: lua_pushstring(L, argument.toString().c_str()); break;
    }
}

// Reads the whole open file, however many bytes it really yields, followed by a NUL.
std::vector<char> readWhole(KaFile& file)
{
    std::vector<char> bytes;
    size_t total = 0;
    for (;;) {
        // The buffer grows before each read so the read has room; only a read of 0 bytes ends the
        // loop, so the reported file size never bounds it.
        bytes.resize(total + kReadStep);
        uint32_t got = file.read(bytes.data() + total, kReadStep);
        total += got;
        if (got == 0)
            break;
    }
    // Drops the unused tail of the last step before the terminating NUL.
    bytes.resize(total);
    bytes.push_back('\0');
    return bytes;
}

} // namespace

bool KaLuaScript::readFile(const KaString& path, std::vector<char>& source)
{
    KaFile file;
    if (!file.Open_2(path, KaFile::ModeRead))
        return false;
    // Taken before reading and compared afterwards; a mismatch is logged but the bytes are kept.
    const uint32_t expected = file.GetFileSize();
    std::vector<char> bytes = readWhole(file);
    file.Close();
    if (bytes.size() - 1 != expected)
        logMessage("[KaLuaScript::load] Le fichier %s n'a pas ete lu en entier (%u octets sur %u).\n",
                   logValue(path).c_str(), unsigned(bytes.size() - 1), unsigned(expected));
    source.swap(bytes);
    return true;
}

void KaLuaScript::load(const KaString& path)
{
    // Set before reading, so it stays the chunk name when the sibling is absent, and remains set
    // when no read succeeds.
    m_path = path;
    unload();

    KaPath sibling(path);
    sibling.setExtension("bin");
    std::vector<char> bytes;
    // A sibling that exists but cannot be opened falls back to the original path.
    if (KaFile::Exists(sibling) && readFile(sibling, bytes))
        m_path = sibling;
    else if (!readFile(path, bytes))
        return;
    // Replaces the source only after a successful read; on failure unload has already left it
    // empty.
    m_source.swap(bytes);
}

void KaLuaScript::unload()
{
    std::vector<char>().swap(m_source);
    m_executed = false;
}

bool KaLuaScript::run()
{
    // Set before the state check, so even a run with no state counts as executed.
    m_executed = true;
    lua_State* L = m_context ? m_context->state() : nullptr;
    if (!L) {
        logMessage("[KaLuaScript::run] Aucun etat Lua pour %s.\n", logValue(m_path).c_str());
        return false;
    }
    // With no source an empty chunk compiles and runs, and run returns true.
    const char* text = hasSource() ? m_source.data() : "";
    size_t size = length();
    const char* chunkName = m_path.c_str();
    auto body = [&](lua_State* inner) {
        // The compile message is raised as a Lua error so protectedCall reports it like a run
        // error.
        if (luaL_loadbuffer(inner, text, size, chunkName) != 0)
            lua_error(inner);
        lua_call(inner, 0, 0);
    };
    return KaLuaState::protectedCall(L, body);
}

void KaLuaScript::Execute(const KaString& name)
{
    execute(name, nullptr, 0);
}

void KaLuaScript::Execute(const KaString& name, const KaVariant& a)
{
    const KaVariant* arguments[] = {&a};
    execute(name, arguments, 1);
}

void KaLuaScript::Execute(const KaString& name, const KaVariant& a, const KaVariant& b)
{
    const KaVariant* arguments[] = {&a, &b};
    execute(name, arguments, 2);
}

void KaLuaScript::Execute(const KaString& name, const KaVariant& a, const KaVariant& b,
                          const KaVariant& c)
{
    const KaVariant* arguments[] = {&a, &b, &c};
    execute(name, arguments, 3);
}

void KaLuaScript::execute(const KaString& name, const KaVariant* const* arguments, int count)
{
    lua_State* L = m_context ? m_context->state() : nullptr;
    if (!L) {
        logMessage("[KaLuaScript::Execute] Aucun etat Lua pour la fonction \"%s\".\n", logValue(name).c_str());
        return;
    }
    // Every branch returns the stack to this height.
    const int top = lua_gettop(L);
    bool missing = false;
    int unsupported = -1;
    if (lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        // The globals' metamethods may raise errors: the lookup itself runs protected.
        lua_settop(L, top);
        callProtected(L, name, arguments, count, missing, unsupported);
    } else {
        // Without metamethods nothing before the call can raise a script error, so only the
        // call needs the protection, and a frequent event costs one protected call.
        missing = !pushFunctionAndArguments(L, name, arguments, count, unsupported);
        if (!missing && unsupported < 0) {
            int status;
            {
                KaLuaState::TimedCall timed(L);
                // The function sits below its count arguments.
                status = lua_pcall(L, count, 0, 0);
            }
            if (status != 0)
                KaLuaState::reportError(KaLuaState::errorText(L));
        }
        // Clears the function, any arguments pushed before an unsupported one, and any error
        // message.
        lua_settop(L, top);
    }

    // Arguments are reported one-based: unsupported 0 logs "Argument 1".
    if (missing)
        logMessage("[KaLuaScript::Execute] La fonction : \"%s\" n'existe pas.\n", logValue(name).c_str());
    else if (unsupported >= 0)
        logMessage("[KaLuaScript::Execute] Argument %d de la fonction \"%s\" : type %d non supporte.\n",
                   unsupported + 1, logValue(name).c_str(), arguments[unsupported]->type());
}

bool KaLuaScript::pushFunctionAndArguments(lua_State* L, const KaString& name, const KaVariant* const* arguments,
                                           int count, int& unsupported)
{
    lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
    if (!lua_isfunction(L, -1))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!isPushable(arguments[i]->type())) {
            // Returns true so the caller tells this apart from a missing function; what was pushed
            // is left for the caller's settop.
            unsupported = i;
            return true;
        }
        pushArgument(L, *arguments[i]);
    }
    return true;
}

void KaLuaScript::callProtected(lua_State* L, const KaString& name, const KaVariant* const* arguments, int count,
                                bool& missing, int& unsupported)
{
    auto body = [&](lua_State* inner) {
        // Results go out through references, so they survive the protected call for execute to
        // log.
        missing = !pushFunctionAndArguments(inner, name, arguments, count, unsupported);
        if (!missing && unsupported < 0)
            lua_call(inner, count, 0);
    };
    KaLuaState::protectedCall(L, body);
}
