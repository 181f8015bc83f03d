#include "game/GameWarp.h"

#include "foundation/KaCurve.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaScreen.h"
#include "warp/KaWarp.h"

#include <cmath>

// View control: the player's drags turn the view, which coasts to rest after a release, and a
// release close to its press is a click on the scene.

namespace {

const float kPi = 3.1415927f;
const float kMaximumSpeed = 10000.0f;
const float kDegreesPerUnit = 0.5f;
const double kDecaySeconds = 0.4;

// The coasting's slow-down: the share of its starting speed the view keeps, over its duration.
const KaArray<double>& decayCurve()
{
    static const KaArray<double> curve = [] {
        KaArray<double> values;
        for (double share : {1.0, 0.65, 0.32, 0.15, 0.07, 0.03, 0.0})
            values.append(share);
        return values;
    }();
    return curve;
}

Application& application() { return *Application::instance(); }

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

float distance(const KaVector2s32& a, const KaVector2s32& b)
{
    const float dx = float(a.x - b.x);
    const float dy = float(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void GameWarp::setYaw(float degrees)
{
    const double a = double(finiteOrZero(degrees));
    double wrapped = a - std::trunc(a / 360.0) * 360.0;
    if (wrapped < -360.0 || wrapped > 360.0)
        wrapped = 0.0;
    m_yaw = float(wrapped);
}

void GameWarp::setPitch(float degrees)
{
    float pitch = finiteOrZero(degrees);
    if (pitch > 45.0f)
        pitch = 45.0f;
    if (pitch < -55.0f)
        pitch = -55.0f;
    m_pitch = pitch;
}

void GameWarp::setYawSpeed(float degreesPerSecond)
{
    m_yawSpeed = std::fmax(-kMaximumSpeed, std::fmin(kMaximumSpeed, finiteOrZero(degreesPerSecond)));
}

void GameWarp::setPitchSpeed(float degreesPerSecond)
{
    m_pitchSpeed = std::fmax(-kMaximumSpeed, std::fmin(kMaximumSpeed, finiteOrZero(degreesPerSecond)));
}

KaVector2s32 GameWarp::turnByScreen(const KaVector2s32& vector)
{
    KaQuaternion orientation = application().rootLayout().rotation();
    if (orientation == KaQuaternion())
        return vector;
    const KaVector3f32 turned =
        orientation.toMatrix().transform(KaVector3f32(float(vector.x), float(vector.y), 0.0f));
    return KaVector2s32(int32_t(std::lround(turned.x)), int32_t(std::lround(turned.y)));
}

void GameWarp::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (dragging) {
        m_dragging = true;
        m_pressPosition = input->mousePosition(0);
        m_lastPosition = m_pressPosition;
        stopCoasting();
        return;
    }
    // The moves the frame of the release brought turn the view as those of any other frame.
    followPointer(input->mousePosition(0));
    m_dragging = false;
    // A drag whose whole path came in one step (the pointer pressed and moved in a jump, as a
    // remote or scripted drag makes it) shows a distance but no speed: the view stays where the
    // drag left it rather than flying on, round to where it started.
    KaVector2s32 speed = KaInputMgr::instance()->stepsSincePress() > 1 ? input->mouseSpeed() : KaVector2s32(0, 0);
    if (application().InverseLook)
        speed = KaVector2s32(-speed.x, -speed.y);
    speed = turnByScreen(speed);
    setYawSpeed(kDegreesPerUnit * float(speed.x));
    setPitchSpeed(kDegreesPerUnit * float(speed.y));
    m_coastYawSpeed = m_yawSpeed;
    m_coastPitchSpeed = m_pitchSpeed;
    m_coastStart = KaInputMgr::instance()->eventTime();
    m_coastDone = 0.0;
    m_coasting = true;
}

void GameWarp::followPointer(const KaVector2s32& position)
{
    if (!m_dragging || !m_running)
        return;
    const KaVector2s32 moved = turnByScreen(position - m_lastPosition);
    const float sign = application().InverseLook ? -1.0f : 1.0f;
    setYaw(m_yaw - sign * kDegreesPerUnit * float(moved.x));
    setPitch(m_pitch + sign * kDegreesPerUnit * float(moved.y));
    m_lastPosition = position;
}

void GameWarp::coast()
{
    if (!m_coasting)
        return;
    // The turn is the area under the speed from the start of the coasting, so frames of any
    // length add up to the same.
    const uint64_t now = KaTimer::now();
    const double elapsed = now > m_coastStart ? double(now - m_coastStart) / 1000000.0 : 0.0;
    const double reached = std::fmin(elapsed, kDecaySeconds);
    const double turned =
        curveArea(reached, kDecaySeconds, decayCurve()) - curveArea(m_coastDone, kDecaySeconds, decayCurve());
    m_coastDone = reached;
    setYaw(float(double(m_yaw) - m_coastYawSpeed * turned));
    setPitch(float(m_coastPitchSpeed * turned + double(m_pitch)));
    const double share = evaluateCurve(reached, kDecaySeconds, decayCurve());
    setYawSpeed(float(m_coastYawSpeed * share));
    setPitchSpeed(float(m_coastPitchSpeed * share));
    if (reached >= kDecaySeconds)
        m_coasting = false;
}

void GameWarp::stopCoasting()
{
    m_coasting = false;
    setYawSpeed(0.0f);
    setPitchSpeed(0.0f);
}

bool GameWarp::onAnyPress(unsigned pointer)
{
    if (pointer != 0)
        return false;
    KaInputMgr* input = KaInputMgr::instance();
    const uint64_t time = input->eventTime();
    m_notedPress = input->pressCount();
    m_pressOnLine = m_dialog.lineUpSince(time);
    // Nothing of the new scene answers a press made before its cross-fade ended (the old
    // scene's picture still lay over it), nor one made while a forced move's guard stands.
    m_pressOnScene = !m_switching && time >= m_switchEndTime && !m_forcedMoveGuard.isStanding();
    return false;
}

bool GameWarp::sceneTakesClick()
{
    const bool noted = m_notedPress == KaInputMgr::instance()->pressCount();
    if (!m_dialog.isIdle() || (noted && m_pressOnLine)) {
        m_dialog.clickLine();
        return false;
    }
    return noted && m_pressOnScene;
}

bool GameWarp::onLookPress(unsigned pointer)
{
    if (pointer != 0)
        return true;
    m_lookPress = KaInputMgr::instance()->pressCount();
    setDragging(true);
    return false;
}

bool GameWarp::onLookMove(unsigned) { return true; }

bool GameWarp::onLookRelease(unsigned pointer)
{
    if (pointer != 0)
        return true;
    // Only the release of a press the scene saw can click it: a press that a screen took, the
    // screen going before the release, reaches nothing under that screen.
    const bool sawPress = m_lookPress != 0 && m_lookPress == KaInputMgr::instance()->pressCount();
    m_lookPress = 0;
    const bool click = sawPress &&
                       distance(KaInputMgrWrapper::instance()->mousePosition(0), m_pressPosition) < kClickDistance &&
                       sceneTakesClick();
    // A click that changes the scene ends the round: the scenes that follow are no longer shown.
    KaWarp* const current = m_currentWarp;
    KaWarp* const scenes[] = {m_importedWarp, m_currentWarp};
    for (KaWarp* scene : scenes) {
        if (!scene || m_currentWarp != current)
            continue;
        scene->resetMarkerButtons();
        if (click)
            scene->handleClick();
    }
    setDragging(false);
    return true;
}

void GameWarp::Update()
{
    // A puzzle or a close-up lies under the notices: they keep to their strip along the top,
    // which leaves its frame clear.
    if (m_puzzles)
        m_notifier.keepToStrip(m_puzzles->anyOpen() || m_inventoryMenu.inventory().toolBox().isShown());
    coverStrips();
    if (!m_running) {
        stopCoasting();
        return;
    }
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (!input->isMouseDown(0))
        setDragging(false);
    const KaVector2s32 position = input->mousePosition(0);
    if (m_dragging)
        followPointer(position);
    else
        coast();

    const bool away = distance(position, m_pressPosition) >= kClickDistance;
    const float yawRadians = m_yaw * kPi / 180.0f;
    const float pitchRadians = m_pitch * kPi / 180.0f;
    const KaQuaternion yawTurn(0.0f, std::sin(yawRadians / 2.0f), 0.0f, std::cos(yawRadians / 2.0f));
    const KaQuaternion pitchTurn(std::sin(pitchRadians / 2.0f), 0.0f, 0.0f, std::cos(pitchRadians / 2.0f));
    const KaQuaternion view = yawTurn * pitchTurn;
    KaWarp* const scenes[] = {m_importedWarp, m_currentWarp};
    for (KaWarp* scene : scenes) {
        if (!scene)
            continue;
        if (away)
            scene->resetMarkerButtons();
        scene->setCameraRotation(view);
    }
    // A handler of the imported scene's animations may change the scenes: read them again.
    if (m_importedWarp)
        m_importedWarp->update();
    if (m_currentWarp)
        m_currentWarp->update();
}
