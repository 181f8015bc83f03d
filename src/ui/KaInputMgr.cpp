#include "ui/KaInputMgr.h"

#include "foundation/KaQuaternion.h"
#include "foundation/KaUtils.h"
#include "ui/KaMainWindowBase.h"
#include "ui/KaScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;
// A poll this long after the previous one reads nothing.
constexpr double kStallMicroseconds = 300000.0;
// The stretch of movement mouseSpeed averages over.
constexpr uint64_t kSpeedWindowMicroseconds = 50000;
// Moves closer than this to a step's time add up in that step.
constexpr uint64_t kStepMicroseconds = 1000;

KaVector2s32 truncated(const KaVector3f32& v)
{
    return KaVector2s32(truncateToInt32(v.x), truncateToInt32(v.y));
}

} // namespace

KaInputMgr::KaInputMgr() = default;

KaInputMgr::~KaInputMgr() = default;

void KaInputMgr::init()
{
    // Button changes from before the manager was set up belong to nobody.
    if (window)
        window->takePointerChanges();
    m_mouseData.resize(window ? window->pointerCount() : 0);
    for (unsigned i = 0; i < m_mouseData.count(); ++i)
        m_mouseData[i] = MouseData();
    // Nor do the moves made before: no speed comes from them.
    for (Move& move : m_moveRing)
        move = Move();
    for (bool& key : m_keys)
        key = false;
    m_locked = false;
    m_angle = 0.0f;
    m_offset = KaVector2s32(0, 0);
    m_scale = KaVector3f32(1.0f, 1.0f, 1.0f);
    for (auto& sample : m_accelerationSamples)
        sample[0] = sample[1] = sample[2] = 0;
    m_accelerationIndex = 0;
    // Both clocks count from now, also when init runs again.
    m_pollTimer.reset();
    m_pollTimer.start();
    m_eventTime = KaTimer::now();
    m_lastPollTime = m_eventTime;
    m_holdPending = false;
    m_holdShownAt = 0;
    m_holdingSecondClick = false;
    m_lastHeldTouch = 0;
    m_heldPressDown = false;
    m_changeRead = false;
    m_lastChangeTime = 0;
    m_moveIndex = 0;
    m_movesSincePress = 0;
    m_movesStart = m_eventTime;
}

void KaInputMgr::update()
{
    if (!window)
        return;
    const uint64_t now = KaTimer::now();
    // A clock put back (another clock given to the timers) holds no press on a time of the old one.
    if (now < m_lastPollTime) {
        m_holdShownAt = 0;
        m_holdingSecondClick = false;
        m_changeRead = false;
    }
    m_lastPollTime = now;
    m_eventTime = now;
    ++m_pollCount;
    const bool stalled = m_pollTimer.timeFromLastMarkAndMark() >= kStallMicroseconds;
    // The frame that showed a hold's change has gone: presses are read against it from here on.
    if (m_holdPending) {
        m_holdPending = false;
        m_holdShownAt = now;
    }
    m_polling = true;
    std::vector<KaMainWindowBase::PointerChange> changes = window->takePointerChanges();
    // The system may stamp a button change with the time it happened and a move only with the
    // time it was read: a move reported before a button change came no later than it.
    uint64_t limit = UINT64_MAX;
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        if (!change->isMove())
            limit = change->time;
        else if (change->time > limit)
            change->time = limit;
    }
    // Every change of the left button since the last poll counts once, in order, where it
    // happened: several may come within one frame, and a stall loses none of them. So does
    // every move made with a button held, in its place among them and at its time: a drag that
    // turned within one frame is followed along its path.
    for (const KaMainWindowBase::PointerChange& change : changes) {
        if (change.isMove()) {
            m_eventTime = change.time;
            setMouseWindowPosition(change.position, 0);
            continue;
        }
        if (change.button != KaMainWindowBase::kLeftButton)
            continue;
        if (!m_changeRead || change.time > m_lastChangeTime)
            m_lastChangeTime = change.time;
        m_changeRead = true;
        if (change.down) {
            // The callbacks may ask for a hold, which holds the presses that follow.
            if (isHeld(change.time)) {
                m_heldPressDown = true;
                noteHeldTouch(change.time);
                continue;
            }
            // A press that counts ends the watch for a hold's double click.
            m_holdingSecondClick = false;
        } else if (m_heldPressDown) {
            m_heldPressDown = false;
            noteHeldTouch(change.time);
        }
        m_eventTime = change.time;
        setMouseWindowPosition(change.position, 0);
        setMouseDown(change.down, 0);
    }
    m_eventTime = now;
    if (!stalled) {
        const unsigned pointers = window->pointerCount();
        for (unsigned i = 0; i < pointers; ++i)
            setMouseWindowPosition(window->pointerPosition(i), i);
    }
    m_polling = false;
}

bool KaInputMgr::isMouseDown(unsigned index)
{
    return index < m_mouseData.count() && static_cast<const KaArray<MouseData>&>(m_mouseData)[index].down;
}

