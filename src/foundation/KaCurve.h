#pragma once
#include "foundation/KaArray.h"

class KaStream;
class TiXmlElement;

// A sampled curve: N values spaced evenly over a duration and read by linear
// interpolation. Sample k belongs to time k * duration / (N - 1).

// The curve's value at time t of duration: the last sample from t >= duration
// on, the first for negative t, 0 for an empty curve.
double evaluateCurve(double t, double duration, const KaArray<double>& curve);

// The area under evaluateCurve from time 0 to t: 0 for t <= 0 and for an empty curve; past
// the duration the last sample goes on.
double curveArea(double t, double duration, const KaArray<double>& curve);

// Appends the comma-separated numbers of the element's text (its first child,
// when that is a text node) to the curve. Blanks may surround the values;
// text that is no number reads as 0.
void parseCurve(KaArray<double>& curve, const TiXmlElement* element);

// Replaces the curve with the binary form read from the stream, whatever its
// text mode: a 32-bit little-endian count, then that many 64-bit doubles. A
// stream that ends early leaves the missing samples at 0; a count above
// kMaxCurveSamples is logged and leaves the curve empty.
void readCurve(KaStream& stream, KaArray<double>& curve);

// The curve made of the given values, passed through the binary form.
void setCurveFromFloats(KaArray<double>& curve, const KaArray<float>& values);

const unsigned kMaxCurveSamples = 65536;
