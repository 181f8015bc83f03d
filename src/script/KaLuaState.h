#pragma once

#include "foundation/KaReferencesCounter.h"
#include "foundation/KaString.h"
#include "foundation/KaVariant.h"

#include <lua.hpp>

#include <cstdint>

class TiXmlNode;

// One Lua 5.1 state, shared by every KaLuaContext that holds it (the reference count says how
// many). Every call into Lua made here is protected: a script error is logged as "Lua: ..." and
// play goes on. A call still running after kMaxCallSeconds (by the timers' clock) is stopped
// with a Lua error at its next Lua instruction, which no pcall of the script can outlast; a
// call made from inside a call has a limit of its own, and its time counts in the outer
// call's. Scripts cannot take the hook away (debug.sethook raises an error), nor write a
// finalizer, which Lua runs with hooks off (no newproxy, no metatable of a userdata). Each operation
// leaves the Lua stack as it found it. Deleting the block closes the state, which gives the
// scripts a last call of "Unload".
class KaLuaState : public KaReferencesCounter {
public:
    static const int kMaxCallSeconds = 5;

    KaLuaState() = default;
    ~KaLuaState() { close(); }
    KaLuaState(const KaLuaState&) = delete;
    KaLuaState& operator=(const KaLuaState&) = delete;

    // Opens a new state with all standard libraries (less the ways around the hook) and the panic
    // reporter. A state still open is closed first (with its "Unload" call), so it is never
    // leaked.
    void create();
    // Calls the global "Unload" when it is a function, then closes the state. No state: nothing.
    // The block lets go of the state at once; a state closed from inside one of its own calls
    // is freed at the end of the frame, once that call has returned.
    void close();

    lua_State* state() const { return m_state; }

    void setGlobal(const char* name, int32_t value);
    void setGlobal(const char* name, bool value);
    // The string up to its first NUL.
    void setGlobal(const char* name, const KaString& value);
    void setGlobal(const char* name, const char* value);
    void clearGlobal(const char* name);
    // The global becomes the C function, without upvalues.
    void registerFunction(const char* name, lua_CFunction function);
    // Stores the pointer as a light userdata in the registry under the key name.
    void setRegistryPointer(const char* name, void* pointer);

    // True, with value set, only when the global is a boolean; otherwise value is left alone.
    bool global(const char* name, bool& value) const;
    // A boolean gives a bool variant, a number a double variant, a string a string variant;
    // anything else the empty variant. Numbers and strings are not converted into each other.
    KaVariant global(const char* name) const;

    // Appends one "Boolean", "Number" or "String" element per global of that type whose key is
    // a string; other globals are not written.
    void saveGlobals(TiXmlNode* node) const;
    // Sets the globals described by the child elements of node, in document order. A global
    // is replaced only while it holds nil, a boolean, a number or a string, so a saved value
    // never replaces a function or a table of the scripts.
    void loadGlobals(const TiXmlNode* node);

    // Puts the calls into Lua made on L during its lifetime under the time limit: they count
    // as one call that starts with the guard. Every way into Lua uses one (protectedCall does).
    class TimedCall {
    public:
        explicit TimedCall(lua_State* L);
        ~TimedCall();
        TimedCall(const TimedCall&) = delete;
        TimedCall& operator=(const TimedCall&) = delete;

    private:
        uint64_t m_outerStart;
    };

    // Runs body(L) as a protected call on L, under the time limit. A Lua error inside it is
    // reported (see reportError) and false returned. The stack is as before in every case.
    static bool protectedCall(lua_State* L, void (*body)(lua_State*, void*), void* data);
    template <class Body>
    static bool protectedCall(lua_State* L, Body& body)
    {
        return protectedCall(
            L, [](lua_State* inner, void* data) { (*static_cast<Body*>(data))(inner); }, &body);
    }

    // Logs "Lua: <message>\n" and tells the error listener, if one is installed.
    static void reportError(const char* message);
    // The error object on top of L as text (a fixed text when it is not a string or number).
    static const char* errorText(lua_State* L);

    // Told of every reported script error; tests install one to fail on script mistakes.
    using ErrorListener = void (*)(const char* message, void* user);
    static void setErrorListener(ErrorListener listener, void* user);
    static ErrorListener errorListener();
    static void* errorListenerUser();

private:
    // Sets the field name of the table at a pseudo-index (globals or registry) to the value
    // that push leaves on the stack.
    template <class Push>
    void setField(int table, const char* name, Push push)
    {
        if (!name)
            return;
        auto body = [&](lua_State* L) {
            push(L);
            lua_setfield(L, table, name);
        };
        protectedCall(m_state, body);
    }

    lua_State* m_state = nullptr;
};

// The panic function of every state: logs "Lua: <message>\n". Lua ends the process after it;
// it is reached only by an error outside any protected call.
int reportLuaPanic(lua_State* L);
