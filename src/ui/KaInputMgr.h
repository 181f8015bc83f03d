#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaSignal.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "foundation/KaVector3f32.h"
#include "ui/KaMainWindowBase.h"

#include <cstddef>
#include <cstdint>

// A key as the key signal passes it; nothing on this platform produces key events.
struct KaKey {
    unsigned code = 0;
};

// Turns the pointer state the main window records into engine events. Once a frame the poll
// replays every change of the left button and every move made with a button held that the
// window recorded since the previous poll, in order and each at the place it happened (so a
// drag sees each turn of its path), then reads every pointer's window position; it maps
// positions into screen space (y growing upward from the bottom edge) through the manager's
// transform, remembers the recent movement and calls the prioritised press, release and move
// lists, nearest widget first; a press or release that no callback consumed goes to an
// unhandled signal. Widgets and the game use it through KaInputMgrWrapper. Main thread only.
class KaInputMgr : public KaSingleton<KaInputMgr> {
public:
    // The state of one pointer.
    struct MouseData {
        bool down = false;
        // The next real change of the button is swallowed (see simulateMouseDown).
        bool ignoreNext = false;
        // The next accepted move reports no jump from the position before the release.
        bool resetPrevious = false;
        KaVector2s32 position;
        KaVector2s32 rawPosition;
        KaVector2s32 previousPosition;
    };

    static constexpr int kKeyCount = 16;
    static constexpr int kAccelerationSamples = 100;
    static constexpr int kMoveRingSize = 64;

    KaInputMgr();
    virtual ~KaInputMgr();
    KaInputMgr(const KaInputMgr&) = delete;
    KaInputMgr& operator=(const KaInputMgr&) = delete;

    // Called once the window is set: a fresh state per pointer of the window and no key down,
    // an identity transform, the clocks started from now; the button changes the window
    // recorded before, the moves the speed is read from and any hold of presses are dropped,
    // so a manager set up again starts as a new one.
    void init();
    // The poll, once a frame before timers, animations and drawing. A poll coming 300 ms or
    // more after the previous one still counts every press and release and every move made
    // with a button held, but reads no other movement: the next poll reads the positions the
    // window still holds. Each move the window recorded counts at the time it was recorded,
    // never later than a button change the window reports after it; a position the poll reads
    // itself counts at the poll's time.
    void update();

    KaSignal1Param<KaKey&>& onKey() { return m_onKey; }

    virtual bool isMouseDown(unsigned index);
    // How many presses have been delivered; a release ends the press of the count it finds.
    // Through the manager itself, not the wrapper.
    uint64_t pressCount() const { return m_pressCount; }
    // In how many steps pointer 0 has moved since the last press (moves recorded within a
    // millisecond of each other make one step), at most kMoveRingSize.
    int stepsSincePress() const { return m_movesSincePress; }
    // When the button change or move being delivered happened (the timers' clock, in
    // microseconds), as the window recorded it; outside a delivery, the time of the last poll.
    // Times of clicks are compared with it, not with the time they are handled, which a long
    // frame may have put off.
    uint64_t eventTime() const { return m_eventTime; }
    // How many polls have run (init does not count them anew), and the time of the
    // last one (the timers' clock, in microseconds). The frame drawn before a poll is on screen
    // from that poll's time: a change made in one frame is first seen at the next poll.
    uint64_t pollCount() const { return m_pollCount; }
    uint64_t lastPollTime() const { return m_lastPollTime; }
    // Two clicks closer than this (microseconds) make a double click.
    static constexpr uint64_t kDoubleClickMicroseconds = 250000;
    // Called when a screen the player was using has just closed, or a screen has just opened
    // in answer to a click (a box asking a question where the object was): the presses aimed
    // at what was there before are held. Held are every press made before the change could be
    // seen (the rest of the poll running now, and those the window holds for the next poll),
    // and the second click of a double click on what was there: a press within a double
    // click's time of the last press or release before the change, or of a held press or its
    // release. Any other press made once the change is shown counts, however soon. Releases
    // always come, so no button stays held; the release of a held press ends no click.
    virtual void holdPresses();
    // Acts as if the button of pointer index went to state now; the next real change of
    // pointer index's button is then swallowed.
    virtual void simulateMouseDown(bool state, unsigned index);
    virtual KaSignal0Param& onMouseUpUnhandled();
    virtual KaSignal0Param& onMouseDownUnhandled();
    virtual KaSignal0Param& onFurtherEvent();
    virtual KaSignal1Param<unsigned>& onMouseUp();
    virtual KaSignal1Param<unsigned>& onMouseDown();
    virtual KaVector2s32 mousePosition(unsigned index);
    virtual KaVector2s32 rawMousePosition(unsigned index);
    virtual KaVector2s32 previousMousePosition(unsigned index);
    // The low 16 bits of each coordinate of mousePosition.
    virtual void mousePositionShort(int16_t& x, int16_t& y, unsigned index);
    virtual void mousePositionShort2(int16_t& x, int16_t& y, unsigned index);
    // The newest acceleration sample, each component truncated to 16 bits.
    virtual void acceleration(int16_t& x, int16_t& y, int16_t& z);
    // Mean of the n newest samples (n held to 1..100; 0 gives the zero vector).
    virtual KaVector3f32 averageAcceleration(int n);
    virtual KaSignal0Param& onMouseMoved();
    virtual KaSignal1Param<unsigned>& onMouseMove();
    // While locked every setter ignores its call.
    virtual void setLocked(bool locked);
    virtual void setMouseDown(bool state, unsigned index);
    // Keys 0 to 15; the key signal fires when a key goes up.
    virtual void setKeyState(unsigned key, bool down);
    // Takes a window point (pixels, y growing downward) through the transform to the screen.
    virtual void setMouseWindowPosition(const KaVector2s32& point, unsigned index);
    // Both values are taken as unsigned 16-bit numbers, always for pointer 0.
    virtual void setMousePosition16(int x, int y, unsigned index);
    virtual void setMousePosition(const KaVector2s32& point, unsigned index);
    virtual void setAngle(float degrees);
    virtual void setOffset(int x, int y);
    virtual void setScale(const KaVector3f32& scale);
    virtual KaVector3f32 scale();
    virtual KaSignal1Param<unsigned>& onFurtherMouseEvent();
    virtual unsigned pointerCount();
    // How far pointer 0 went in the 0.05 s up to the change being delivered (outside a
    // delivery, up to now), in screen units per second. Moves count at the times they happened,
    // however the polls fell, and a step between two of them is taken as even. Before its
    // button was last pressed the pointer counts as resting at the press (a quick move just
    // before a press is no part of what follows it); 0 once it rests.
    virtual KaVector2s32 mouseSpeed();

