#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaSingleton.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformWindow.h"
#include "ui/KaMainWindowBase.h"

#include <cstdint>

// The program's one window, windowed or full screen, and the root of the layout tree. Its
// window procedure records the cursor and the buttons for the input manager's next poll,
// follows resizes (layouts, flat camera and screen size), and in full screen minimises itself
// and gives the display back when it loses the focus. Pixel coordinates are those of the
// drawing surface, y growing downward, for the viewport and the mouse alike.
class KaMainWindow : public KaSingleton<KaMainWindow>, public KaMainWindowBase {
public:
    KaMainWindow();
    ~KaMainWindow() override;

    // Opens the window at the layout's size, titled with its name; in full screen switches the
    // display to that size when the desktop differs, and falls back to a borderless window
    // covering the desktop (with a warning) when the display refuses. False, logged, when no
    // window can be made.
    bool create() override;
    // Shows the system cursor again and closes the window; false when there was none.
    bool destroy() override;
    void* nativeHandle() override;
    unsigned pointerCount() override;
    // One pointer: every index answers for the mouse.
    KaVector2s32 pointerPosition(unsigned index) override;
    KaVector2s32 previousPointerPosition(unsigned index) override;
    uint32_t buttonState(unsigned index) override;
    uint32_t previousButtonState(unsigned index) override;

    // Refuses an empty name; otherwise names the layout and titles the window.
    bool setName(const KaString& name) override;
    // Resizes layouts, flat camera and screen, then the window's drawing surface. A side below
    // one pixel changes nothing.
    void setSize(const KaVector3f32& size) override;

    KaVector2s32 desktopSize();
    // One turn of the message loop: the window procedure handles every event queued, in order
    // (the platform hands them out up to one button change at a time), so that the frame that
    // follows sees all the player did since the last one. While minimised it first waits a
    // little for one.
    void processMessage();
    // The window procedure.
    void windowProc(const PlatformEvent& event);

    // Runs one whole application frame for a paint request once the window exists; the
    // application installs it.
    void setPaintHandler(void (*handler)()) { m_paintHandler = handler; }
    PlatformWindow& platformWindow() { return m_handle; }

    uint16_t iconResourceId = 32515;
    bool created = false;
    // Set while a full-screen window is deactivated; frames draw nothing meanwhile.
    bool minimized = false;
    // Fired whenever a full-screen window is deactivated or activated again.
    KaSignal0Param activationChanged;

private:
    // Layouts, flat camera and screen follow a new size; false for a size below one pixel.
    bool applySize(const KaVector3f32& size);
    // Window coordinates to pixels of the drawing surface.
    KaVector2s32 toPixels(int x, int y) const;
    // time: when it happened on the timers' clock, 0 when the system did not say.
    void changeButton(PlatformEvent::Button button, bool down, const KaVector2s32& position, uint64_t time);
    // Switches the display to the window's size when the desktop has another; false when the
    // display refuses (a warning has then been shown).
    bool setDisplayMode();
    void activate();
    void deactivate();

    PlatformWindow m_handle;
    void (*m_paintHandler)() = nullptr;
};
