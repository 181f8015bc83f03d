#pragma once

#include "script/KaLuaState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

// While alive, records every script error the Lua host reports (its "Lua: ..." log lines).
// Each error still recorded when the watch ends fails the running test, so a fixture that
// holds one catches any mistake in the game scripts it runs. A test that provokes errors on
// purpose takes them with take(). The previous listener is put back at the end.
class ScriptErrorWatch {
public:
    ScriptErrorWatch()
        : m_previous(KaLuaState::errorListener()), m_previousUser(KaLuaState::errorListenerUser())
    {
        KaLuaState::setErrorListener(&record, this);
    }

    ~ScriptErrorWatch()
    {
        KaLuaState::setErrorListener(m_previous, m_previousUser);
        for (const std::string& error : m_errors)
            ADD_FAILURE() << "script error: " << error;
    }

    ScriptErrorWatch(const ScriptErrorWatch&) = delete;
    ScriptErrorWatch& operator=(const ScriptErrorWatch&) = delete;

    // The errors recorded so far, which then no longer fail the test.
    std::vector<std::string> take()
    {
        std::vector<std::string> errors;
        errors.swap(m_errors);
        return errors;
    }

private:
    static void record(const char* message, void* self)
    {
        static_cast<ScriptErrorWatch*>(self)->m_errors.push_back(message);
    }

    KaLuaState::ErrorListener m_previous;
    void* m_previousUser;
    std::vector<std::string> m_errors;
};

} // namespace test
