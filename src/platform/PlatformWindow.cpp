/*
 * Wraps one SDL window with an OpenGL surface and turns SDL's event queue into the program's
 * PlatformEvent lists, one turn at a time. create starts video through PlatformVideo and tries the
 * framebuffer requests in order. It records each window in a process-wide list so that destroyAll
 * can close them all when video stops. takeTurnEvents drains a bounded number of queued events and
 * merges mouse moves while no button is held. It ends a turn at a button and, on X11, attaches the
 * server's time stamps read from raw system events. post and its helpers push events back onto
 * SDL's queue in the same form translate reads.
 */
#include "platform/PlatformWindow.h"

#include "platform/PlatformClock.h"
#include "platform/PlatformDesktop.h"
#include "platform/PlatformVideo.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include <algorithm>
#include <vector>

namespace {

// Framebuffer requests tried in order until the system accepts one. Mesa
// offers no 32-bit depth buffer with a stencil buffer; nothing draws with
// stencil, so it is the first thing given up.
struct SurfaceRequest {
    int depth;
    int stencil;
    int alpha;
};
const SurfaceRequest kSurfaceRequests[] = {
    {24, 8, 8},
    {24, 0, 8},
    {16, 0, 8},
    {16, 0, 0},
};

// Resets every GL attribute first, so nothing set by an earlier request or window carries over.
// Colour is always 8 bits per channel and the surface is always double-buffered.
void requestSurface(const SurfaceRequest& request)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request.stencil);
    // A fixed-function (compatibility) context: no profile, no version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
}

// Every window holding a system window, so that the end of video can close them all. Never
// destroyed: a window may outlive the program's static objects.
std::vector<PlatformWindow*>& openWindows()
{
    // A function-local static, built on first use, so a window created during static
    // initialisation still finds the list.
    static std::vector<PlatformWindow*>& windows = *new std::vector<PlatformWindow*>;
    return windows;
}

// The number of events one turn takes at most, so that a flood of system
// events can never keep a turn from ending.
const int kMaxEventsPerTurn = 512;

// The window events handed out, both ways. A close request becomes Quit too.
struct WindowEventKind {
    Uint8 sdl;
    PlatformEvent::Type type;
};
const WindowEventKind kWindowEvents[] = {
    {SDL_WINDOWEVENT_SIZE_CHANGED, PlatformEvent::SizeChanged},
    {SDL_WINDOWEVENT_FOCUS_GAINED, PlatformEvent::FocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, PlatformEvent::FocusLost},
    {SDL_WINDOWEVENT_MINIMIZED, PlatformEvent::Minimized},
    {SDL_WINDOWEVENT_RESTORED, PlatformEvent::Restored},
    {SDL_WINDOWEVENT_EXPOSED, PlatformEvent::Exposed},
};

// Fills only the fields its event type uses. Returns false for anything to drop: window events
// outside the table, mouse buttons other than left and right, and every other SDL event type.
bool translate(const SDL_Event& in, PlatformEvent& out)
{
    switch (in.type) {
    case SDL_QUIT:
        out.type = PlatformEvent::Quit;
        return true;
    case SDL_WINDOWEVENT:
        // Closing a window is checked before the table and becomes Quit, so it is never handed out
        // as a window event of its own.
        if (in.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.type = PlatformEvent::Quit;
            return true;
        }
        for (const WindowEventKind& kind : kWindowEvents) {
            if (kind.sdl == in.window.event) {
                out.type = kind.type;
                // data1 and data2 carry the new size for SizeChanged; for the other kinds they are
                // copied as SDL filled them.
                out.width = in.window.data1;
                out.height = in.window.data2;
                return true;
            }
        }
        return false;
    case SDL_MOUSEMOTION:
        out.type = PlatformEvent::MouseMove;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (in.button.button != SDL_BUTTON_LEFT && in.button.button != SDL_BUTTON_RIGHT)
            return false;
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::ButtonDown : PlatformEvent::ButtonUp;
        // The button value is later used by takeTurnEvents as a bit index into m_heldButtons.
        out.button = in.button.button == SDL_BUTTON_LEFT ? PlatformEvent::Left : PlatformEvent::Right;
        out.x = in.button.x;
        out.y = in.button.y;
        return true;
    default:
        return false;
    }
}

