/*
 * Lays out a node lazily: its size, its position inside its parent, the depth its children span
 * and its world matrix are each computed only when read, behind a dirty flag and a busy flag.
 * Setters only mark flags. The getters size, position and worldTransformationMatrix run the
 * updates in dependency order, and each update signals only when its result changed. Callbacks
 * hooked on the children's size signals and on the parent's size and matrix signals mark this
 * layout dirty, so changes spread through the tree. While the debug draw mode is 1, an outline and
 * an anchor cross are drawn from the main window's 2D draw list.
 */
#include "ui/KaLayout.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaMainWindow.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Starts one lazy update: false when nothing is to be done. A re-entered update is logged
// and computed again with the values at hand.
bool beginUpdate(bool& dirty, bool& busy, const char* reentered)
{
    if (!dirty)
        return false;
    // Re-entry, for example from a signal fired during the same update, is logged but still
    // computed.
    if (busy)
        logMessage("%s", reentered);
    // Dirty is cleared before the work starts, so a change signalled during the computation marks
    // the value again for the next read.
    dirty = false;
    busy = true;
    return true;
}

void buildDebugMesh(KaMesh& mesh, int mode, const KaColor& color)
{
    mesh.setConf(4, 4, mode);
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    for (uint32_t i = 0; i < 4; ++i) {
        mesh.setIndex(i, uint16_t(i));
        // Every vertex starts at the origin; updateDebugMeshes places them once the size is known.
        mesh.setVertex(i, 0.0f, 0.0f, 0.0f);
        mesh.setNormal(i, 0.0f, 0.0f, 1.0f);
        mesh.setTextureCoordinate(i, 0.0f, 0.0f);
        mesh.setColor(i, rgba);
    }
}

// The main window's flat draw list when the window object exists.
KaSignal0Param* existingDrawList()
{
    KaMainWindow* window = KaSingleton<KaMainWindow>::existingInstance();
    // The window may already be gone when a layout is destroyed, so callers skip the draw list
    // rather than creating a window.
    return window ? &window->drawList2D : nullptr;
}

const int kLineLoop = 3;
const int kLines = 2;

} // namespace

float KaLayout::worldZ(KaI3DObject2& node)
{
    // The z of the node's origin after its full world transform.
    return node.worldTransformationMatrix().transform(KaVector3f32(0.0f, 0.0f, 0.0f)).z;
}

KaLayout::KaLayout()
    : m_computedSize(1.0f, 1.0f, 1.0f), m_computedPosition(0.5f, 0.5f, 0.5f),
      m_childSizeCallback(new KaCallback0Param<KaLayout>(this, &KaLayout::onChildSizeChanged, 0.0f)),
      m_parentSizeCallback(new KaCallback0Param<KaLayout>(this, &KaLayout::onParentSizeChanged, 0.0f)),
      m_parentMatrixLayoutCallback(
          new KaCallback0Param<KaLayout>(this, &KaLayout::onParentWorldTransformationMatrixChanged, 0.0f)),
      m_renderCallback(new KaInverseZPriorityCallback0Param<KaLayout>(this, &KaLayout::render))
{
    buildDebugMesh(m_debugOutline, kLineLoop, KaColor(0, 255, 0, 255));
    buildDebugMesh(m_debugAnchor, kLines, KaColor(255, 0, 0, 255));
    // The initial size is computed before the debug meshes, which are placed from it.
    updateSize();
    updateDebugMeshes();
}

KaLayout::~KaLayout()
{
    // Each hook is removed, so that no signal calls into a destroyed layout.
    if (KaSignal0Param* drawList = existingDrawList())
        drawList->removeCallback(m_renderCallback);
    KaArray<KaI3DObject2*>& kids = children();
    for (unsigned i = 0; i < kids.count(); ++i)
        static_cast<const KaArray<KaI3DObject2*>&>(kids)[i]->onSizeChanged().removeCallback(m_childSizeCallback);
    if (KaI3DObject2* above = parent()) {
        above->onSizeChanged().removeCallback(m_parentSizeCallback);
        above->onWorldTransformationMatrixChanged().removeCallback(m_parentMatrixLayoutCallback);
    }
}

bool KaLayout::onParentWorldTransformationMatrixChanged()
{
    m_worldMatrixDirty = true;
    return false;
}

void KaLayout::setDebugDrawMode(int mode)
{
    m_debugDrawMode = mode;
}

int KaLayout::debugDrawMode()
{
    return m_debugDrawMode;
}