    // The window whose pointer state the poll reads.
    KaMainWindowBase* window = nullptr;

protected:
    // translation(offset) x rotation about Z(angle) x scale(scale).
    KaMatrix4x4 transformMatrix(bool withOffset) const;
    // Whether a hold keeps a press made at that time (see holdPresses).
    bool isHeld(uint64_t pressTime) const;
    // A press or release aimed at what was there before the hold, at that time.
    void noteHeldTouch(uint64_t time);

    bool m_locked = false;
    KaSignal1Param<KaKey&> m_onKey;
    bool m_keys[kKeyCount] = {};
    KaSignal0Param m_onMouseUpUnhandled;
    KaSignal0Param m_onFurtherEvent;
    KaSignal0Param m_onMouseDownUnhandled;
    KaSignal1Param<unsigned> m_onMouseUp;
    KaSignal1Param<unsigned> m_onMouseDown;
    KaArray<MouseData> m_mouseData;
    int16_t m_accelerationSamples[kAccelerationSamples][3] = {};
    int m_accelerationIndex = 0;
    KaSignal0Param m_onMouseMoved;
    KaSignal1Param<unsigned> m_onMouseMove;
    float m_angle = 0.0f;
    KaVector2s32 m_offset;
    KaVector3f32 m_scale = KaVector3f32(1.0f, 1.0f, 1.0f);
    KaSignal1Param<unsigned> m_onFurtherMouseEvent;
    KaTimer m_pollTimer;
    // A step of pointer 0, ending at time; moves less than a millisecond after a step's time
    // add up in it, so the ring spans more than the speed's 0.05 s.
    struct Move {
        uint64_t time = 0;
        int dx = 0;
        int dy = 0;
    };
    // The time a move being made now counts at: the delivery's during a poll, else now.
    uint64_t moveTime() const;
    Move m_moveRing[kMoveRingSize];
    int m_moveIndex = 0;
    bool m_polling = false;
    // The steps of the ring made since pointer 0's last press (at most the ring's size), and
    // when that press (or the set-up) was.
    int m_movesSincePress = 0;
    uint64_t m_movesStart = 0;
    uint64_t m_pressCount = 0;
    uint64_t m_eventTime = 0;
    // A hold asked for since the last poll began: every press is held until the next one.
    bool m_holdPending = false;
    // The poll that showed the last hold: presses made before it are held.
    uint64_t m_holdShownAt = 0;
    // While a hold's double click may still come: the last press or release aimed at what was
    // there before the hold; a press within a double click's time of it is held.
    bool m_holdingSecondClick = false;
    uint64_t m_lastHeldTouch = 0;
    // The button is down from a press made before the hold, or from a held press: its release
    // is a touch aimed at what was there before.
    bool m_heldPressDown = false;
    // The time of the newest button change read, once one was.
    bool m_changeRead = false;
    uint64_t m_lastChangeTime = 0;
    uint64_t m_lastPollTime = 0;
    uint64_t m_pollCount = 0;
};