// A display server event handed out raw, which the events made of it follow.
enum class ServerPointerEvent { Other, Button, Move };

// Whether the raw event is a left or right button event or a move of the pointer, and then
// the server's stamp of it.
ServerPointerEvent serverPointerStamp(const SDL_Event& in, std::uint32_t& stamp)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // Reached only for SDL_SYSWMEVENT, which create enables only on the x11 driver. A message from
    // any other subsystem gives Other.
    const SDL_SysWMmsg* message = in.syswm.msg;
    if (!message || message->subsystem != SDL_SYSWM_X11)
        return ServerPointerEvent::Other;
    const XEvent& event = message->msg.x11.event;
    if (event.type == MotionNotify) {
        // The X event's time is cast to 32 bits and later converted by m_eventClock.toLocal
        // against the current clock.
        stamp = std::uint32_t(event.xmotion.time);
        return ServerPointerEvent::Move;
    }
    if (event.type != ButtonPress && event.type != ButtonRelease)
        return ServerPointerEvent::Other;
    // Button1 and Button3 are X's left and right buttons, the same two translate keeps, so a stamp
    // taken here has a button event after it to use it.
    if (event.xbutton.button != Button1 && event.xbutton.button != Button3)
        return ServerPointerEvent::Other;
    stamp = std::uint32_t(event.xbutton.time);
    return ServerPointerEvent::Button;
#else
    (void)in;
    (void)stamp;
    return ServerPointerEvent::Other;
#endif
}

} // namespace

PlatformWindow::~PlatformWindow()
{
    destroy();
}

bool PlatformWindow::create(const std::string& title, int width, int height, bool fullscreen)
{
    if (!PlatformVideo::start())
        return false;
    // Created hidden; it appears only when show() is called.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // Full screen takes the desktop's current mode rather than switching modes; only a windowed
    // window is resizable.
    flags |= fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    SDL_Window* window = nullptr;
    // Goes from the richest request to the plainest. For example, when {24,8,8} is refused,
    // {24,0,8} gives up stencil and keeps 24-bit depth and alpha.
    for (const SurfaceRequest& request : kSurfaceRequests) {
        requestSurface(request);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  width, height, flags);
        if (window)
            break;
    }
    // All requests were refused: any window held before is left as it was, and lastError gives
    // SDL's reason.
    if (!window)
        return false;
    // The old window goes only once the new one exists, so a failed re-create keeps the current
    // window.
    destroy();
    m_window = window;
    // The list entry exists exactly while m_window is set, which lets destroy erase it without
    // checking.
    openWindows().push_back(this);
    // The X server stamps every event with the time it happened: the raw events carry it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

bool PlatformWindow::destroy()
{
    if (!m_window)
        return false;
    // SDL's cursor state is process-wide, so a cursor hidden for this window is shown again when
    // the window goes.
    SDL_ShowCursor(SDL_ENABLE);
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    std::vector<PlatformWindow*>& windows = openWindows();
    // find always succeeds here, because m_window is set only together with the push in create.
    windows.erase(std::find(windows.begin(), windows.end(), this));
    return true;
}

void PlatformWindow::destroyAll()
{
    std::vector<PlatformWindow*>& windows = openWindows();
    // Takes the last entry each time because destroy erases it from the list; the loop ends once
    // every window has been destroyed.
    while (!windows.empty())
        windows.back()->destroy();
}

