#include "foundation/KaCurve.h"
#include "foundation/KaString.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <vector>

namespace {

KaArray<double> curveOf(std::initializer_list<double> values)
{
    KaArray<double> curve;
    for (double v : values)
        curve.append(v);
    return curve;
}

std::vector<double> samples(const KaArray<double>& curve)
{
    return std::vector<double>(curve.begin(), curve.end());
}

// Parses the text as the first child of an element named "Interpolation".
std::vector<double> parsed(const char* text, std::initializer_list<double> before = {})
{
    TiXmlElement element("Interpolation");
    if (text)
        element.InsertEndChild(TiXmlText(text));
    KaArray<double> curve = curveOf(before);
    parseCurve(curve, &element);
    return samples(curve);
}

// A raw-mode stream holding the 32-bit count and the given doubles.
void writeBinary(KaString& stream, uint32_t count, std::initializer_list<double> values)
{
    stream.setTextMode(false);
    stream << count;
    for (double v : values)
        stream << v;
    stream.seek(0);
}

} // namespace

TEST(KaCurveTest, EvaluateInterpolatesAndClamps)
{
    struct Case { std::initializer_list<double> curve; double t, duration, expected; };
    const Case cases[] = {
        {{0, 1}, 0.25, 1, 0.25},
        {{0, 1}, 1, 1, 1},        // at the end: the last sample
        {{0, 1}, 5, 1, 1},
        {{0, 1}, -1, 1, 0},       // before the start: the first sample
        {{0, 0.5, 1}, 0.75, 1, 0.75},
        {{0, 2, 1}, 250, 1000, 1},
        {{0.3}, -2, 1, 0.3},      // one sample holds for every t
        {{0.3}, 0.5, 1, 0.3},
        {{0.3}, 9, 1, 0.3},
        {{0, 1}, 0, 0, 1},        // a duration of 0 gives the last sample
        {{-1, 2}, 0.5, 1, 0.5},   // values are not limited to 0..1
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(evaluateCurve(c.t, c.duration, curveOf(c.curve)), c.expected) << c.t << "/" << c.duration;
}

TEST(KaCurveTest, AreaIsTheIntegralOfTheInterpolatedCurve)
{
    struct Case { std::initializer_list<double> curve; double t, duration, expected; };
    const Case cases[] = {
        {{0, 1}, 1, 1, 0.5},
        {{0, 1}, 0.5, 1, 0.125},         // part of a segment: up to the value reached
        {{1, 0}, 0.25, 1, 0.21875},
        {{0, 2, 1}, 0.75, 1, 0.9375},    // a whole segment, then part of the next
        {{1, 0.5, 0}, 1000, 1000, 500},
        {{1, 0.5, 0}, 3000, 1000, 500},  // past the end a last sample of 0 adds nothing
        {{0, 1}, 2, 1, 1.5},             // ... and any other goes on
        {{2}, 3, 1, 6},                  // one sample holds for every t
        {{0, 1}, 2, 0, 2},               // a duration of 0: the last sample from the start
        {{1, 1}, -1, 1, 0},              // nothing before the start
        {{1, 1}, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(curveArea(c.t, c.duration, curveOf(c.curve)), c.expected) << c.t << "/" << c.duration;
}

TEST(KaCurveTest, EmptyCurveEvaluatesToZero)
{
    const KaArray<double> empty;
    EXPECT_EQ(evaluateCurve(0.5, 1, empty), 0.0);
    EXPECT_EQ(evaluateCurve(2, 1, empty), 0.0);
    EXPECT_EQ(curveArea(2, 1, empty), 0.0);
}

TEST(KaCurveTest, ParseReadsCommaSeparatedNumbers)
{
    EXPECT_EQ(parsed(",0, 0.5 ,1", {7}), (std::vector<double>{7, 0, 0.5, 1})); // appends
    EXPECT_EQ(parsed("1, "), (std::vector<double>{1, 0}));    // a comma and blanks add a 0
    EXPECT_EQ(parsed("1,"), (std::vector<double>{1}));        // a comma at the very end adds nothing
    EXPECT_EQ(parsed("0 0.5 1"), (std::vector<double>{0}));   // only commas separate
    EXPECT_EQ(parsed("1abc,2"), (std::vector<double>{1, 2})); // rest up to the comma ignored
    EXPECT_EQ(parsed("x,-2.5e1"), (std::vector<double>{0, -25}));
    EXPECT_EQ(parsed("0,\n  0.25,\n  1\n"), (std::vector<double>{0, 0.25, 1}));
    EXPECT_TRUE(parsed(nullptr).empty());                     // no text child

    TiXmlElement withElementChild("Interpolation");
    withElementChild.InsertEndChild(TiXmlElement("Inner"));
    KaArray<double> curve;
    parseCurve(curve, &withElementChild);
    parseCurve(curve, nullptr);
    EXPECT_EQ(curve.count(), 0u);
}

TEST(KaCurveTest, ReadBinaryFormInAnyTextMode)
{
    KaString stream;
    writeBinary(stream, 3, {0.25, 1.5, 4});
    stream.setTextMode(true);
    KaArray<double> curve = curveOf({9, 9, 9, 9, 9});
    readCurve(stream, curve);
    EXPECT_EQ(samples(curve), (std::vector<double>{0.25, 1.5, 4}));
    EXPECT_TRUE(stream.isTextMode()); // restored

    // Short stream: the missing samples stay 0.
    KaString shortStream;
    writeBinary(shortStream, 3, {0.5, 2});
    readCurve(shortStream, curve);
    EXPECT_EQ(samples(curve), (std::vector<double>{0.5, 2, 0}));
    EXPECT_FALSE(shortStream.isTextMode());

    // Not even a count: an empty curve.
    KaString empty;
    readCurve(empty, curve);
    EXPECT_EQ(curve.count(), 0u);
}

TEST(KaCurveTest, ReadRefusesAnAbsurdSampleCount)
{
    KaString stream;
    writeBinary(stream, 0x7FFFFFFF, {1, 2});
    KaArray<double> curve = curveOf({1});
    test::LogCapture log;
    readCurve(stream, curve);
    EXPECT_EQ(curve.count(), 0u);
    EXPECT_NE(log.text().find("[readCurve]"), std::string::npos) << log.text();

    KaString largest;
    writeBinary(largest, kMaxCurveSamples, {3});
    readCurve(largest, curve);
    ASSERT_EQ(curve.count(), kMaxCurveSamples);
    EXPECT_EQ(curve[0], 3.0);
    EXPECT_EQ(curve[kMaxCurveSamples - 1], 0.0);
}

TEST(KaCurveTest, SetFromFloatsGoesThroughTheBinaryForm)
{
    KaArray<float> values;
    values.append(0);
    values.append(0.5f);
    values.append(1);
    KaArray<double> curve = curveOf({4, 4, 4, 4});
    setCurveFromFloats(curve, values);
    EXPECT_EQ(samples(curve), (std::vector<double>{0, 0.5, 1}));
    setCurveFromFloats(curve, KaArray<float>());
    EXPECT_EQ(curve.count(), 0u);
}
