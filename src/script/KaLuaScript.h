#pragma once

#include "foundation/KaString.h"
#include "foundation/KaVariant.h"

#include <lua.hpp>

#include <cstdint>
#include <vector>

class KaLuaContext;

// One script file run in a shared Lua state (the context's). load reads the file whole, or
// its sibling with the extension "bin" when that one exists; run executes it as one chunk
// named by its path; Execute calls a global function by name with up to three arguments.
// Every call into Lua is protected: a script error is logged as "Lua: ..." and play goes on,
// and the Lua stack is left as it was found on every path.
class KaLuaScript {
public:
    KaLuaScript() = default;
    virtual ~KaLuaScript() = default;
    KaLuaScript(const KaLuaScript&) = delete;
    KaLuaScript& operator=(const KaLuaScript&) = delete;

    // The context is not owned; it must outlive every use of the script.
    void setContext(KaLuaContext* context) { m_context = context; }
    KaLuaContext* context() const { return m_context; }

    // Reads the file (or its "bin" sibling). A missing file leaves no source; the file layer
    // logs the failed open.
    void load(const KaString& path);
    // Reads the whole file at path (resolved by the file layer, which opens only a regular file:
    // a FIFO, a device or a folder is refused with a log line, never waited on), followed by a
    // NUL; a file that yields fewer bytes than its size is logged and kept as read. False, source
    // unchanged, when the file cannot be opened (logged). Every script file, those the scripts
    // load themselves included, is read through it.
    static bool readFile(const KaString& path, std::vector<char>& source);
    // Compiles and runs the source as one chunk; a compile or run error is logged and false
    // returned. Marks the script executed in every case.
    bool run();
    // Frees the source and clears the executed flag; the path stays.
    void unload();

    // Calls the global function name with the arguments in order. A name that is not bound to a
    // function is logged; an argument of a kind Lua cannot take is logged and nothing is called.
    void Execute(const KaString& name);
    void Execute(const KaString& name, const KaVariant& a);
    void Execute(const KaString& name, const KaVariant& a, const KaVariant& b);
    void Execute(const KaString& name, const KaVariant& a, const KaVariant& b, const KaVariant& c);

    // The file that was read (the "bin" sibling when it was used); also the chunk name.
    const KaString& path() const { return m_path; }
    bool hasSource() const { return !m_source.empty(); }
    const char* source() const { return hasSource() ? m_source.data() : nullptr; }
    uint32_t length() const { return hasSource() ? uint32_t(m_source.size() - 1) : 0; }
    bool executed() const { return m_executed; }

private:
    void execute(const KaString& name, const KaVariant* const* arguments, int count);
    // Pushes the global function name and the arguments; false (nothing called for) when name is
    // not a function, and unsupported := the index of the first argument Lua cannot take.
    static bool pushFunctionAndArguments(lua_State* L, const KaString& name, const KaVariant* const* arguments,
                                         int count, int& unsupported);
    // The same, and the call, all as one protected call.
    static void callProtected(lua_State* L, const KaString& name, const KaVariant* const* arguments, int count,
                              bool& missing, int& unsupported);

    KaString m_path;
    std::vector<char> m_source; // the bytes and a NUL; empty while nothing is loaded
    KaLuaContext* m_context = nullptr;
    bool m_executed = false;
};
