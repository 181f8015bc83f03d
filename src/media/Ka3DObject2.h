#pragma once

#include "foundation/KaCallback.h"
#include "foundation/KaObject.h"
#include "foundation/KaSmartPointer.h"
#include "media/KaI3DObject2.h"

// The object-tree node every layout, camera, mesh and scene builds on. A node is created
// detached, visible, at the origin with unit scale, no rotation and opaque white inheriting
// colour. Setters fire their signals only on a real change, except setColor, which always
// fires; a change of a node's world matrix or world colour reaches every descendant through
// the hooks each child keeps on its parent. Destroying a node orphans its children (they are
// not deleted) and takes it out of its parent.
class Ka3DObject2 : public KaObject, public KaI3DObject2
{
public:
    Ka3DObject2();
    ~Ka3DObject2() override;

    virtual void removeChildren();
    virtual bool onParentWorldTransformationMatrixChanged();
    virtual bool onParentWorldColorChanged();

    bool setName(const KaString& name) override;
    KaString name() override;
    void setParent(KaI3DObject2* parent) override;
    KaI3DObject2* parent() override;
    void addChild(KaI3DObject2* child) override;
    void addChildBefore(KaI3DObject2* child, KaI3DObject2* before) override;
    void removeChild(KaI3DObject2* child) override;
    unsigned childCount() override;
    KaI3DObject2* child(unsigned index) override;
    int childIndex(KaI3DObject2* child) override;
    KaSignal0Param& onChildrenChanged() override;
    KaArray<KaI3DObject2*>& children() override;
    void setVisible(bool visible) override;
    bool isVisible() override;
    bool isWorldVisible() override;
    void setPosition(const KaVector3f32& position) override;
    void setZPosition(float z) override;
    KaVector3f32 position() override;
    KaSignal0Param& onPositionChanged() override;
    KaVector3f32 worldPosition() override;
    void setSize(const KaVector3f32& size) override;
    KaVector3f32 size() override;
    float xSize() override;
    float ySize() override;
    float zSize() override;
    KaSignal0Param& onSizeChanged() override;
    void setScale(const KaVector3f32& scale) override;
    KaVector3f32 scale() override;
    KaVector3f32 worldScale() override;
    void setRotation(const KaQuaternion& rotation) override;
    KaQuaternion rotation() override;
    KaQuaternion worldRotation() override;
    void setColor(const KaColor& color) override;
    KaColor color() override;
    KaColor worldColor() override;
    KaSignal0Param& onWorldColorChanged() override;
    void setColorInheritance(bool inherit) override;
    bool colorInheritance() override;
    KaMatrix4x4 transformationMatrix() override;
    KaMatrix4x4 worldTransformationMatrix() override;
    KaSignal0Param& onWorldTransformationMatrixChanged() override;
    void draw() override;
    void updateZ() override;

private:
    void detachFromParent();

    KaString m_name;
    KaI3DObject2* m_parent;
    KaArray<KaI3DObject2*> m_children;
    KaSignal0Param m_childrenChanged;
    bool m_visible;
    KaVector3f32 m_position;
    KaSignal0Param m_positionChanged;
    KaVector3f32 m_size;
    KaSignal0Param m_sizeChanged;
    KaVector3f32 m_scale;
    KaQuaternion m_rotation;
    KaColor m_color;
    bool m_colorInheritance;
    KaSignal0Param m_worldColorChanged;
    KaSignal0Param m_worldTransformationMatrixChanged;
    KaSmartPointer<KaICallback0Param> m_parentColorCallback;
    KaSmartPointer<KaICallback0Param> m_parentMatrixCallback;
};
