/*
 * Drives the platform window at the root of the layout tree. processMessage pumps queued events in
 * bounded batches through windowProc, which turns window coordinates into surface pixels and hands
 * moves and button changes to the base's pointer record. Every size change goes through applySize,
 * which keeps the flat camera, the layout size and the screen's size together. In full screen,
 * losing the focus minimises the window and gives back the display mode, and regaining it restores
 * both; each switch fires activationChanged.
 */
#include "ui/KaMainWindow.h"

#include "foundation/KaLog.h"
#include "platform/PlatformDesktop.h"
#include "ui/KaScreen.h"

#include <cmath>
#include <string>

namespace {

// Caption and text of the warning that setDisplayMode shows when the display refuses the window's
// size.
const char* const kCaption = "VuRidive";
const char* const kFullscreenRefused = "The Fullscreen Mode Is Not Supported By\nYour Video Card.";
// How long a minimised window waits for a message before the frame runs anyway.
const int kMinimizedWaitMilliseconds = 50;
// The platform's batches (each up to one button change) one turn handles at most.
const int kMaxBatchesPerTurn = 64;

// Truncates toward zero: 799.9 gives 799 and -0.5 gives 0.
int whole(float value)
{
    return int(std::trunc(value));
}

} // namespace

KaMainWindow::KaMainWindow() = default;

KaMainWindow::~KaMainWindow() = default;

bool KaMainWindow::create()
{
    const KaVector3f32 wanted = size();
    const int w = whole(wanted.x);
    const int h = whole(wanted.y);
    const std::string title = name().c_str();
    // On failure nothing else is touched and created stays false, so paint requests go unanswered.
    if (!m_handle.create(title, w, h, isFullscreen())) {
        logMessage("[KaMainWindow::create(const KaString& name)] Window Creation Error.\n");
        return false;
    }
    // On refusal only the flag is cleared; the window already made stays as it is.
    if (isFullscreen() && !setDisplayMode())
        setFullscreen(false);
    m_handle.show();
    m_handle.raise();
    // The cursor is drawn by the program itself.
    m_handle.setCursorVisible(false);
    // The system may have given another size than asked (a full-screen window covers the desktop).
    const PlatformSize client = m_handle.clientSize();
    const KaVector2s32 pixels = toPixels(client.width, client.height);
    // For example, 1280x720 asked in full screen on a 1920x1080 desktop that kept its mode leaves
    // the layouts, camera and screen at 1920x1080.
    if (pixels.x != w || pixels.y != h)
        applySize(KaVector3f32(float(pixels.x), float(pixels.y), 0.0f));
    // The camera is set up only once the size is final, so it fits the surface actually drawn on.
    setupCamera2D();
    minimized = false;
    created = true;
    return true;
}

bool KaMainWindow::destroy()
{
    const bool destroyed = m_handle.destroy();
    // Cleared whatever the platform answered, so Exposed stops calling the paint handler.
    created = false;
    return destroyed;
}

void* KaMainWindow::nativeHandle()
{
    return m_handle.nativeHandle();
}

unsigned KaMainWindow::pointerCount()
{
    return 1;
}

KaVector2s32 KaMainWindow::pointerPosition(unsigned)
{
    return m_cursorPosition;
}

KaVector2s32 KaMainWindow::previousPointerPosition(unsigned)
{
    return m_previousCursorPosition;
}

uint32_t KaMainWindow::buttonState(unsigned)
{
    return m_buttons;
}

uint32_t KaMainWindow::previousButtonState(unsigned)
{
    return m_previousButtons;
}

bool KaMainWindow::setName(const KaString& name)
{
    if (name.size() == 0)
        return false;
    // The layout's answer is not used. Once a window exists, the title's answer is returned;
    // before that, create reads the name back as the title.
    KaLayout::setName(name);
    if (m_handle.exists())
        return m_handle.setTitle(name.c_str());
    return true;
}

void KaMainWindow::setSize(const KaVector3f32& size)
{
    if (!applySize(size))
        return;
    if (m_handle.exists())
        m_handle.setClientSize(whole(size.x), whole(size.y));
}

bool KaMainWindow::applySize(const KaVector3f32& wanted)
{
    // The negated test refuses a NaN side too. A side above 65536 still resizes the layouts, while
    // resizeCamera2D keeps the previous mapping.
    if (!(wanted.x >= 1.0f && wanted.y >= 1.0f))
        return false;
    resizeCamera2D(wanted);
    KaMainWindowBase::setSize(wanted);
    // Read back through size(), so the screen gets the layout's computed size rather than the
    // request.
    KaScreen::instance()->size = size();
    return true;
}

