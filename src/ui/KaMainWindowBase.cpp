#include "ui/KaMainWindowBase.h"

#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "media/KaRenderer.h"

#include <cmath>
#include <cstddef>

namespace {

// No display is this large; a larger size is taken as a mistake.
const float kMaxSide = 65536.0f;
// The pointer changes kept for the next poll: far more than a hand makes in one frame.
const size_t kMaxPointerChanges = 1024;

} // namespace

KaMainWindowBase::KaMainWindowBase()
{
    m_sizeType = Pixel;
    m_positionType = Pixel;
    // The children's origin is the window's centre itself: a half-pixel shift would leave the
    // top row of a layout over the whole window undrawn and move every edge off the pixels.
    m_userPosition = KaVector3f32(0.0f, 0.0f, 0.5f);
    m_userSize = KaVector3f32(0.0f, 0.0f, 100.0f);
    markSizeDirty();
    m_layoutName = "VuRidive Application";
    camera2D.nearPlane = -2048.0f;
    camera2D.farPlane = 2048.0f;
}

KaMainWindowBase::~KaMainWindowBase() = default;

void KaMainWindowBase::setSizeType(int)
{
}

void KaMainWindowBase::setPositionType(int)
{
}

void KaMainWindowBase::setFullscreen(bool fullscreen)
{
    m_fullscreen = fullscreen;
}

bool KaMainWindowBase::isFullscreen()
{
    return m_fullscreen;
}

void KaMainWindowBase::setPosition(const KaVector3f32&)
{
}

void KaMainWindowBase::setSize(const KaVector3f32& size)
{
    KaLayout::setSize(KaVector3f32(size.x, size.y, 100.0f));
}

std::vector<KaMainWindowBase::PointerChange> KaMainWindowBase::takePointerChanges()
{
    std::vector<PointerChange> changes;
    changes.swap(m_pointerChanges);
    return changes;
}

void KaMainWindowBase::moveCursor(const KaVector2s32& position, uint64_t time)
{
    m_previousCursorPosition = m_cursorPosition;
    m_cursorPosition = position;
    if (m_buttons == 0)
        return;
    PointerChange move;
    move.position = position;
    move.time = time != 0 ? time : KaTimer::now();
    record(move);
}

void KaMainWindowBase::record(const PointerChange& change)
{
    // Nothing takes the record while no input manager polls this window: a move then takes
    // the place of the move before it, else the oldest change goes, rather than the record
    // growing without end.
    if (m_pointerChanges.size() >= kMaxPointerChanges) {
        if (change.isMove() && m_pointerChanges.back().isMove()) {
            m_pointerChanges.back() = change;
            return;
        }
        m_pointerChanges.erase(m_pointerChanges.begin());
    }
    m_pointerChanges.push_back(change);
}

void KaMainWindowBase::changeButtons(uint32_t buttons, uint64_t time)
{
    if (time == 0)
        time = KaTimer::now();
    m_previousButtons = m_buttons;
    m_buttons = buttons;
    for (uint32_t button : {kLeftButton, kRightButton}) {
        if ((m_previousButtons & button) == (buttons & button))
            continue;
        PointerChange edge;
        edge.button = button;
        edge.down = (buttons & button) != 0;
        edge.position = m_cursorPosition;
        edge.time = time;
        record(edge);
    }
}

void KaMainWindowBase::setupCamera2D()
{
    camera2D.kind = KaCamera::Orthographic;
    resizeCamera2D(size());
}

void KaMainWindowBase::resizeCamera2D(const KaVector3f32& size)
{
    const float w = std::trunc(size.x);
    const float h = std::trunc(size.y);
    // Empty bounds would make the projection fail and every later mapping divide by zero.
    if (!(w >= 1.0f && h >= 1.0f && w <= kMaxSide && h <= kMaxSide))
        return;
    camera2D.setViewport(uint32_t(w), uint32_t(h));
    camera2D.setOrthoPlanes(-size.x / 2, size.x / 2, size.y / 2, -size.y / 2);
    camera2D.nearPlane = -2048.0f;
    camera2D.farPlane = 2048.0f;
}

void KaMainWindowBase::renderLists()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    drawList3D.call();
    // Until the window has a size the camera has no bounds to project with.
    if (camera2D.viewportWidth != 0 && camera2D.viewportHeight != 0) {
        camera2D.applyProjection();
        camera2D.applyTransformation();
    }
    renderer->disableZBuffer();
    drawList2D.call();
    renderer->enableZBuffer();
    renderer->color(1.0f, 1.0f, 1.0f, 1.0f);
    renderer->loadIdentity();
}
