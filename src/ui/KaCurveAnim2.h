#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaObject.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaVector3f32.h"
#include "ui/KaCurveAnimBase.h"

// The value between start and end at factor v of the curve: linear per component for vectors,
// linear per channel for colours (each part truncated toward zero, the sum held to 0..255, so a
// curve that overshoots saturates instead of wrapping), spherical between the normalised
// quaternions for rotations.
KaVector3f32 interpolateCurveValue(const KaVector3f32& start, const KaVector3f32& end, float v);
KaColor interpolateCurveValue(const KaColor& start, const KaColor& end, float v);
KaQuaternion interpolateCurveValue(const KaQuaternion& start, const KaQuaternion& end, float v);

// Interpolates a value of type V from start to end, the curve giving the factor, and hands it
// to a member function of the target (not owned): a layout's position or anchor, a node's colour
// or rotation. Without a target or a method the animation still runs its time and ends,
// changing nothing.
template <class C, class V>
class KaCurveAnim2 : public KaCurveAnimBase, public KaObject {
public:
    using Method = void (C::*)(const V&);

    V start{};
    V end{};
    C* target = nullptr;
    Method method = nullptr;

protected:
    // See KaCallback0Param::call for the sanitizer exception (the method may belong to a
    // second base class of C).
    __attribute__((no_sanitize("vptr"))) void apply(float v) override
    {
        if (target && method)
            (target->*method)(interpolateCurveValue(start, end, v));
    }
    bool hasTarget() const override { return target && method; }
};
