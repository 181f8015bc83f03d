/*
 * Reads sampled curves: evaluateCurve interpolates linearly between neighbouring samples, and
 * curveArea adds up exact trapezoids under that polyline. Curves are filled either from
 * comma-separated XML text or from a binary count-then-doubles stream. setCurveFromFloats writes
 * floats into that binary form and reads them back, so every binary-built curve goes through the
 * same sample cap.
 */
#include "foundation/KaCurve.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"
#include "foundation/KaString.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

double evaluateCurve(double t, double duration, const KaArray<double>& curve)
{
    const unsigned n = curve.count();
    if (n == 0)
        return 0.0;
    const unsigned last = n - 1;
    // The negated test also sends a NaN t to the last sample.
    if (!(t < duration))
        return curve[last];
    // Example: 5 samples, duration 2, t = 0.75 gives x = 0.75 * 4 / 2 = 1.5, so i = 1 and the
    // result is 0.5 * curve[2] + 0.5 * curve[1].
    double x = t * last / duration;
    // Negative or NaN positions clamp to the first sample.
    if (!(x >= 0.0))
        x = 0.0;
    // Rounding can bring x up to last even when t < duration; returning here keeps curve[i + 1]
    // inside the array.
    if (x >= double(last))
        return curve[last];
    const unsigned i = unsigned(x);
    return (x - i) * curve[i + 1] + (i + 1 - x) * curve[i];
}

double curveArea(double t, double duration, const KaArray<double>& curve)
{
    const unsigned n = curve.count();
    if (n == 0 || !(t > 0.0))
        return 0.0;
    const double last = curve[n - 1];
    // With one sample or no positive duration, the curve is a constant.
    if (n == 1 || !(duration > 0.0))
        return last * t;
    const double step = duration / (n - 1);
    double area = 0.0;
    for (unsigned i = 0; i + 1 < n; ++i) {
        const double from = i * step;
        if (!(t > from))
            return area;
        // Only the part of the segment before t counts. Example: curve {0, 2}, duration 2, t = 1
        // gives step 2, span 1, reached 1, area (0 + 1) / 2 * 1 = 0.5.
        const double span = std::fmin(t - from, step);
        const double reached = curve[i] + (curve[i + 1] - curve[i]) * span / step;
        area += (curve[i] + reached) / 2.0 * span;
    }
    // Beyond the duration, a rectangle of the last sample's height is added for the extra time.
    if (t > duration && last != 0.0)
        area += last * (t - duration);
    return area;
}

void parseCurve(KaArray<double>& curve, const TiXmlElement* element)
{
    const TiXmlNode* child = element ? element->FirstChild() : nullptr;
    const TiXmlText* textNode = child ? child->ToText() : nullptr;
    if (!textNode || !textNode->Value())
        return;
    const char* text = textNode->Value();
    const size_t length = std::strlen(text);
    size_t p = 0;
    while (p < length) {
        // Skips separators before each value, so an empty field such as ",5" is passed over.
        while (p < length && std::strchr(", \t\r\n", text[p]))
            ++p;
        // atof reads as far as the number goes: "1 2" yields only 1, while "1, " yields 1 and then
        // 0 for the blank after the comma.
        curve.append(std::atof(text + p));
        const char* comma = std::strchr(text + p, ',');
        if (!comma)
            break;
        p = size_t(comma - text) + 1;
    }
}

void readCurve(KaStream& stream, KaArray<double>& curve)
{
    curve.clear();
    const bool textMode = stream.isTextMode();
    stream.setTextMode(false);
    uint32_t count = 0;
    stream >> count;
    // Caps the announced count before resize, so a corrupt header cannot trigger a huge
    // allocation.
    if (count > kMaxCurveSamples) {
        logMessage("[readCurve] %u samples announced, more than %u: curve ignored.\n", count, kMaxCurveSamples);
        count = 0;
    }
    curve.resize(count);
    // Stops reading at end of stream; the samples not read keep the zeros from resize.
    for (unsigned k = 0; k < count && !stream.eof(); ++k)
        stream >> curve[k];
    stream.setTextMode(textMode);
}

void setCurveFromFloats(KaArray<double>& curve, const KaArray<float>& values)
{
    KaString buffer;
    buffer.setTextMode(false);
    buffer << uint32_t(values.count());
    for (unsigned k = 0; k < values.count(); ++k)
        buffer << double(values[k]);
    // Rewinds so readCurve reads from the count just written; with more than kMaxCurveSamples
    // values, the curve comes out empty.
    buffer.seek(0);
    readCurve(buffer, curve);
}
