#pragma once

#include "foundation/KaCallback.h"
#include "foundation/KaColor.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaSmartPointer.h"
#include "foundation/KaString.h"
#include "foundation/KaVector2s32.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject2.h"
#include "media/KaMesh.h"

// A rectangle of the flat user interface, a node of the one layout tree whose root is the
// main window. Size and position are given in pixels or as fractions of the parent, placed by
// an anchor point and kept to a width/height ratio by a ratio mode; children are stacked in
// depth in child order. Setters only store and mark: size, position, depth and world matrix
// are computed on first use after a change, at most once per change, and their signals fire
// only on real changes. A layout with a parent draws itself through the main window's flat
// draw list, far to near, in a space whose origin is the parent's centre and whose y grows
// downward.
class KaLayout : public Ka3DObject2 {
public:
    enum CoordinatesType { Pixel = 0, Percent = 1 };
    enum RatioMode { None = 0, LetterBox = 1, PanScan = 2 };

    // Callback whose priority is minus the world z of its object, so that a signal sorted
    // highest first calls far objects before near ones (drawing order).
    template <class C>
    class KaInverseZPriorityCallback0Param : public KaBoundCallback<C, KaICallback0Param, bool (C::*)()> {
        using Base = KaBoundCallback<C, KaICallback0Param, bool (C::*)()>;

    public:
        KaInverseZPriorityCallback0Param(C* object, bool (C::*method)()) : Base(object, method, 0.0f) {}
        // See KaCallback0Param::call for the sanitizer exception.
        __attribute__((no_sanitize("vptr"))) bool call() override { return (this->m_object->*this->m_method)(); }
        void setPriority(float) override {}
        float priority() const override { return -worldZ(*this->m_object); }
    };

    // Callback whose priority is the world z of its object, so that the nearest object is
    // asked first (mouse handling).
    template <class A, class C>
    class KaZPriorityCallback1Param : public KaBoundCallback<C, KaICallback1Param<A>, bool (C::*)(A)> {
        using Base = KaBoundCallback<C, KaICallback1Param<A>, bool (C::*)(A)>;

    public:
        KaZPriorityCallback1Param(C* object, bool (C::*method)(A)) : Base(object, method, 0.0f) {}
        __attribute__((no_sanitize("vptr"))) bool call(A argument) override
        {
            return (this->m_object->*this->m_method)(std::forward<A>(argument));
        }
        void setPriority(float) override {}
        float priority() const override { return worldZ(*this->m_object); }
    };

    // The z of the node's origin in world space.
    static float worldZ(KaI3DObject2& node);

    KaLayout();
    ~KaLayout() override;

    // Detaches every child, unhooking from each what the layout had connected.
    void removeChildren() override;
    bool onParentWorldTransformationMatrixChanged() override;

    virtual void setDebugDrawMode(int mode);
    virtual int debugDrawMode();
    virtual void setSizeType(int type);
    virtual int sizeType();
    virtual KaVector3f32 userSize();
    virtual void setRatio(float ratio);
    virtual float ratio();
    virtual void setRatioMode(int mode);
    virtual int ratioMode();
    virtual void setSafeAreaRatio(float ratio);
    virtual float safeAreaRatio();
    virtual void setAnchor(const KaVector3f32& anchor);
    virtual KaVector3f32 anchor();
    virtual void setPositionType(int type);
    virtual int positionType();
    virtual KaVector3f32 userPosition();
    // Colours the outline drawn in debug mode.
    virtual void setDebugColor(const KaColor& color);
    // Whether a point of the main window, in pixels with y growing downward from its top edge,
    // lies in the rectangle (edges included). Always false without a parent.
    virtual bool isMouseIn(const KaVector2s32& point);
    // Draws the outline and the anchor cross while the debug mode is 1; false, so that the
    // draw list goes on.
    virtual bool render();
    virtual void updatePosition();
    virtual void updateZSize();
    virtual void updateSize();
    virtual void updateWorldMatrix();
    virtual bool onChildSizeChanged();
    virtual bool onParentSizeChanged();

    bool setName(const KaString& name) override;
    KaString name() override;
    void setParent(KaI3DObject2* parent) override;
    void addChild(KaI3DObject2* child) override;
    void addChildBefore(KaI3DObject2* child, KaI3DObject2* before) override;
    void removeChild(KaI3DObject2* child) override;
    // Stores x and y of the user position (z is kept).
    void setPosition(const KaVector3f32& position) override;
    void setZPosition(float z) override;
    KaVector3f32 position() override;
    KaVector3f32 worldPosition() override;
    // Stores x and y of the user size (z is kept).
    void setSize(const KaVector3f32& size) override;
    KaVector3f32 size() override;
    float xSize() override;
    float ySize() override;
    float zSize() override;
    void setScale(const KaVector3f32& scale) override;
    void setRotation(const KaQuaternion& rotation) override;
    // Position, turn and scale. The turn is made in logical units and then stretched as the
    // whole screen is (logicalUnitAspect): a round picture stays an upright oval on a screen of
    // another shape than the logical one, and what lies on it stays on it as it turns. A layout
    // kept to its shape (keptToShape) turns in pixels: a round picture drawn round stays round,
    // and its marks keep their distance from its centre.
    KaMatrix4x4 transformationMatrix() override;
    KaMatrix4x4 worldTransformationMatrix() override;
    // Stacks the children in depth: child i sits at 0.1 plus the extents of those before it.
    void updateZ() override;

    // Whether this layout or one above it is letterboxed to its ratio or sized in pixels (the
    // window at the top excepted), so that what lies on it is drawn in its own shape whatever
    // the window's.
    bool keptToShape();

protected:
    // Rebuilds the outline and the anchor cross from the current size and anchor.
    void updateDebugMeshes();
    // Marks the size, position and world matrix as to be computed again.
    void markSizeDirty();
    void markSizeAndMatrix();
    void markPositionAndMatrix();
    // Stores value when it differs from field (exact comparison); true when it did.
    template <class T>
    static bool storeChange(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    // What the updates computed: the size (z is the depth extent) and the position of the
    // centre in the parent's space.
    KaVector3f32 m_computedSize;
    KaVector3f32 m_computedPosition;

    bool m_zDirty = true;
    bool m_zBusy = false;
    bool m_zSizeDirty = true;
    bool m_zSizeBusy = false;
    bool m_sizeDirty = true;
    bool m_sizeBusy = false;
    bool m_positionDirty = true;
    bool m_positionBusy = false;
    KaMatrix4x4 m_worldMatrix;
    bool m_worldMatrixDirty = true;
    bool m_worldMatrixBusy = false;
    int m_debugDrawMode = 0;
    KaString m_layoutName;
    int m_sizeType = Pixel;
    KaVector3f32 m_userSize = KaVector3f32(1.0f, 1.0f, 1.0f);
    float m_ratio = 1.0f;
    int m_ratioMode = None;
    float m_safeAreaRatio = 4.0f / 3.0f;
    KaVector3f32 m_anchor = KaVector3f32(0.5f, 0.5f, 0.5f);
    int m_positionType = Percent;
    KaVector3f32 m_userPosition = KaVector3f32(0.5f, 0.5f, 0.5f);
    KaMesh m_debugOutline;
    KaMesh m_debugAnchor;
    KaSmartPointer<KaICallback0Param> m_childSizeCallback;
    KaSmartPointer<KaICallback0Param> m_parentSizeCallback;
    KaSmartPointer<KaICallback0Param> m_parentMatrixLayoutCallback;
    KaSmartPointer<KaICallback0Param> m_renderCallback;

private:
    void hookChild(KaI3DObject2* child);
    void restackChildren();
};
