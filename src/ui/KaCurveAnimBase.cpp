/*
 * Steps a curve animation by elapsed time, and converts float curves into its own samples.
 */
#include "ui/KaCurveAnimBase.h"

#include "foundation/KaCurve.h"

void KaCurveAnimBase::update(double time)
{
    elapsed = float(time - startTime());
    apply(float(evaluateCurve(elapsed, duration, curve)));
    // A zero duration applies one value and finishes at the first update.
    if (duration <= elapsed)
        finish();
}

void KaCurveAnimBase::setCurve(const KaArray<float>& values)
{
    setCurveFromFloats(curve, values);
}