void KaLayout::setSizeType(int type)
{
    // Only a changed value marks the size and the world matrix dirty; the next read recomputes
    // them.
    if (storeChange(m_sizeType, type))
        markSizeAndMatrix();
}

int KaLayout::sizeType()
{
    return m_sizeType;
}

KaVector3f32 KaLayout::userSize()
{
    return m_userSize;
}

void KaLayout::setRatio(float ratio)
{
    if (storeChange(m_ratio, ratio))
        markSizeAndMatrix();
}

float KaLayout::ratio()
{
    return m_ratio;
}

void KaLayout::setRatioMode(int mode)
{
    if (storeChange(m_ratioMode, mode))
        markSizeAndMatrix();
}

int KaLayout::ratioMode()
{
    return m_ratioMode;
}

void KaLayout::setSafeAreaRatio(float ratio)
{
    if (storeChange(m_safeAreaRatio, ratio))
        markSizeAndMatrix();
}

float KaLayout::safeAreaRatio()
{
    return m_safeAreaRatio;
}

void KaLayout::setAnchor(const KaVector3f32& anchor)
{
    if (!storeChange(m_anchor, anchor))
        return;
    // The anchor moves a Percent position and the debug cross, but not the size.
    markPositionAndMatrix();
    updateDebugMeshes();
}

KaVector3f32 KaLayout::anchor()
{
    return m_anchor;
}

void KaLayout::setPositionType(int type)
{
    if (storeChange(m_positionType, type))
        markPositionAndMatrix();
}

int KaLayout::positionType()
{
    return m_positionType;
}

KaVector3f32 KaLayout::userPosition()
{
    return m_userPosition;
}

void KaLayout::setDebugColor(const KaColor& color)
{
    const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    for (uint32_t i = 0; i < 4; ++i)
        m_debugOutline.setColor(i, rgba);
}

bool KaLayout::isMouseIn(const KaVector2s32& point)
{
    // A layout without a parent is never hit.
    if (!parent())
        return false;
    KaMainWindow* window = KaSingleton<KaMainWindow>::instance();
    const KaVector3f32 windowSize = window->size();
    const KaVector3f32 windowAnchor = window->anchor();
    // The point is moved by the window's anchor share of its size, then taken into layout-local
    // space by the inverse world matrix.
    const float px = std::trunc(float(point.x) - windowAnchor.x * windowSize.x);
    const float py = std::trunc(float(point.y) - windowAnchor.y * windowSize.y);
    const KaVector3f32 local = worldTransformationMatrix().inverse().transform(KaVector3f32(px, py, 0.0f));
    const KaVector3f32 own = size();
    // In double, so that the margin still counts next to half sizes above 1.
    const double epsilon = 1.1920929e-7;
    const double halfW = double(own.x) / 2;
    const double halfH = double(own.y) / 2;
    // The box is half-open, with a float-epsilon margin: a layout 100 wide accepts local x from
    // -50 - eps up to, but not including, 50 + eps.
    return -halfW - epsilon <= local.x && local.x < halfW + epsilon && -halfH - epsilon <= local.y
        && local.y < halfH + epsilon;
}

bool KaLayout::render()
{
    // Drawing happens only in debug mode 1; false is returned either way.
    if (!isVisible() || !isWorldVisible() || m_debugDrawMode != 1)
        return false;
    glPushMatrix();
    // The meshes are in layout-local units, so the world matrix is loaded around them and then
    // restored.
    glLoadMatrixf(worldTransformationMatrix().data());
    m_debugOutline.render();
    m_debugAnchor.render();
    glPopMatrix();
    return false;
}

void KaLayout::updatePosition()
{
    // The own size first: computing it marks the position, which is then computed once.
    if (m_positionDirty)
        updateSize();
    if (!beginUpdate(m_positionDirty, m_positionBusy, "KaLayout::updatePosition: Error reentrency detected\n"))
        return;
    const KaVector3f32 old = m_computedPosition;
    KaI3DObject2* above = parent();
    if (m_positionType == Pixel) {
        // Pixel uses the user position as given, and Percent without a parent keeps the old
        // position. The computed position is the layout's centre relative to the parent's centre.
        m_computedPosition = m_userPosition;
    } else if (m_positionType == Percent && above) {
        const float w = xSize();
        const float h = ySize();
        const float pw = above->xSize();
        const float ph = above->ySize();
        // Example: a parent 200 wide, user x 0.75, own width 40 and anchor 0 give 200 * 0.25 + 40
        // * 0.5 = 70, which puts the left edge (70 - 20 = 50) at 75% of the parent.
        m_computedPosition.x = pw * (m_userPosition.x - 0.5f) + w * (0.5f - m_anchor.x);
        m_computedPosition.y = ph * (m_userPosition.y - 0.5f) + h * (0.5f - m_anchor.y);
        m_computedPosition.z = m_userPosition.z;
    }
    // The translation in the world matrix comes from this position.
    m_worldMatrixDirty = true;
    // Busy is cleared before signalling, so listeners that read the position do not count as
    // re-entry.
    m_positionBusy = false;
    if (m_computedPosition != old)
        onPositionChanged().call();
}

