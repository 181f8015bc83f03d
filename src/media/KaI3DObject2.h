#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaColor.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"

// A node of the object tree: a named object with a parent, ordered children, visibility,
// position, size, scale, rotation and a colour that children may inherit, with local and
// world matrices and change signals. Implementations call each other through this interface,
// so an override takes effect inside the base algorithms.
class KaI3DObject2
{
public:
    virtual ~KaI3DObject2() {}

    virtual bool setName(const KaString& name) = 0;
    virtual KaString name() = 0;
    virtual void setParent(KaI3DObject2* parent) = 0;
    virtual KaI3DObject2* parent() = 0;
    virtual void addChild(KaI3DObject2* child) = 0;
    virtual void addChildBefore(KaI3DObject2* child, KaI3DObject2* before) = 0;
    virtual void removeChild(KaI3DObject2* child) = 0;
    virtual unsigned childCount() = 0;
    virtual KaI3DObject2* child(unsigned index) = 0;
    virtual int childIndex(KaI3DObject2* child) = 0;
    virtual KaSignal0Param& onChildrenChanged() = 0;
    virtual KaArray<KaI3DObject2*>& children() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    virtual bool isWorldVisible() = 0;
    virtual void setPosition(const KaVector3f32& position) = 0;
    virtual void setZPosition(float z) = 0;
    virtual KaVector3f32 position() = 0;
    virtual KaSignal0Param& onPositionChanged() = 0;
    virtual KaVector3f32 worldPosition() = 0;
    virtual void setSize(const KaVector3f32& size) = 0;
    virtual KaVector3f32 size() = 0;
    virtual float xSize() = 0;
    virtual float ySize() = 0;
    virtual float zSize() = 0;
    virtual KaSignal0Param& onSizeChanged() = 0;
    virtual void setScale(const KaVector3f32& scale) = 0;
    virtual KaVector3f32 scale() = 0;
    virtual KaVector3f32 worldScale() = 0;
    virtual void setRotation(const KaQuaternion& rotation) = 0;
    virtual KaQuaternion rotation() = 0;
    virtual KaQuaternion worldRotation() = 0;
    virtual void setColor(const KaColor& color) = 0;
    virtual KaColor color() = 0;
    virtual KaColor worldColor() = 0;
    virtual KaSignal0Param& onWorldColorChanged() = 0;
    virtual void setColorInheritance(bool inherit) = 0;
    virtual bool colorInheritance() = 0;
    virtual KaMatrix4x4 transformationMatrix() = 0;
    virtual KaMatrix4x4 worldTransformationMatrix() = 0;
    virtual KaSignal0Param& onWorldTransformationMatrixChanged() = 0;
    virtual void draw() = 0;
    virtual void updateZ() = 0;
};
