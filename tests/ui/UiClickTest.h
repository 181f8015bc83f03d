#pragma once
#include "foundation/KaVector2s32.h"
#include "platform/PlatformEvent.h"
#include "ui/KaLayout.h"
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
    // The screen point at the centre of a layout. Layouts live in window pixels about the
    // window's centre, y growing downward.
    static KaVector2s32 centreOf(KaLayout* layout)
    {
        const KaVector3f32 world = layout->worldTransformationMatrix().transform(KaVector3f32(0, 0, 0));
        return KaVector2s32(int(world.x + Width / 2.0f), int(Height / 2.0f - world.y));
    }
    // Clicks the centre of a layout of the screens shown.
    void clickLayout(KaLayout* layout)
    {
        ASSERT_NE(layout, nullptr);
        const KaVector2s32 centre = centreOf(layout);
        click(centre.x, centre.y);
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
