#pragma once
#include "ui/KaMainWindowBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

// A window without a system window behind it: the test sets the pointer state the window
// procedure would record.
class FakeWindow : public KaMainWindowBase {
public:
    bool destroy() override { return false; }
    bool create() override { return false; }
    void* nativeHandle() override { return nullptr; }
    unsigned pointerCount() override { return 1; }
    KaVector2s32 pointerPosition(unsigned) override { return m_cursorPosition; }
    KaVector2s32 previousPointerPosition(unsigned) override { return m_previousCursorPosition; }
    uint32_t buttonState(unsigned) override { return m_buttons; }
    uint32_t previousButtonState(unsigned) override { return m_previousButtons; }

    void moveTo(int x, int y) { moveCursor(KaVector2s32(x, y)); }
    void setButtons(uint32_t buttons) { changeButtons(buttons); }
    void press() { setButtons(m_buttons | kLeftButton); }
    void release() { setButtons(m_buttons & ~kLeftButton); }
};

// Counts the firings of a signal while it lives, running an optional action at each.
class SignalCounter {
public:
    explicit SignalCounter(KaSignal0Param& signal) : m_signal(signal) { signal.add(this, &SignalCounter::onEvent); }
    ~SignalCounter() { m_signal.remove(this, &SignalCounter::onEvent); }
    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;

    bool onEvent()
    {
        ++count;
        if (action)
            action();
        return false;
    }

    int count = 0;
    std::function<void()> action;

private:
    KaSignal0Param& m_signal;
};

// Writes what reaches its input callbacks into a log ("<name> down 0", "unhandled up", ...);
// its press and release callbacks consume the event when told to.
struct InputListener {
    InputListener(std::vector<std::string>* log, std::string name, bool consumes = false)
        : log(log), name(std::move(name)), consumes(consumes)
    {
    }
    bool onDown(unsigned i) { return note(" down ", i, consumes); }
    bool onUp(unsigned i) { return note(" up ", i, consumes); }
    bool onMove(unsigned i) { return note(" move ", i, true); }
    bool onUnhandledDown()
    {
        log->push_back("unhandled down");
        return false;
    }
    bool onUnhandledUp()
    {
        log->push_back("unhandled up");
        return false;
    }
    bool note(const char* what, unsigned i, bool result)
    {
        log->push_back(name + what + std::to_string(i));
        return result;
    }

    std::vector<std::string>* log;
    std::string name;
    bool consumes;
};

} // namespace test
