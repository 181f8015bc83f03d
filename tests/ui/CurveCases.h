/*
 * A table of curve-sampling cases shared by the animation tests, with a helper that turns a case's
 * initializer list into the KaArray the curve code takes.
 */
#pragma once
#include "foundation/KaArray.h"

#include <initializer_list>

namespace test {

// A curve played over a duration and read once, in one frame, at a chosen time.
struct CurveCase {
    const char* what;
    std::initializer_list<double> curve;
    unsigned duration;
    // The read time counted from the start, in the unit of duration: 250 of 1000 reads a quarter
    // of the way.
    unsigned at;
    double value;
};

// The expected values follow samples spread evenly over the duration with linear blending: at 750
// of 1000, {0, 0.5, 1} lies halfway from 0.5 to 1, giving 0.75. One sample holds at every time, a
// time past the end holds the last sample, and zero duration gives the last sample.
const CurveCase kCurveCases[] = {
    {"start", {0, 1}, 1000, 0, 0.0},
    {"a quarter", {0, 1}, 1000, 250, 0.25},
    {"middle", {0, 1}, 1000, 500, 0.5},
    {"end", {0, 1}, 1000, 1000, 1.0},
    {"past the end", {0, 1}, 1000, 1500, 1.0},
    {"between the second and third samples", {0, 0.5, 1}, 1000, 750, 0.75},
    {"falling curve", {1, 0}, 400, 100, 0.75},
    {"overshoot is kept", {0, 1.2, 1}, 1000, 500, 1.2},
    {"one sample at the start", {0.3}, 600, 0, 0.3},
    {"one sample in the middle", {0.3}, 600, 300, 0.3},
    {"one sample past the end", {0.3}, 600, 2000, 0.3},
    {"zero duration", {0, 1}, 0, 0, 1.0},
};

inline KaArray<double> curveOf(std::initializer_list<double> values)
{
    KaArray<double> curve;
    for (double v : values)
        curve.append(v);
    return curve;
}

} // namespace test
