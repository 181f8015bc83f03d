#pragma once

#include "ui/KaCurveAnimBase.h"

// Feeds the curve's value itself to a member function of an object (not owned). Without an
// object or a method the animation still runs its time and ends, changing nothing.
template <class C, class T>
class KaCurveAnim : public KaCurveAnimBase {
public:
    C* object = nullptr;
    void (C::*method)(T) = nullptr;

protected:
    // See KaCallback0Param::call for the sanitizer exception (the method may belong to a
    // second base class of C).
    __attribute__((no_sanitize("vptr"))) void apply(float v) override
    {
        if (object && method)
            (object->*method)(T(v));
    }
    bool hasTarget() const override { return object && method; }
};
