#include "script/KaLuaState.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaObject.h"
#include "foundation/KaTimer.h"
#include "script/KaLuaScript.h"

#include <tinyxml.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A state whose close waits for the deferred deletions of the frame.
class ClosingState : public KaObject {
public:
    explicit ClosingState(lua_State* L) : m_state(L) {}
    ~ClosingState() override { lua_close(m_state); }
    ClosingState(const ClosingState&) = delete;
    ClosingState& operator=(const ClosingState&) = delete;

private:
    lua_State* m_state;
};

KaLuaState::ErrorListener errorListenerFunction = nullptr;
void* errorListenerData = nullptr;

// Lua instructions between two looks at the clock while a call runs.
const int kInstructionsPerClockCheck = 10000;

// The protected calls under way (main thread only) and when the innermost one began.
int callDepth = 0;
uint64_t callStart = 0;

// Count hook of every state: raises a Lua error in a call that has run too long. From then
// on it fires at every instruction of that thread, so a script that catches the error with
// pcall is stopped again at its next instruction outside the caught call.
void stopLongCall(lua_State* L, lua_Debug*)
{
    const bool expired = callDepth > 0
        && KaTimer::coarseNow() - callStart > uint64_t(KaLuaState::kMaxCallSeconds) * 1000000u;
    if (expired) {
        lua_sethook(L, stopLongCall, LUA_MASKCOUNT, 1);
        // Level 0 is the function the hook interrupted: the error names its chunk and line.
        luaL_where(L, 0);
        lua_pushfstring(L, "still running after %d seconds: stopped", KaLuaState::kMaxCallSeconds);
        lua_concat(L, 2);
        lua_error(L);
    }
    if (lua_gethookcount(L) != kInstructionsPerClockCheck)
        lua_sethook(L, stopLongCall, LUA_MASKCOUNT, kInstructionsPerClockCheck);
}

// Takes the place of debug.sethook: the count hook belongs to the time limit of every call,
// and a script that removed it could run for ever.
int refuseHookChange(lua_State* L)
{
    return luaL_error(L, "debug.sethook is not available to scripts: the hook keeps the time limit of calls");
}

// Lua turns hooks off while a finalizer (__gc of a userdata) runs, so a finalizer written by a
// script would escape the time limit. Scripts get no way to give a userdata one: newproxy is
// removed, the file handles' metatable is hidden from getmetatable, and the debug functions
// that reach past that refuse (the registry) or refuse userdata (getmetatable, setmetatable).
int refuseRegistry(lua_State* L)
{
    return luaL_error(L, "debug.getregistry is not available to scripts: finalizers escape the time limit of calls");
}

// debug.getmetatable and debug.setmetatable: the library's own function (upvalue 1), but not
// for a userdata.
int refuseUserdataMetatable(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TUSERDATA)
        return luaL_error(L, "the metatable of a userdata is not available to scripts: finalizers escape the time limit of calls");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void wrapUserdataMetatable(lua_State* L, const char* name)
{
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, refuseUserdataMetatable, 1);
    lua_setfield(L, -2, name);
}

// Compiles the script file name, read as the engine reads every script file (KaLuaScript::readFile),
// into a function on the stack; else leaves the error's message there. The chunk is named as
// Lua's own loader names it ("@" and the name). 0, or the Lua error status.
int loadScriptFile(lua_State* L, const char* name)
{
    std::vector<char> source;
    if (!KaLuaScript::readFile(KaString(name), source)) {
        lua_pushfstring(L, "cannot open %s", name);
        return LUA_ERRFILE;
    }
    const std::string chunk = std::string("@") + name;
    return luaL_loadbuffer(L, source.data(), source.size() - 1, chunk.c_str());
}

// loadfile(name): the compiled file, or nil and why. A name is required (Lua's own reads
// standard input without one, which would wait for ever).
int loadFileFunction(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    if (loadScriptFile(L, name) == 0)
        return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// dofile(name): runs the file and returns what it returns; an error when it cannot be read or
// compiled. A name is required, as for loadfile.
int doFileFunction(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    const int base = lua_gettop(L);
    if (loadScriptFile(L, name) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// Opens the standard libraries without the ways around the time limit of calls. The files the
// scripts load themselves are read as every other script file, so that one that is no regular file
// is refused, not waited on.
void openLibraries(lua_State* L, void*)
{
    luaL_openlibs(L);
    lua_register(L, "loadfile", loadFileFunction);
    lua_register(L, "dofile", doFileFunction);
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1)) {
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
    lua_pop(L, 1);
    lua_getfield(L, LUA_GLOBALSINDEX, LUA_DBLIBNAME);
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, refuseHookChange);
        lua_setfield(L, -2, "sethook");
        lua_pushcfunction(L, refuseRegistry);
        lua_setfield(L, -2, "getregistry");
        wrapUserdataMetatable(L, "getmetatable");
        wrapUserdataMetatable(L, "setmetatable");
    }
    lua_pop(L, 1);
}