bool PlatformWindow::isFullscreen() const
{
    // The FULLSCREEN bit is part of FULLSCREEN_DESKTOP too, so windows created either way count as
    // full screen.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool PlatformWindow::isMinimized() const
{
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool PlatformWindow::setTitle(const std::string& title)
{
    if (!m_window)
        return false;
    SDL_SetWindowTitle(m_window, title.c_str());
    return true;
}

void PlatformWindow::setClientSize(int width, int height)
{
    if (m_window)
        SDL_SetWindowSize(m_window, width, height);
}

PlatformSize PlatformWindow::clientSize() const
{
    PlatformSize size;
    // With no window the size keeps PlatformSize's defaults.
    if (m_window)
        SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

PlatformSize PlatformWindow::drawableSize() const
{
    PlatformSize size;
    // The drawable size is in pixels and can differ from clientSize on high-density displays.
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    return size;
}

void PlatformWindow::show()
{
    if (m_window)
        SDL_ShowWindow(m_window);
}

void PlatformWindow::raise()
{
    if (m_window)
        SDL_RaiseWindow(m_window);
}

void PlatformWindow::minimize()
{
    if (m_window)
        SDL_MinimizeWindow(m_window);
}

void PlatformWindow::restore()
{
    if (m_window)
        SDL_RestoreWindow(m_window);
}

bool PlatformWindow::setIcon(const unsigned char* rgba, int width, int height, bool bottomRowFirst)
{
    if (!m_window || !rgba || width <= 0 || height <= 0)
        return false;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return false;
    // rgba holds tightly packed rows of width × 4 bytes. The surface's rows may be padded, so each
    // row lands at row × pitch.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Flips vertically when bottomRowFirst is set. With height 4, surface row 0 takes source
        // row 3 and surface row 3 takes source row 0.
        const int source = bottomRowFirst ? height - 1 - row : row;
        SDL_memcpy(static_cast<unsigned char*>(icon->pixels) + static_cast<size_t>(row) * icon->pitch,
                   rgba + static_cast<size_t>(source) * rowBytes, rowBytes);
    }
    SDL_SetWindowIcon(m_window, icon);
    // The surface is freed right after the call, as SDL_SetWindowIcon does not take it over.
    SDL_FreeSurface(icon);
    return true;
}

void PlatformWindow::setCursorVisible(bool visible)
{
    // Needs no window, since the cursor's visibility belongs to the whole process.
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void PlatformWindow::setMouseCaptured(bool captured)
{
    if (m_window)
        SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

bool PlatformWindow::changeDisplayMode(int width, int height)
{
    // False with no window; otherwise the desktop code decides and does the mode change.
    return m_window && PlatformDesktop::current().changeDisplayMode(*this, width, height);
}

void PlatformWindow::restoreDisplayMode()
{
    if (m_window)
        PlatformDesktop::current().restoreDisplayMode(*this);
}

std::vector<PlatformEvent> PlatformWindow::takeTurnEvents()
{
    std::vector<PlatformEvent> events;
    // Returns an empty list when video is refused; the first call also starts video.
    if (!PlatformVideo::start())
        return events;
    // Pumps once, then takes only what is already queued. SDL_PeepEvents does not pump, so events
    // arriving during the loop wait for the next turn.
    SDL_PumpEvents();
    bool moved = false;
    PlatformEvent move;
    SDL_Event in;
    // Stops after kMaxEventsPerTurn events; the rest stay queued for the next turn.
    for (int taken = 0; taken < kMaxEventsPerTurn; ++taken) {
        if (SDL_PeepEvents(&in, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1)
            break;
        if (in.type == SDL_SYSWMEVENT) {
            std::uint32_t stamp = 0;
            const ServerPointerEvent kind = serverPointerStamp(in, stamp);
            // A button stamp waits in m_pendingStamp, across turns if need be, until the next
            // button event takes it.
            if (kind == ServerPointerEvent::Button) {
                m_pendingStamp = stamp;
                m_stampPending = true;
            }
            // Any raw event that is not a move clears a pending move stamp, so only the latest raw
            // move can stamp a move.
            m_moveStampPending = kind == ServerPointerEvent::Move;
            if (m_moveStampPending)
                m_pendingMoveStamp = stamp;
            continue;
        }
        // A move the server reported comes straight after its raw event, or was not made.
        const bool moveStamped = m_moveStampPending;
        // Cleared for every non-raw event, translated or dropped, so a move stamp never skips over
        // another event to reach a later move.
        m_moveStampPending = false;
        PlatformEvent out;
        // Dropped events still count toward kMaxEventsPerTurn.
        if (!translate(in, out))
            continue;
        if (out.type == PlatformEvent::MouseMove) {
            if (moveStamped)
                out.time = m_eventClock.toLocal(m_pendingMoveStamp, PlatformClock::nowMicroseconds());
            // A button event ends the turn, so the buttons are held for all of its moves or none.
            if (m_heldButtons != 0) {
                events.push_back(out);
                continue;
            }
            // With no button held only the latest move is kept. For example, moves to (10,5),
            // (12,6) and (15,8) in one turn give a single MouseMove at (15,8).
            move = out;
            moved = true;
            continue;
        }
        const bool button = out.type == PlatformEvent::ButtonDown || out.type == PlatformEvent::ButtonUp;
        if (button) {
            const unsigned bit = 1u << out.button;
            // Down sets bit 1 << out.button and up clears it. m_heldButtons outlives the turn, so
            // a press in one turn makes the next turn's moves go out one by one.
            m_heldButtons = out.type == PlatformEvent::ButtonDown ? (m_heldButtons | bit) : (m_heldButtons & ~bit);
        }
        if (button && m_stampPending) {
            // One raw stamp serves one button event; clearing it keeps a later button without a
            // raw event from taking it.
            out.time = m_eventClock.toLocal(m_pendingStamp, PlatformClock::nowMicroseconds());
            m_stampPending = false;
        }
        if (button && moved) {
            // A move merged earlier goes out ahead of the button, keeping the order in which they
            // happened.
            events.push_back(move);
            moved = false;
        }
        events.push_back(out);
        // At most one button event per turn: whatever follows it stays queued for the next turn.
        if (button)
            break;
    }
    if (moved)
        events.push_back(move);
    return events;
}

void PlatformWindow::waitForEvent(int timeoutMilliseconds)
{
    if (PlatformVideo::start())
        SDL_WaitEventTimeout(nullptr, timeoutMilliseconds);
}

PlatformSize PlatformWindow::desktopSize() const
{
    PlatformSize size;
    if (!PlatformVideo::start())
        return size;
    int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    // SDL returns a negative index on failure; display 0 is used then, and also when there is no
    // window.
    if (display < 0)
        display = 0;
    SDL_DisplayMode mode;
    // When the query fails, size keeps its defaults.
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        size.width = mode.w;
        size.height = mode.h;
    }
    return size;
}

int PlatformWindow::refreshRate() const
{
    if (!m_window)
        return 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    // 0 stands for an unknown rate, whether the query failed or SDL reports none.
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::string PlatformWindow::lastError()
{
    return SDL_GetError();
}

void PlatformWindow::post(const PlatformEvent& event)
{
    if (!PlatformVideo::start())
        return;
    // Zeroed so that any field a case leaves unset is 0.
    SDL_Event out{};
    // With no window the events carry window id 0.
    const Uint32 windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    switch (event.type) {
    case PlatformEvent::Quit:
        out.type = SDL_QUIT;
        break;
    case PlatformEvent::MouseMove:
        out.type = SDL_MOUSEMOTION;
        out.motion.windowID = windowID;
        out.motion.x = event.x;
        out.motion.y = event.y;
        break;
    case PlatformEvent::ButtonDown:
    case PlatformEvent::ButtonUp: {
        const bool down = event.type == PlatformEvent::ButtonDown;
        out.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        out.button.windowID = windowID;
        // Any button other than Left is posted as the right button.
        out.button.button = event.button == PlatformEvent::Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        out.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        out.button.clicks = 1;
        out.button.x = event.x;
        out.button.y = event.y;
        break;
    }
    default:
        // Looks the type up in the same table translate uses, so a posted window event is read
        // back as the same PlatformEvent type with its width and height.
        for (const WindowEventKind& kind : kWindowEvents) {
            if (kind.type == event.type) {
                out.type = SDL_WINDOWEVENT;
                out.window.windowID = windowID;
                out.window.event = kind.sdl;
                out.window.data1 = event.width;
                out.window.data2 = event.height;
            }
        }
        break;
    }
    SDL_PushEvent(&out);
}

void PlatformWindow::postMouseMove(int x, int y)
{
    PlatformEvent event;
    event.type = PlatformEvent::MouseMove;
    event.x = x;
    event.y = y;
    post(event);
}

void PlatformWindow::postButton(PlatformEvent::Button button, bool down, int x, int y)
{
    PlatformEvent event;
    event.type = down ? PlatformEvent::ButtonDown : PlatformEvent::ButtonUp;
    event.button = button;
    event.x = x;
    event.y = y;
    post(event);
}

void PlatformWindow::postQuit()
{
    post(PlatformEvent());
}
