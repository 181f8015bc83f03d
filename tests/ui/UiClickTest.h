#pragma once
#include "platform/PlatformEvent.h"
#include "support/FakeClock.h"
#include "ui/UiWindowTest.h"

// The real window of UiWindowTest, clicked through its own mouse events: each step posts one
// event, handles it and runs one frame (poll, then draw). Points are in screen units, y
// growing upward: the screen point (x, y) is the window pixel (x, kHeight - y). The steps
// take no time on the injected clock, which the test moves itself.
class UiClickTest : public UiWindowTest {
protected:
    void moveTo(int x, int y)
    {
        window()->platformWindow().postMouseMove(x, kHeight - y);
        turn();
    }
    void press(int x, int y)
    {
        moveTo(x, y);
        window()->platformWindow().postButton(PlatformEvent::Left, true, x, kHeight - y);
        turn();
    }
    void release(int x, int y)
    {
        moveTo(x, y);
        window()->platformWindow().postButton(PlatformEvent::Left, false, x, kHeight - y);
        turn();
    }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
    void turn()
    {
        window()->processMessage();
        frame();
    }

    test::FakeClock clock;
};
