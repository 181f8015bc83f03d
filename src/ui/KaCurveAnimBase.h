#pragma once

#include "foundation/KaArray.h"
#include "ui/KaAnimation.h"

// An animation that drives one value along a sampled curve: every update hands the curve's
// value at the elapsed time to the target, and the first update at or past the duration hands
// the last sample and ends the animation in the same frame (onStop, then onFinished). Playing
// again restarts from the first sample. An empty curve gives 0. The owner sets the public
// fields directly.
class KaCurveAnimBase : public KaAnimation {
public:
    void update(double time) override;

    // Replaces the curve with the given values, as doubles.
    void setCurve(const KaArray<float>& values);

    KaArray<double> curve;
    // Milliseconds.
    float duration = 0.0f;
    // Milliseconds since the start at the last update; not clamped to the duration.
    float elapsed = 0.0f;

protected:
    // Hands the curve value v to the target.
    virtual void apply(float v) = 0;
};
