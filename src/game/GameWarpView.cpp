#include "game/GameWarp.h"

#include "foundation/KaMatrix4x4.h"
#include "foundation/KaQuaternion.h"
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
const float kDecayCurve[] = {1.0f, 0.65f, 0.32f, 0.15f, 0.07f, 0.03f, 0.0f};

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
    m_dragging = dragging;
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (dragging) {
        m_pressPosition = input->mousePosition(0);
        m_lastPosition = m_pressPosition;
        m_yawDecay.stop();
        m_pitchDecay.stop();
        m_lookTimer.reset();
        m_lookTimer.start();
        return;
    }
    m_lookTimer.timeFromLastMarkAndMark();
    KaVector2s32 speed = input->mouseSpeed();
    if (application().InverseLook)
        speed = KaVector2s32(-speed.x, -speed.y);
    speed = turnByScreen(speed);
    setYawSpeed(kDegreesPerUnit * float(speed.x));
    setPitchSpeed(kDegreesPerUnit * float(speed.y));
    startSpeedDecay();
}

void GameWarp::startSpeedDecay()
{
    m_yawDecay.stop();
    m_pitchDecay.stop();
    m_yawDecay.curve.clear();
    m_pitchDecay.curve.clear();
    for (float point : kDecayCurve) {
        m_yawDecay.curve.append(double(m_yawSpeed) * point);
        m_pitchDecay.curve.append(double(m_pitchSpeed) * point);
    }
    m_yawDecay.play();
    m_pitchDecay.play();
}

bool GameWarp::onLookPress(unsigned pointer)
{
    if (pointer != 0)
        return true;
    // Nothing of the new scene answers a press made before its cross-fade ended: the old
    // scene's picture still lay over it.
    KaInputMgr* input = KaInputMgr::instance();
    const bool shown = !m_switching && input->eventTime() >= m_switchEndTime;
    m_lookPress = shown ? input->pressCount() : 0;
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
    const bool click =
        sawPress && distance(KaInputMgrWrapper::instance()->mousePosition(0), m_pressPosition) < kClickDistance;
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
    if (!m_running)
        return;
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (!input->isMouseDown(0))
        setDragging(false);
    const bool inverse = application().InverseLook;
    const KaVector2s32 position = input->mousePosition(0);
    if (m_dragging) {
        const KaVector2s32 moved =
            turnByScreen(KaVector2s32(position.x - m_lastPosition.x, position.y - m_lastPosition.y));
        const float sign = inverse ? -1.0f : 1.0f;
        setYaw(m_yaw - sign * kDegreesPerUnit * float(moved.x));
        setPitch(m_pitch + sign * kDegreesPerUnit * float(moved.y));
        m_lastPosition = position;
    } else {
        const float seconds = float(m_lookTimer.timeFromLastMarkAndMark() / 1000000.0);
        setYaw(m_yaw - m_yawSpeed * seconds);
        setPitch(m_pitchSpeed * seconds + m_pitch);
    }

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
