#pragma once
#include "ui/KaMainWindowBase.h"

#include <cstdint>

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

    void moveTo(int x, int y)
    {
        m_previousCursorPosition = m_cursorPosition;
        m_cursorPosition = KaVector2s32(x, y);
    }
    void setButtons(uint32_t buttons)
    {
        m_previousButtons = m_buttons;
        m_buttons = buttons;
    }
    void press() { setButtons(m_buttons | kLeftButton); }
    void release() { setButtons(m_buttons & ~kLeftButton); }
};

} // namespace test
