#pragma once

#include "foundation/KaObject.h"
#include "media/KaI3DObject.h"

// The flat screen object the widgets build on. Only setPosition and setSize compare and fire
// their signals; the other setters store silently, so widgets read scale, rotation and opacity
// again when they draw. Rotation and scale turn about whole-unit pivots taken from the size
// and the centres, so a sprite rotates and scales about a pixel corner.
class Ka3DObject : public KaObject, public KaI3DObject
{
public:
    Ka3DObject();
    ~Ka3DObject() override;

    // Moves the rotation centre to the point (x, y), given in the parent's units, as a
    // fraction of the size; z is left as it is.
    virtual void setRotationCenterAt(float x, float y, float z);

    void setScreen(KaScreen* screen) override;
    KaScreen* screen() override;
    KaI3DObject* parent() override;
    void setParent(KaI3DObject* parent) override;
    KaVector3f32 position() override;
    void setPosition(const KaVector3f32& position) override;
    KaSignal0Param& onPositionChanged() override;
    KaVector3f32 worldPosition() override;
    KaVector3f32 size() override;
    void setSize(const KaVector3f32& size) override;
    KaSignal0Param& onSizeChanged() override;
    KaVector3f32& scale() override;
    void setScale(const KaVector3f32& scale) override;
    KaVector3f32& scaleCenter() override;
    void setScaleCenter(const KaVector3f32& center) override;
    bool auxiliaryFlag() override;
    void setAuxiliaryFlag(bool flag, const KaVector3f32& vector) override;
    float rotation() override;
    void setRotation(float degrees) override;
    KaVector3f32 rotationCenter() override;
    void setRotationCenter(float x, float y, float z) override;
    float opacity() override;
    void setOpacity(float opacity) override;
    KaMatrix4x4 transformationMatrix() override;
    KaMatrix4x4 worldTransformationMatrix() override;

    // The point (x, y) of the window's units in this object's own units, taken back through the
    // x/y part of its world transformation alone (a flat object lies in the x/y plane, and a z
    // scale of 0 leaves the whole matrix singular); false when that x/y part is singular.
    bool flatLocalPoint(float x, float y, float& localX, float& localY);

private:
    KaScreen* m_screen;
    KaI3DObject* m_parent;
    KaVector3f32 m_position;
    KaSignal0Param m_positionChanged;
    KaVector3f32 m_size;
    KaSignal0Param m_sizeChanged;
    KaVector3f32 m_scale;
    KaVector3f32 m_scaleCenter;
    bool m_auxiliaryFlag;
    KaVector3f32 m_auxiliaryVector;
    KaVector3f32 m_rotationCenter;
    float m_rotation;
    float m_opacity;
};
