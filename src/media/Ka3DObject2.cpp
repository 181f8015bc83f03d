/*
 * Implements the tree node: each node stores only its own name, visibility, position, size, scale,
 * rotation and colour, and every world value is worked out on demand by walking up the parent
 * chain. setParent hooks two callbacks onto the parent's world-matrix and world-colour signals,
 * and those callbacks fire the child's own signals, so one change at a node reaches all of its
 * descendants. Children sit in an array in the order added; addChild, addChildBefore and
 * removeChild each edit it, call setParent on the child and fire onChildrenChanged.
 */
#include "media/Ka3DObject2.h"

Ka3DObject2::Ka3DObject2()
    : m_parent(nullptr), m_visible(true), m_position(0, 0, 0), m_size(0, 0, 0), m_scale(1, 1, 1),
      m_rotation(0, 0, 0, 1), m_color(255, 255, 255, 255), m_colorInheritance(true),
      m_parentColorCallback(new KaCallback0Param<Ka3DObject2>(this, &Ka3DObject2::onParentWorldColorChanged, 0)),
      m_parentMatrixCallback(
          new KaCallback0Param<Ka3DObject2>(this, &Ka3DObject2::onParentWorldTransformationMatrixChanged, 0))
{
}

Ka3DObject2::~Ka3DObject2()
{
    // Each child holds callbacks in this node's signals, so the children are detached before those
    // signals are destroyed; they are not deleted.
    for (unsigned i = 0; i < m_children.count(); ++i)
        m_children.at(i)->setParent(nullptr);
    if (m_parent)
        m_parent->removeChild(this);
    // removeChild already unhooks this node when its parent lists it; this call covers a parent
    // that does not list it.
    detachFromParent();
}

void Ka3DObject2::detachFromParent()
{
    if (m_parent) {
        m_parent->onWorldTransformationMatrixChanged().removeCallback(m_parentMatrixCallback);
        m_parent->onWorldColorChanged().removeCallback(m_parentColorCallback);
    }
    m_parent = nullptr;
}

void Ka3DObject2::setParent(KaI3DObject2* parent)
{
    // Unhooking first keeps the callbacks out of two parents' signals, and out of one signal twice
    // when the same parent is set again.
    detachFromParent();
    m_parent = parent;
    // Detaching fires no signal; only gaining a parent does.
    if (!parent)
        return;
    parent->onWorldTransformationMatrixChanged().append(m_parentMatrixCallback);
    parent->onWorldColorChanged().append(m_parentColorCallback);
    // The new parent changes this node's world matrix and colour, so listeners here and below are
    // told.
    m_worldTransformationMatrixChanged.call();
    m_worldColorChanged.call();
}

bool Ka3DObject2::onParentWorldTransformationMatrixChanged()
{
    m_worldTransformationMatrixChanged.call();
    return false;
}

bool Ka3DObject2::onParentWorldColorChanged()
{
    m_worldColorChanged.call();
    return false;
}

void Ka3DObject2::removeChildren()
{
    // Children are orphaned before the array is cleared, so none keeps a hook on this node; they
    // are not deleted.
    for (unsigned i = 0; i < m_children.count(); ++i)
        m_children.at(i)->setParent(nullptr);
    m_children.clear();
    m_childrenChanged.call();
}

bool Ka3DObject2::setName(const KaString& name)
{
    m_name = name;
    return true;
}

KaString Ka3DObject2::name()
{
    return m_name;
}

KaI3DObject2* Ka3DObject2::parent()
{
    return m_parent;
}

void Ka3DObject2::addChild(KaI3DObject2* child)
{
    m_children.append(child);
    child->setParent(this);
    m_childrenChanged.call();
}

void Ka3DObject2::addChildBefore(KaI3DObject2* child, KaI3DObject2* before)
{
    unsigned index = 0;
    // A `before` that is not a child, including null, puts the new child last.
    if (m_children.find(before, &index))
        m_children.insertAt(index, child);
    else
        m_children.append(child);
    child->setParent(this);
    m_childrenChanged.call();
}

void Ka3DObject2::removeChild(KaI3DObject2* child)
{
    unsigned index = 0;
    // A child that is not listed is ignored and fires no signal.
    if (!m_children.find(child, &index))
        return;
    child->setParent(nullptr);
    m_children.removeAt(index);
    m_childrenChanged.call();
}

unsigned Ka3DObject2::childCount()
{
    return m_children.count();
}

KaI3DObject2* Ka3DObject2::child(unsigned index)
{
    return m_children.at(index);
}

int Ka3DObject2::childIndex(KaI3DObject2* child)
{
    unsigned index = 0;
    // A child that is not found also gives 0, the same as the first child.
    return m_children.find(child, &index) ? int(index) : 0;
}

KaSignal0Param& Ka3DObject2::onChildrenChanged()
{
    return m_childrenChanged;
}

KaArray<KaI3DObject2*>& Ka3DObject2::children()
{
    return m_children;
}

void Ka3DObject2::setVisible(bool visible)
{
    m_visible = visible;
}