KaVector2s32 KaMainWindow::desktopSize()
{
    const PlatformSize desktop = m_handle.desktopSize();
    return KaVector2s32(desktop.width, desktop.height);
}

void KaMainWindow::processMessage()
{
    // Lets a minimised window wait up to 50 ms instead of spinning; the batches below then handle
    // whatever arrived.
    if (minimized)
        m_handle.waitForEvent(kMinimizedWaitMilliseconds);
    // Bounded, so that a flood of system events cannot keep the frame from coming.
    for (int batch = 0; batch < kMaxBatchesPerTurn; ++batch) {
        const std::vector<PlatformEvent> events = m_handle.takeTurnEvents();
        // An empty batch means the queue is drained and ends the turn early.
        if (events.empty())
            break;
        for (const PlatformEvent& event : events)
            windowProc(event);
    }
}

void KaMainWindow::windowProc(const PlatformEvent& event)
{
    switch (event.type) {
    case PlatformEvent::Quit:
        quitRequested = true;
        break;
    case PlatformEvent::SizeChanged: {
        // The system has already resized the window: only what depends on its size follows.
        const KaVector2s32 pixels = toPixels(event.width, event.height);
        applySize(KaVector3f32(float(pixels.x), float(pixels.y), 0.0f));
        break;
    }
    case PlatformEvent::FocusGained:
    case PlatformEvent::Restored:
        // Repeated focus events change nothing: activation happens only from the minimised state,
        // and deactivation only out of it.
        if (isFullscreen() && minimized)
            activate();
        break;
    case PlatformEvent::FocusLost:
    case PlatformEvent::Minimized:
        if (isFullscreen() && !minimized)
            deactivate();
        break;
    case PlatformEvent::Exposed:
        // The handler runs only between a successful create and destroy.
        if (created && m_paintHandler)
            m_paintHandler();
        break;
    case PlatformEvent::MouseMove:
        moveCursor(toPixels(event.x, event.y), event.time);
        break;
    case PlatformEvent::ButtonDown:
    case PlatformEvent::ButtonUp:
        changeButton(event.button, event.type == PlatformEvent::ButtonDown, toPixels(event.x, event.y), event.time);
        break;
    }
}

KaVector2s32 KaMainWindow::toPixels(int x, int y) const
{
    const PlatformSize client = m_handle.clientSize();
    const PlatformSize drawable = m_handle.drawableSize();
    // Scales only when both sizes are positive and differ; otherwise coordinates pass through
    // unchanged.
    if (client.width <= 0 || client.height <= 0 || client == drawable || drawable.width <= 0
        || drawable.height <= 0)
        return KaVector2s32(x, y);
    // 64-bit products keep large coordinates from overflowing, and the division truncates. A
    // client of 800x600 over a drawable of 1600x1200 maps (100, 50) to (200, 100).
    return KaVector2s32(int32_t(int64_t(x) * drawable.width / client.width),
                        int32_t(int64_t(y) * drawable.height / client.height));
}

void KaMainWindow::changeButton(PlatformEvent::Button button, bool down, const KaVector2s32& position,
                                uint64_t time)
{
    // A button can change without a move before it (a click that gives the focus): the
    // position it happened at counts.
    if (position != m_cursorPosition)
        moveCursor(position, time);
    // Every button other than the left counts as the right.
    const uint32_t bit = button == PlatformEvent::Left ? kLeftButton : kRightButton;
    changeButtons(down ? (m_buttons | bit) : (m_buttons & ~bit), time);
    m_handle.setMouseCaptured(down);
}

bool KaMainWindow::setDisplayMode()
{
    const KaVector3f32 own = size();
    const int w = whole(own.x);
    const int h = whole(own.y);
    const KaVector2s32 desktop = desktopSize();
    // Nothing to switch when the desktop already has the window's size.
    if (desktop.x == w && desktop.y == h)
        return true;
    if (m_handle.changeDisplayMode(w, h))
        return true;
    PlatformDesktop::current().showWarning(kCaption, kFullscreenRefused);
    return false;
}

void KaMainWindow::activate()
{
    m_handle.raise();
    m_handle.restore();
    setDisplayMode();
    // minimized changes before the signal fires, so listeners see the new state; deactivate keeps
    // the same order.
    minimized = false;
    activationChanged.call();
}

void KaMainWindow::deactivate()
{
    m_handle.minimize();
    m_handle.restoreDisplayMode();
    minimized = true;
    activationChanged.call();
}