void KaInputMgr::holdPresses()
{
    m_holdPending = true;
    // The last change read (the click that asked for the hold, if one did) starts the watch for
    // the second click of a double click; the button held now was pressed on what was there.
    m_holdingSecondClick = m_changeRead;
    m_lastHeldTouch = m_lastChangeTime;
    m_heldPressDown = isMouseDown(0);
}

bool KaInputMgr::isHeld(uint64_t pressTime) const
{
    if (m_holdPending || pressTime < m_holdShownAt)
        return true;
    return m_holdingSecondClick &&
           (pressTime < m_lastHeldTouch || pressTime - m_lastHeldTouch < kDoubleClickMicroseconds);
}

void KaInputMgr::noteHeldTouch(uint64_t time)
{
    if (!m_holdingSecondClick || time > m_lastHeldTouch)
        m_lastHeldTouch = time;
    m_holdingSecondClick = true;
}

void KaInputMgr::simulateMouseDown(bool state, unsigned index)
{
    if (m_locked)
        return;
    setMouseDown(state, 0);
    if (index < m_mouseData.count())
        m_mouseData[index].ignoreNext = true;
}

KaSignal0Param& KaInputMgr::onMouseUpUnhandled()
{
    return m_onMouseUpUnhandled;
}

KaSignal0Param& KaInputMgr::onMouseDownUnhandled()
{
    return m_onMouseDownUnhandled;
}

KaSignal0Param& KaInputMgr::onFurtherEvent()
{
    return m_onFurtherEvent;
}

KaSignal1Param<unsigned>& KaInputMgr::onMouseUp()
{
    return m_onMouseUp;
}

KaSignal1Param<unsigned>& KaInputMgr::onMouseDown()
{
    return m_onMouseDown;
}

KaVector2s32 KaInputMgr::mousePosition(unsigned index)
{
    if (index >= m_mouseData.count())
        return KaVector2s32();
    return static_cast<const KaArray<MouseData>&>(m_mouseData)[index].position;
}

KaVector2s32 KaInputMgr::rawMousePosition(unsigned index)
{
    if (index >= m_mouseData.count())
        return KaVector2s32();
    return static_cast<const KaArray<MouseData>&>(m_mouseData)[index].rawPosition;
}

KaVector2s32 KaInputMgr::previousMousePosition(unsigned index)
{
    if (index >= m_mouseData.count())
        return KaVector2s32();
    return static_cast<const KaArray<MouseData>&>(m_mouseData)[index].previousPosition;
}

void KaInputMgr::mousePositionShort(int16_t& x, int16_t& y, unsigned index)
{
    const KaVector2s32 p = mousePosition(index);
    x = int16_t(uint16_t(uint32_t(p.x)));
    y = int16_t(uint16_t(uint32_t(p.y)));
}

void KaInputMgr::mousePositionShort2(int16_t& x, int16_t& y, unsigned index)
{
    mousePositionShort(x, y, index);
}

void KaInputMgr::acceleration(int16_t& x, int16_t& y, int16_t& z)
{
    const KaVector3f32 a = averageAcceleration(1);
    x = int16_t(uint16_t(uint32_t(truncateToInt32(a.x))));
    y = int16_t(uint16_t(uint32_t(truncateToInt32(a.y))));
    z = int16_t(uint16_t(uint32_t(truncateToInt32(a.z))));
}

KaVector3f32 KaInputMgr::averageAcceleration(int n)
{
    if (n <= 0)
        return KaVector3f32();
    if (n > kAccelerationSamples)
        n = kAccelerationSamples;
    KaVector3f32 sum;
    for (int k = 0; k < n; ++k) {
        const int16_t* sample = m_accelerationSamples[positiveModulo(m_accelerationIndex - k, kAccelerationSamples)];
        sum += KaVector3f32(sample[0], sample[1], sample[2]);
    }
    return sum / float(n);
}

KaSignal0Param& KaInputMgr::onMouseMoved()
{
    return m_onMouseMoved;
}

KaSignal1Param<unsigned>& KaInputMgr::onMouseMove()
{
    return m_onMouseMove;
}

void KaInputMgr::setLocked(bool locked)
{
    m_locked = locked;
}

void KaInputMgr::setMouseDown(bool state, unsigned index)
{
    if (m_locked || index >= m_mouseData.count())
        return;
    MouseData& data = m_mouseData[index];
    if (state == data.down) {
        data.ignoreNext = false;
        return;
    }
    if (!state)
        data.resetPrevious = true;
    if (data.ignoreNext)
        return;
    data.down = state;
    // The callbacks may change the pointer array: nothing below reads data again.
    if (state) {
        ++m_pressCount;
        if (index == 0) {
            m_movesSincePress = 0;
            m_movesStart = moveTime();
        }
        if (!m_onMouseDown.call(index) && index == 0)
            m_onMouseDownUnhandled.call();
    } else {
        if (!m_onMouseUp.call(index) && index == 0)
            m_onMouseUpUnhandled.call();
    }
}