void KaLayout::updateZSize()
{
    if (!beginUpdate(m_zSizeDirty, m_zSizeBusy, "KaLayout::updateZSize: Error reentrency detected\n"))
        return;
    const KaVector3f32 old = m_computedSize;
    float depth = 0.1f;
    // Depth is 0.1 plus the depths of all the children: two children 0.1 deep give 0.3.
    KaArray<KaI3DObject2*>& kids = children();
    for (unsigned i = 0; i < kids.count(); ++i)
        depth += static_cast<const KaArray<KaI3DObject2*>&>(kids)[i]->zSize();
    m_computedSize.z = depth;
    m_positionDirty = true;
    m_zSizeBusy = false;
    if (m_computedSize != old)
        onSizeChanged().call();
}

void KaLayout::updateSize()
{
    if (!beginUpdate(m_sizeDirty, m_sizeBusy, "KaLayout::updateSize: Error reentrency detected\n"))
        return;
    const KaVector3f32 old = m_computedSize;
    if (m_sizeType == Pixel) {
        // A negative Pixel size is taken as its absolute value.
        m_computedSize.x = std::fabs(m_userSize.x);
        m_computedSize.y = std::fabs(m_userSize.y);
    } else if (m_sizeType == Percent) {
        if (KaI3DObject2* above = parent()) {
            // The parent first: its signals may change this layout's user size meanwhile.
            const float pw = above->xSize();
            const float ph = above->ySize();
            // Percent sizes are shares of the parent's size; a Percent layout without a parent
            // keeps its old width and height, and z is never set here.
            const float w = m_userSize.x * pw;
            const float h = m_userSize.y * ph;
            float width = w;
            float height = h;
            if (w > 0 && h > 0) {
                const float r = w / h;
                if (m_ratioMode == LetterBox) {
                    if (m_ratio >= r) {
                        // LetterBox fits the ratio inside the box. For a 400x300 box, ratio 1
                        // gives 300x300, and ratio 2 gives 400x200.
                        height = w / m_ratio;
                    } else {
                        width = h * m_ratio;
                    }
                } else if (m_ratioMode == PanScan) {
                    if (r < m_safeAreaRatio)
                        width = h * m_ratio * (1.0f - (m_safeAreaRatio - r) / m_safeAreaRatio);
                    else
                        width = h * m_ratio;
                }
            }
            m_computedSize.x = width;
            m_computedSize.y = height;
        }
    }
    // The position depends on the size, so it must be recomputed.
    m_positionDirty = true;
    m_sizeBusy = false;
    // The size is no longer dirty, so the xSize and ySize calls made inside this do not recompute
    // it.
    updateDebugMeshes();
    if (m_computedSize != old)
        onSizeChanged().call();
}

void KaLayout::updateWorldMatrix()
{
    if (!beginUpdate(m_worldMatrixDirty, m_worldMatrixBusy, "KaLayout::updateWorldMatrix: Error reentrency detected\n"))
        return;
    const KaMatrix4x4 old = m_worldMatrix;
    // The parent's matrix first: computing it may place this layout in depth.
    KaI3DObject2* above = parent();
    if (above) {
        const KaMatrix4x4 parentMatrix = above->worldTransformationMatrix();
        // Parent world times own local gives this layout's world matrix.
        m_worldMatrix = parentMatrix * transformationMatrix();
    } else {
        m_worldMatrix = transformationMatrix();
    }
    m_worldMatrixBusy = false;
    if (m_worldMatrix != old)
        onWorldTransformationMatrixChanged().call();
}

bool KaLayout::onChildSizeChanged()
{
    // A child's new size changes this layout's depth and the z of its later children.
    m_zSizeDirty = true;
    m_zDirty = true;
    updateSize();
    // This is skipped while updateZSize is already running, that is, when the signal came from a
    // child sized during that sum, so the re-entry is not logged.
    if (!m_zSizeBusy)
        updateZSize();
    return false;
}