bool Ka3DObject2::isVisible()
{
    return m_visible;
}

bool Ka3DObject2::isWorldVisible()
{
    if (!isVisible())
        return false;
    // One hidden ancestor hides the node: a visible node under a visible parent under a hidden
    // grandparent gives false.
    for (KaI3DObject2* ancestor = parent(); ancestor; ancestor = ancestor->parent())
        if (!ancestor->isVisible())
            return false;
    return true;
}

void Ka3DObject2::setPosition(const KaVector3f32& position)
{
    if (position == m_position)
        return;
    m_position = position;
    m_positionChanged.call();
    m_worldTransformationMatrixChanged.call();
}

void Ka3DObject2::setZPosition(float z)
{
    KaVector3f32 moved = position();
    moved.z = z;
    setPosition(moved);
}

KaVector3f32 Ka3DObject2::position()
{
    return m_position;
}

KaSignal0Param& Ka3DObject2::onPositionChanged()
{
    return m_positionChanged;
}

KaVector3f32 Ka3DObject2::worldPosition()
{
    KaI3DObject2* above = parent();
    // Positions are only summed up the chain: a child at (1, 0, 0) under a parent at (5, 0, 0)
    // with scale 2 gives (6, 0, 0), since parents' rotation and scale are not applied here.
    return above ? position() + above->worldPosition() : position();
}

void Ka3DObject2::setSize(const KaVector3f32& size)
{
    if (size == m_size)
        return;
    m_size = size;
    // Size is not part of the transformation matrix, so no world-matrix signal fires.
    m_sizeChanged.call();
}

KaVector3f32 Ka3DObject2::size()
{
    return m_size;
}

float Ka3DObject2::xSize()
{
    return m_size.x;
}

float Ka3DObject2::ySize()
{
    return m_size.y;
}

float Ka3DObject2::zSize()
{
    return m_size.z;
}

KaSignal0Param& Ka3DObject2::onSizeChanged()
{
    return m_sizeChanged;
}

void Ka3DObject2::setScale(const KaVector3f32& scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_worldTransformationMatrixChanged.call();
}

KaVector3f32 Ka3DObject2::scale()
{
    return m_scale;
}

KaVector3f32 Ka3DObject2::worldScale()
{
    KaVector3f32 own = scale();
    KaI3DObject2* above = parent();
    if (!above)
        return own;
    KaVector3f32 inherited = above->worldScale();
    // Component by component: own (2, 1, 1) under a world scale of (3, 1, 1) gives (6, 1, 1).
    return KaVector3f32(own.x * inherited.x, own.y * inherited.y, own.z * inherited.z);
}

void Ka3DObject2::setRotation(const KaQuaternion& rotation)
{
    // Exact comparison of each component; q and -q describe one rotation but compare unequal, so
    // they count as a change.
    if (rotation.w == m_rotation.w && rotation.x == m_rotation.x && rotation.y == m_rotation.y
        && rotation.z == m_rotation.z)
        return;
    m_rotation = rotation;
    m_worldTransformationMatrixChanged.call();
}

KaQuaternion Ka3DObject2::rotation()
{
    return m_rotation;
}

KaQuaternion Ka3DObject2::worldRotation()
{
    KaI3DObject2* above = parent();
    // The parent's world rotation multiplies on the left of this node's own rotation.
    return above ? above->worldRotation() * rotation() : rotation();
}

void Ka3DObject2::setColor(const KaColor& color)
{
    // No comparison is made, so setting the same colour still fires.
    m_color = color;
    m_worldColorChanged.call();
}

KaColor Ka3DObject2::color()
{
    return m_color;
}

KaColor Ka3DObject2::worldColor()
{
    KaI3DObject2* above = parent();
    // With inheritance off, or with no parent, the node's own colour is its world colour.
    if (above && colorInheritance())
        return KaColor::modulate(color(), above->worldColor());
    return color();
}

KaSignal0Param& Ka3DObject2::onWorldColorChanged()
{
    return m_worldColorChanged;
}

void Ka3DObject2::setColorInheritance(bool inherit)
{
    m_colorInheritance = inherit;
}

bool Ka3DObject2::colorInheritance()
{
    return m_colorInheritance;
}

KaMatrix4x4 Ka3DObject2::transformationMatrix()
{
    KaMatrix4x4 matrix;
    // Built as translate, then rotate, then scale, from position(), rotation() and scale().
    matrix.translate(position());
    matrix = matrix * rotation().toMatrix();
    matrix.scale(scale());
    return matrix;
}

KaMatrix4x4 Ka3DObject2::worldTransformationMatrix()
{
    KaI3DObject2* above = parent();
    // The parent's world matrix multiplies on the left of the local one, recursively up to the
    // root.
    return above ? above->worldTransformationMatrix() * transformationMatrix() : transformationMatrix();
}

KaSignal0Param& Ka3DObject2::onWorldTransformationMatrixChanged()
{
    return m_worldTransformationMatrixChanged;
}

void Ka3DObject2::draw()
{
}

void Ka3DObject2::updateZ()
{
}