struct ProtectedBody {
    void (*body)(lua_State*, void*);
    void* data;
};

int runProtectedBody(lua_State* L)
{
    ProtectedBody* call = static_cast<ProtectedBody*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    call->body(L, call->data);
    return 0;
}

// Numbers are written as "%f" would write them in the C locale, whatever the process locale.
// 512 bytes hold the fixed text of the largest double.
struct NumberText {
    char text[512];
    explicit NumberText(double value)
    {
        std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, value,
                                                 std::chars_format::fixed, 6);
        *end.ptr = '\0';
    }
};

// Reads a decimal number the way "%d" or "%lf" would in the C locale: leading blanks and a
// plus sign are allowed, trailing text is ignored. False when no number starts the text.
const char* skipToNumber(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (text[0] == '+' && text[1] != '-')
        ++text;
    return text;
}

bool parseInteger(const char* text, long long& value)
{
    text = skipToNumber(text);
    return std::from_chars(text, text + std::strlen(text), value).ec == std::errc();
}

bool parseNumber(const char* text, double& value)
{
    text = skipToNumber(text);
    return std::from_chars(text, text + std::strlen(text), value).ec == std::errc();
}

bool isRestorableType(int type)
{
    return type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING;
}

// Appends the element for the global whose key and value are on top of the stack (key at -2).
void appendGlobalElement(TiXmlNode* node, lua_State* L)
{
    const char* element = nullptr;
    const char* value = nullptr;
    bool flag = false;
    double number = 0.0;
    switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
        element = "Boolean";
        flag = lua_toboolean(L, -1) != 0;
        value = flag ? "1" : "0";
        break;
    case LUA_TNUMBER:
        element = "Number";
        number = lua_tonumber(L, -1);
        break;
    case LUA_TSTRING:
        element = "String";
        value = lua_tostring(L, -1);
        break;
    default:
        return;
    }
    TiXmlElement* child = new TiXmlElement(element);
    child->SetAttribute("name", lua_tostring(L, -2));
    if (value)
        child->SetAttribute("value", value);
    else
        child->SetAttribute("value", NumberText(number).text);
    node->LinkEndChild(child);
}

} // namespace

int reportLuaPanic(lua_State* L)
{
    KaLuaState::reportError(KaLuaState::errorText(L));
    return 0;
}

void KaLuaState::reportError(const char* message)
{
    logMessage("Lua: %s\n", message);
    if (errorListenerFunction)
        errorListenerFunction(message, errorListenerData);
}

const char* KaLuaState::errorText(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    return text ? text : "(error object is not a string)";
}

void KaLuaState::setErrorListener(ErrorListener listener, void* user)
{
    errorListenerFunction = listener;
    errorListenerData = user;
}

KaLuaState::ErrorListener KaLuaState::errorListener()
{
    return errorListenerFunction;
}

void* KaLuaState::errorListenerUser()
{
    return errorListenerData;
}

KaLuaState::TimedCall::TimedCall(lua_State* L) : m_outerStart(callStart)
{
    callStart = KaTimer::coarseNow();
    // A thread left in the every-instruction mode of a stopped call gets the normal count again.
    if (lua_gethook(L) != stopLongCall || lua_gethookcount(L) != kInstructionsPerClockCheck)
        lua_sethook(L, stopLongCall, LUA_MASKCOUNT, kInstructionsPerClockCheck);
    ++callDepth;
}

KaLuaState::TimedCall::~TimedCall()
{
    --callDepth;
    callStart = m_outerStart;
}

bool KaLuaState::protectedCall(lua_State* L, void (*body)(lua_State*, void*), void* data)
{
    if (!L)
        return false;
    int top = lua_gettop(L);
    ProtectedBody call{body, data};
    int status;
    {
        TimedCall timed(L);
        status = lua_cpcall(L, runProtectedBody, &call);
    }
    if (status != 0)
        reportError(errorText(L));
    lua_settop(L, top);
    return status == 0;
}

void KaLuaState::create()
{
    close();
    lua_State* L = luaL_newstate();
    if (!L) {
        logMessage("[KaLuaState::create] Impossible de creer l'etat Lua.\n");
        return;
    }
    lua_atpanic(L, reportLuaPanic);
    protectedCall(L, openLibraries, nullptr);
    m_state = L;
}