bool KaLayout::onParentSizeChanged()
{
    // The parent's size feeds Percent size and position; all three values are recomputed on the
    // next read.
    markSizeDirty();
    return false;
}

void KaLayout::markSizeAndMatrix()
{
    m_sizeDirty = true;
    m_worldMatrixDirty = true;
}

void KaLayout::markPositionAndMatrix()
{
    m_positionDirty = true;
    m_worldMatrixDirty = true;
}

void KaLayout::markSizeDirty()
{
    m_sizeDirty = true;
    m_positionDirty = true;
    m_worldMatrixDirty = true;
}

bool KaLayout::setName(const KaString& name)
{
    m_layoutName = name;
    return true;
}

KaString KaLayout::name()
{
    return m_layoutName;
}

void KaLayout::setParent(KaI3DObject2* newParent)
{
    // The hooks on the old parent and the draw-list entry are removed before the new ones are
    // added, so no callback is appended twice.
    if (KaI3DObject2* above = parent()) {
        above->onSizeChanged().removeCallback(m_parentSizeCallback);
        above->onWorldTransformationMatrixChanged().removeCallback(m_parentMatrixLayoutCallback);
    }
    if (KaSignal0Param* drawList = existingDrawList())
        drawList->removeCallback(m_renderCallback);
    Ka3DObject2::setParent(newParent);
    if (newParent) {
        newParent->onSizeChanged().append(m_parentSizeCallback);
        newParent->onWorldTransformationMatrixChanged().append(m_parentMatrixLayoutCallback);
        // A parented layout needs the main window to exist; the destructor only uses an existing
        // one.
        KaSingleton<KaMainWindow>::instance()->drawList2D.append(m_renderCallback);
    }
    // The new parent can change the size, position and depth.
    m_zDirty = true;
    markSizeDirty();
}

void KaLayout::hookChild(KaI3DObject2* child)
{
    child->onSizeChanged().append(m_childSizeCallback);
}

void KaLayout::restackChildren()
{
    // Depth and the children's z are recomputed at once, not lazily.
    m_zSizeDirty = true;
    m_zDirty = true;
    updateZSize();
    updateZ();
}

void KaLayout::addChild(KaI3DObject2* child)
{
    Ka3DObject2::addChild(child);
    hookChild(child);
    restackChildren();
}

void KaLayout::addChildBefore(KaI3DObject2* child, KaI3DObject2* before)
{
    Ka3DObject2::addChildBefore(child, before);
    hookChild(child);
    restackChildren();
}

void KaLayout::removeChildren()
{
    KaArray<KaI3DObject2*>& kids = children();
    // Unhooking happens first, since the children are no longer listed once the base class has
    // removed them.
    for (unsigned i = 0; i < kids.count(); ++i)
        static_cast<const KaArray<KaI3DObject2*>&>(kids)[i]->onSizeChanged().removeCallback(m_childSizeCallback);
    Ka3DObject2::removeChildren();
    restackChildren();
}

void KaLayout::removeChild(KaI3DObject2* child)
{
    child->onSizeChanged().removeCallback(m_childSizeCallback);
    Ka3DObject2::removeChild(child);
    restackChildren();
}

void KaLayout::setPosition(const KaVector3f32& position)
{
    // Only x and y belong to the user here; z is set by setZPosition, which the parent's updateZ
    // calls.
    if (position.x == m_userPosition.x && position.y == m_userPosition.y)
        return;
    m_userPosition.x = position.x;
    m_userPosition.y = position.y;
    markPositionAndMatrix();
}

void KaLayout::setZPosition(float z)
{
    if (storeChange(m_userPosition.z, z))
        markPositionAndMatrix();
}

KaVector3f32 KaLayout::position()
{
    // Before the position is read, the children's z positions are brought up to date.
    updateZ();
    updatePosition();
    return m_computedPosition;
}

KaVector3f32 KaLayout::worldPosition()
{
    const KaVector3f32 own = position();
    KaI3DObject2* above = parent();
    // Positions are simply added up the chain; ancestors' rotation and scale are not applied.
    return above ? own + above->worldPosition() : own;
}

void KaLayout::setSize(const KaVector3f32& size)
{
    // Only x and y are set; the depth always comes from the children.
    if (size.x == m_userSize.x && size.y == m_userSize.y)
        return;
    m_userSize.x = size.x;
    m_userSize.y = size.y;
    markSizeDirty();
}

KaVector3f32 KaLayout::size()
{
    // Width and height are updated before depth; updateSize itself never touches z.
    updateSize();
    updateZSize();
    return m_computedSize;
}

