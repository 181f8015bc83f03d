/*
 * Passes button state and the callback lists straight to the KaInputMgr singleton, while the
 * positions read through the wrapper go through map, which applies the transform the wrapper
 * inherits rather than the manager's own. Raw positions pass through unmapped, and mouseSpeed
 * applies the transform without its offset.
 */
#include "ui/KaInputMgrWrapper.h"

#include "foundation/KaCore.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaUtils.h"
#include "ui/KaDeviceOrientation.h"
#include "ui/KaScreen.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

KaInputMgrWrapper::KaInputMgrWrapper() = default;

KaInputMgrWrapper::~KaInputMgrWrapper() = default;

bool KaInputMgrWrapper::isMouseDown(unsigned index)
{
    return manager()->isMouseDown(index);
}

KaSignal1Param<unsigned>& KaInputMgrWrapper::onMouseUp()
{
    return manager()->onMouseUp();
}

KaSignal1Param<unsigned>& KaInputMgrWrapper::onMouseDown()
{
    return manager()->onMouseDown();
}

KaVector2s32 KaInputMgrWrapper::map(const KaVector2s32& position)
{
    KaMatrix4x4 m = transformMatrix(true);
    const bool turned = KaSingleton<KaDeviceOrientation>::instance()->isUpsideDown();
    if (turned && !KaCore::instance()->orientationLocked()) {
        const KaVector3f32 screen = KaScreen::instance()->size;
        // The half turn is made about the screen centre rounded to a whole unit: a screen 1024
        // wide gives floor(512.5) = 512 and floor(-511.5) = -512.
        m.translate(KaVector3f32(std::floor(screen.x / 2 + 0.5f), std::floor(screen.y / 2 + 0.5f), 0.0f));
        m = m * KaQuaternion::fromAxisAngle(KaVector3f32(0.0f, 0.0f, 1.0f), kPi).toMatrix();
        m.translate(KaVector3f32(std::floor(-screen.x / 2 + 0.5f), std::floor(-screen.y / 2 + 0.5f), 0.0f));
    }
    const KaVector3f32 mapped = m.transform(KaVector3f32(float(position.x), float(position.y), 0.0f));
    return KaVector2s32(truncateToInt32(mapped.x), truncateToInt32(mapped.y));
}

KaVector2s32 KaInputMgrWrapper::mousePosition(unsigned index)
{
    return map(manager()->mousePosition(index));
}

KaVector2s32 KaInputMgrWrapper::rawMousePosition(unsigned index)
{
    // Raw positions come back as the manager holds them, with no mapping.
    return manager()->rawMousePosition(index);
}

KaVector2s32 KaInputMgrWrapper::previousMousePosition(unsigned index)
{
    return map(manager()->previousMousePosition(index));
}

KaSignal0Param& KaInputMgrWrapper::onMouseMoved()
{
    return manager()->onMouseMoved();
}

KaSignal1Param<unsigned>& KaInputMgrWrapper::onMouseMove()
{
    return manager()->onMouseMove();
}

KaVector2s32 KaInputMgrWrapper::mouseSpeed()
{
    const KaVector2s32 speed = manager()->mouseSpeed();
    // The offset is left out because a speed is a difference of positions, and an offset would
    // only shift it by a constant.
    const KaVector3f32 turned =
        transformMatrix(false).transform(KaVector3f32(float(speed.x), float(speed.y), 0.0f));
    return KaVector2s32(truncateToInt32(turned.x), truncateToInt32(turned.y));
}
