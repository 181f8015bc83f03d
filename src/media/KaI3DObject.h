#pragma once

#include "foundation/KaMatrix4x4.h"
#include "foundation/KaSignal.h"
#include "foundation/KaVector3f32.h"

class KaScreen;

// A flat screen object: a widget drawn in screen units with a position, a size, a scale about
// a scale centre, a rotation about Z (degrees) around a rotation centre and an opacity. It
// knows only its parent, whose world matrix and world position precede its own.
class KaI3DObject
{
public:
    virtual ~KaI3DObject() {}

    virtual void setScreen(KaScreen* screen) = 0;
    virtual KaScreen* screen() = 0;
    virtual KaI3DObject* parent() = 0;
    virtual void setParent(KaI3DObject* parent) = 0;
    virtual KaVector3f32 position() = 0;
    virtual void setPosition(const KaVector3f32& position) = 0;
    virtual KaSignal0Param& onPositionChanged() = 0;
    virtual KaVector3f32 worldPosition() = 0;
    virtual KaVector3f32 size() = 0;
    virtual void setSize(const KaVector3f32& size) = 0;
    virtual KaSignal0Param& onSizeChanged() = 0;
    virtual KaVector3f32& scale() = 0;
    virtual void setScale(const KaVector3f32& scale) = 0;
    virtual KaVector3f32& scaleCenter() = 0;
    virtual void setScaleCenter(const KaVector3f32& center) = 0;
    virtual bool auxiliaryFlag() = 0;
    virtual void setAuxiliaryFlag(bool flag, const KaVector3f32& vector) = 0;
    virtual float rotation() = 0;
    virtual void setRotation(float degrees) = 0;
    virtual KaVector3f32 rotationCenter() = 0;
    virtual void setRotationCenter(float x, float y, float z) = 0;
    virtual float opacity() = 0;
    virtual void setOpacity(float opacity) = 0;
    virtual KaMatrix4x4 transformationMatrix() = 0;
    virtual KaMatrix4x4 worldTransformationMatrix() = 0;
};
