#pragma once
#include "platform/PlatformEvent.h"
#include "platform/PlatformEventClock.h"

#include <string>
#include <vector>

struct SDL_Window;

struct PlatformSize {
    int width = 0;
    int height = 0;
    bool operator==(const PlatformSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const PlatformSize& other) const { return !(*this == other); }
};

// The program's one operating-system window with an OpenGL-capable surface
// (double buffered, 8-bit alpha, 24-bit depth, 8-bit stencil when the system
// offers it, less otherwise). Sizes are client sizes: the area inside the borders.
class PlatformWindow {
public:
    PlatformWindow() = default;
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Creates the window, hidden. Windowed: resizable, with a client area of
    // width x height. Full screen: a borderless window covering the display at
    // the desktop's own resolution; changeDisplayMode() then switches the
    // display to another size when one is wanted. False when the system
    // refuses (lastError() says why); a window already held is kept then.
    bool create(const std::string& title, int width, int height, bool fullscreen);

    // Shows the system cursor again and destroys the window. False when there
    // was no window.
    bool destroy();

    bool exists() const { return m_window != nullptr; }
    bool isFullscreen() const;
    bool isMinimized() const;
    void* nativeHandle() const { return m_window; }

    // The title; false when there is no window.
    bool setTitle(const std::string& title);
    // Sets the client size directly (never while handling a SizeChanged event).
    void setClientSize(int width, int height);
    PlatformSize clientSize() const;
    // The size in pixels of what OpenGL draws into, for the viewport. Equal to
    // the client size unless the desktop scales windows.
    PlatformSize drawableSize() const;

    void show();
    void raise();
    void minimize();
    void restore();

    // Top-down rows of width x height RGBA pixels (bottom-up when bottomRowFirst).
    bool setIcon(const unsigned char* rgba, int width, int height, bool bottomRowFirst);
    // Shows or hides the system cursor while it is over the window.
    void setCursorVisible(bool visible);
    // Keeps mouse events coming while the cursor is outside the window.
    void setMouseCaptured(bool captured);

    // Switches the display to width x height for this full-screen window,
    // through PlatformDesktop. False when the display refuses that size.
    bool changeDisplayMode(int width, int height);
    // Gives the display back the desktop's resolution.
    void restoreDisplayMode();

    // The events of one turn of the main loop: everything queued up to and
    // including the first mouse-button event, so a press and a release queued in
    // one frame reach two turns. While no button is held, mouse moves are merged
    // into one MouseMove with the last position, placed before that button event,
    // so no move piles up; while a button is held every move comes, in order, so a
    // drag keeps the turns of its path. A button event carries the time the display
    // server stamped on it, where it does (X11).
    std::vector<PlatformEvent> takeTurnEvents();
    // Blocks until an event is queued or the time is up (for a minimised window).
    void waitForEvent(int timeoutMilliseconds);

    // The size of the desktop on the window's display (the first display
    // without a window); 0 x 0 when video is unavailable.
    PlatformSize desktopSize() const;
    // Frames a second of the display the window is on; 0 when unknown.
    int refreshRate() const;

    // The system's explanation of the last failure.
    static std::string lastError();

    // Queue an event as if it came from the system, for tests and for tools
    // that drive the program. Window events are addressed to this window.
    void post(const PlatformEvent& event);
    void postMouseMove(int x, int y);
    void postButton(PlatformEvent::Button button, bool down, int x, int y);
    void postQuit();

private:
    friend class PlatformVideo;
    // Closes every window still open; for the end of video.
    static void destroyAll();

    SDL_Window* m_window = nullptr;
    PlatformEventClock m_eventClock;
    // The server's stamp of the button event read last, for the button event that follows it.
    bool m_stampPending = false;
    std::uint32_t m_pendingStamp = 0;
    // The server's stamp of a move just read, for the move event made of it.
    bool m_moveStampPending = false;
    std::uint32_t m_pendingMoveStamp = 0;
    // The buttons held after the button events handed out, one bit per PlatformEvent::Button.
    unsigned m_heldButtons = 0;
};
