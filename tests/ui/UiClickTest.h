#pragma once
#include "platform/PlatformEvent.h"
#include "support/FakeClock.h"
#include "ui/UiWindowTest.h"

// The real window of UiWindowTestSized, clicked through its own mouse events: each step posts
// one event, handles it and runs one frame (poll, then draw). Points are in screen units, y
// growing upward: the screen point (x, y) is the window pixel (x, Height - y). The steps take
// no time on the injected clock, which the test moves itself.
template <int Width, int Height>
class UiClickTestSized : public UiWindowTestSized<Width, Height> {
    using Window = UiWindowTestSized<Width, Height>;

protected:
    void moveTo(int x, int y)
    {
        Window::window()->platformWindow().postMouseMove(x, Height - y);
        turn();
    }
    void press(int x, int y)
    {
        moveTo(x, y);
        Window::window()->platformWindow().postButton(PlatformEvent::Left, true, x, Height - y);
        turn();
    }
    void release(int x, int y)
    {
        moveTo(x, y);
        Window::window()->platformWindow().postButton(PlatformEvent::Left, false, x, Height - y);
        turn();
    }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
    // Handles the posted event and runs one frame; fixtures with a frame of their own override it.
    virtual void turn()
    {
        Window::window()->processMessage();
        Window::frame();
    }

    test::FakeClock clock;
};

using UiClickTest = UiClickTestSized<64, 48>;