float KaLayout::xSize()
{
    updateSize();
    return m_computedSize.x;
}

float KaLayout::ySize()
{
    updateSize();
    return m_computedSize.y;
}

float KaLayout::zSize()
{
    updateZSize();
    return m_computedSize.z;
}

void KaLayout::setScale(const KaVector3f32& scale)
{
    Ka3DObject2::setScale(scale);
    // The world matrix is marked dirty without comparing, unlike setRotation.
    m_worldMatrixDirty = true;
}

void KaLayout::setRotation(const KaQuaternion& rotation)
{
    if (rotation == Ka3DObject2::rotation())
        return;
    Ka3DObject2::setRotation(rotation);
    m_worldMatrixDirty = true;
}

KaMatrix4x4 KaLayout::transformationMatrix()
{
    KaMatrix4x4 matrix;
    // The order is translation, the optional aspect-corrected turn, then scale.
    matrix.translate(position());
    KaQuaternion turn = rotation();
    if (turn != KaQuaternion()) {
        // Pixels to logical units (up to a common factor), the turn, and back; a layout kept to
        // its shape turns in pixels, as it is drawn.
        const float aspect = keptToShape() ? 1.0f : logicalUnitAspect();
        // With aspect 2, x is stretched by 2, turned, then scaled by 0.5, so the turn happens in
        // units where x and y match.
        matrix.scale(KaVector3f32(aspect, 1.0f, 1.0f));
        matrix = matrix * turn.toMatrix();
        matrix.scale(KaVector3f32(1.0f / aspect, 1.0f, 1.0f));
    }
    matrix.scale(scale());
    return matrix;
}

bool KaLayout::keptToShape()
{
    // The walk goes up through the layout parents only; it stops at the first ancestor that is not
    // a KaLayout.
    for (KaLayout* layout = this; layout; layout = dynamic_cast<KaLayout*>(layout->parent())) {
        if (layout->m_ratioMode == LetterBox)
            return true;
        // The window at the top is sized in pixels too, but stretches what lies on it.
        if (layout->m_sizeType == Pixel && dynamic_cast<KaLayout*>(layout->parent()))
            return true;
    }
    return false;
}

KaMatrix4x4 KaLayout::worldTransformationMatrix()
{
    // Z first, then position, then the matrix that uses both.
    updateZ();
    updatePosition();
    updateWorldMatrix();
    return m_worldMatrix;
}

void KaLayout::updateZ()
{
    if (!beginUpdate(m_zDirty, m_zBusy, "KaLayout::updateZ: Error reentrency detected\n"))
        return;
    // Children are stacked from 0.1 on, each at the depth the earlier ones used up: depths 0.1 and
    // 0.3 put them at z 0.1 and 0.2. No signal is fired here.
    float z = 0.1f;
    KaArray<KaI3DObject2*>& kids = children();
    for (unsigned i = 0; i < kids.count(); ++i) {
        KaI3DObject2* child = static_cast<const KaArray<KaI3DObject2*>&>(kids)[i];
        child->setZPosition(z);
        z += child->zSize();
    }
    m_zBusy = false;
}

void KaLayout::updateDebugMeshes()
{
    // The lines run through the centres of the layout's edge pixels, half a pixel inside its
    // edges, and the cross through the centre of the pixel below and right of its anchor: a line
    // along a pixel edge could be drawn on either side of it.
    const float w = xSize();
    const float h = ySize();
    // Example: width 100 puts the outline at x = ±49.5; a size of 1 or less puts both lines at 0.
    const float x = std::max(w / 2 - 0.5f, 0.0f);
    const float y = std::max(h / 2 - 0.5f, 0.0f);
    m_debugOutline.setVertex(0, -x, y, 0.0f);
    m_debugOutline.setVertex(1, x, y, 0.0f);
    m_debugOutline.setVertex(2, x, -y, 0.0f);
    m_debugOutline.setVertex(3, -x, -y, 0.0f);
    // An anchor of 0.5 puts the cross at 0.5, 0.5, with arms reaching 5 units along each diagonal.
    const float cx = (m_anchor.x - 0.5f) * w + 0.5f;
    const float cy = (m_anchor.y - 0.5f) * h + 0.5f;
    m_debugAnchor.setVertex(0, cx - 5, cy - 5, 0.0f);
    m_debugAnchor.setVertex(1, cx + 5, cy + 5, 0.0f);
    m_debugAnchor.setVertex(2, cx - 5, cy + 5, 0.0f);
    m_debugAnchor.setVertex(3, cx + 5, cy - 5, 0.0f);
}