void KaInputMgr::setKeyState(unsigned key, bool down)
{
    if (m_locked || key >= unsigned(kKeyCount) || m_keys[key] == down)
        return;
    m_keys[key] = down;
    if (!down) {
        KaKey released;
        released.code = key;
        m_onKey.call(released);
    }
}

KaMatrix4x4 KaInputMgr::transformMatrix(bool withOffset) const
{
    KaMatrix4x4 m;
    if (withOffset)
        m.translate(KaVector3f32(float(m_offset.x), float(m_offset.y), 0.0f));
    const float half = m_angle * kPi / 180.0f / 2.0f;
    m = m * KaQuaternion(0.0f, 0.0f, std::sin(half), std::cos(half)).toMatrix();
    m.scale(m_scale);
    return m;
}

void KaInputMgr::setMouseWindowPosition(const KaVector2s32& point, unsigned index)
{
    if (m_locked || index >= m_mouseData.count())
        return;
    const int32_t height = truncateToInt32(KaScreen::instance()->size.y);
    const KaVector3f32 screen(float(point.x), float(height) - float(point.y), 0.0f);
    m_mouseData[index].rawPosition = point;
    setMousePosition(truncated(transformMatrix(true).transform(screen)), index);
}

void KaInputMgr::setMousePosition16(int x, int y, unsigned)
{
    setMousePosition(KaVector2s32(uint16_t(x), uint16_t(y)), 0);
}

void KaInputMgr::setMousePosition(const KaVector2s32& point, unsigned index)
{
    if (m_locked || index >= m_mouseData.count())
        return;
    MouseData& data = m_mouseData[index];
    if (point == data.position)
        return;
    if (index == 0) {
        const KaVector2s32 step = point - data.position;
        const uint64_t time = moveTime();
        Move& newest = m_moveRing[(m_moveIndex + kMoveRingSize - 1) % kMoveRingSize];
        if (m_movesSincePress > 0 && time < newest.time + kStepMicroseconds) {
            newest.dx += step.x;
            newest.dy += step.y;
        } else {
            Move& move = m_moveRing[m_moveIndex];
            move.time = time;
            move.dx = step.x;
            move.dy = step.y;
            m_moveIndex = (m_moveIndex + 1) % kMoveRingSize;
            if (m_movesSincePress < kMoveRingSize)
                ++m_movesSincePress;
        }
    }
    data.previousPosition = data.resetPrevious ? point : data.position;
    data.position = point;
    m_onMouseMove.call(index);
    if (index == 0)
        m_onMouseMoved.call();
    if (index < m_mouseData.count())
        m_mouseData[index].resetPrevious = false;
}

void KaInputMgr::setAngle(float degrees)
{
    m_angle = degrees;
}

void KaInputMgr::setOffset(int x, int y)
{
    m_offset = KaVector2s32(x, y);
}

void KaInputMgr::setScale(const KaVector3f32& scale)
{
    m_scale = scale;
}

KaVector3f32 KaInputMgr::scale()
{
    return m_scale;
}

KaSignal1Param<unsigned>& KaInputMgr::onFurtherMouseEvent()
{
    return m_onFurtherMouseEvent;
}

unsigned KaInputMgr::pointerCount()
{
    return window ? window->pointerCount() : 0;
}

uint64_t KaInputMgr::moveTime() const
{
    return m_polling ? m_eventTime : KaTimer::now();
}

KaVector2s32 KaInputMgr::mouseSpeed()
{
    uint64_t end = moveTime();
    // A release the system stamped may come a moment before a move stamped only when read.
    if (m_movesSincePress > 0)
        end = std::max(end, m_moveRing[(m_moveIndex + kMoveRingSize - 1) % kMoveRingSize].time);
    const uint64_t windowStart = end > kSpeedWindowMicroseconds ? end - kSpeedWindowMicroseconds : 0;
    double dx = 0.0;
    double dy = 0.0;
    // Newest first; a step covers the time from the step before it (or the press) to its own.
    int entry = m_moveIndex;
    for (int walked = 0; walked < m_movesSincePress; ++walked) {
        entry = (entry + kMoveRingSize - 1) % kMoveRingSize;
        const Move& move = m_moveRing[entry];
        if (move.time <= windowStart)
            break;
        uint64_t from = move.time;
        if (walked + 1 < m_movesSincePress)
            from = m_moveRing[(entry + kMoveRingSize - 1) % kMoveRingSize].time;
        else if (m_movesSincePress < kMoveRingSize)
            from = m_movesStart;
        from = std::min(from, move.time);
        double share = 1.0;
        if (from < windowStart)
            share = double(move.time - windowStart) / double(move.time - from);
        dx += move.dx * share;
        dy += move.dy * share;
    }
    const double seconds = kSpeedWindowMicroseconds / 1000000.0;
    return KaVector2s32(truncateToInt32(dx / seconds), truncateToInt32(dy / seconds));
}