void KaLuaState::close()
{
    if (!m_state)
        return;
    auto unload = [](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, "Unload");
        if (lua_isfunction(L, -1))
            lua_call(L, 0, 0);
    };
    protectedCall(m_state, unload);
    lua_State* L = m_state;
    m_state = nullptr;
    // A call into the state may be what asked for the close (a script function that ends the
    // game): the state then lives until that call has returned, at the end of the frame.
    lua_Debug running;
    if (lua_getstack(L, 0, &running))
        queueDeferredDeletion(new ClosingState(L));
    else
        lua_close(L);
}

void KaLuaState::setGlobal(const char* name, int32_t value)
{
    setField(LUA_GLOBALSINDEX, name, [value](lua_State* L) { lua_pushinteger(L, value); });
}

void KaLuaState::setGlobal(const char* name, bool value)
{
    setField(LUA_GLOBALSINDEX, name, [value](lua_State* L) { lua_pushboolean(L, value); });
}

void KaLuaState::setGlobal(const char* name, const KaString& value)
{
    setGlobal(name, value.c_str());
}

void KaLuaState::setGlobal(const char* name, const char* value)
{
    setField(LUA_GLOBALSINDEX, name, [value](lua_State* L) {
        if (value)
            lua_pushstring(L, value);
        else
            lua_pushnil(L);
    });
}

void KaLuaState::clearGlobal(const char* name)
{
    setGlobal(name, static_cast<const char*>(nullptr));
}

void KaLuaState::registerFunction(const char* name, lua_CFunction function)
{
    setField(LUA_GLOBALSINDEX, name, [function](lua_State* L) { lua_pushcfunction(L, function); });
}

void KaLuaState::setRegistryPointer(const char* name, void* pointer)
{
    setField(LUA_REGISTRYINDEX, name, [pointer](lua_State* L) { lua_pushlightuserdata(L, pointer); });
}

bool KaLuaState::global(const char* name, bool& value) const
{
    if (!name)
        return false;
    bool found = false;
    auto body = [&](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        if (lua_isboolean(L, -1)) {
            value = lua_toboolean(L, -1) != 0;
            found = true;
        }
    };
    protectedCall(m_state, body);
    return found;
}

KaVariant KaLuaState::global(const char* name) const
{
    KaVariant result;
    if (!name)
        return result;
    auto body = [&](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        switch (lua_type(L, -1)) {
        case LUA_TBOOLEAN:
            result = KaVariant(lua_toboolean(L, -1) != 0);
            break;
        case LUA_TNUMBER:
            result = KaVariant(static_cast<double>(lua_tonumber(L, -1)));
            break;
        case LUA_TSTRING:
            result = KaVariant(KaString(lua_tostring(L, -1)));
            break;
        default:
            break;
        }
    };
    protectedCall(m_state, body);
    return result;
}

void KaLuaState::saveGlobals(TiXmlNode* node) const
{
    if (!node)
        return;
    auto body = [node](lua_State* L) {
        lua_pushnil(L);
        while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
            // Only string keys have a name; converting another key in place would break the walk.
            if (lua_type(L, -2) == LUA_TSTRING)
                appendGlobalElement(node, L);
            lua_pop(L, 1);
        }
    };
    protectedCall(m_state, body);
}

void KaLuaState::loadGlobals(const TiXmlNode* node)
{
    if (!node || !m_state)
        return;
    for (const TiXmlElement* element = node->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* kind = element->Value();
        const char* name = element->Attribute("name");
        const char* text = element->Attribute("value");
        if (!name)
            continue;
        int type = LUA_TNONE;
        long long integer = 0;
        double number = 0.0;
        if (std::strcmp(kind, "Boolean") == 0) {
            if (!text || !parseInteger(text, integer))
                continue;
            type = LUA_TBOOLEAN;
        } else if (std::strcmp(kind, "Number") == 0) {
            if (!text || !parseNumber(text, number))
                continue;
            type = LUA_TNUMBER;
        } else if (std::strcmp(kind, "String") == 0) {
            type = text ? LUA_TSTRING : LUA_TNIL;
        } else {
            continue;
        }

        int currentType = LUA_TNONE;
        auto restore = [&](lua_State* L) {
            lua_getfield(L, LUA_GLOBALSINDEX, name);
            currentType = lua_type(L, -1);
            lua_pop(L, 1);
            if (!isRestorableType(currentType))
                return;
            switch (type) {
            case LUA_TBOOLEAN: lua_pushboolean(L, integer != 0); break;
            case LUA_TNUMBER: lua_pushnumber(L, number); break;
            case LUA_TSTRING: lua_pushstring(L, text); break;
            default: lua_pushnil(L); break;
            }
            lua_setfield(L, LUA_GLOBALSINDEX, name);
        };
        if (protectedCall(m_state, restore) && !isRestorableType(currentType))
            logMessage("[KaLuaState::loadGlobals] La globale \"%s\" (%s) n'est pas remplacee.\n",
                       logValue(name).c_str(), lua_typename(m_state, currentType));
    }
}
