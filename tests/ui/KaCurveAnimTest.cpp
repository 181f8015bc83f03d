/*
 * Tests the curve animations: KaCurveAnim passes each sampled float to a member function of any
 * object, and KaCurveAnim2 blends a start and an end value (colour, quaternion or vector) by the
 * curve sample and passes the result to a setter on its target. The AnimationTest fixture's
 * frame(ms) adds the given milliseconds and updates running animations, and Journal records each
 * stop and finished notification. Separate cases cover per-type interpolation and setCurve's
 * conversion of float values to the stored double curve.
 */
#include "ui/KaCurveAnim.h"
#include "ui/KaCurveAnim2.h"

#include "AnimationTestSupport.h"
#include "CurveCases.h"
#include "media/Ka3DObject2.h"
#include "ui/KaLayout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::curveOf;
using test::Journal;

// Receives the values of a KaCurveAnim.
struct Receiver {
    // One entry per update that reached the receiver, so the size counts deliveries.
    std::vector<float> values;
    void take(float v) { values.push_back(v); }
};

using ValueAnim = KaCurveAnim<Receiver, float>;
using ColorAnim = KaCurveAnim2<Ka3DObject2, KaColor>;
using RotationAnim = KaCurveAnim2<Ka3DObject2, KaQuaternion>;

class KaCurveAnimTest : public test::AnimationTest {
protected:
    // Aims anim at the target's method and plays it along the straight curve (0, 1).
    template <class C, class V>
    void playLinear(KaCurveAnim2<C, V>& anim, C* target, typename KaCurveAnim2<C, V>::Method method, float duration)
    {
        anim.target = target;
        anim.method = method;
        anim.curve = curveOf({0, 1});
        anim.duration = duration;
        anim.play();
    }

    // Sets only the receiver and its method; each test gives the curve and duration itself.
    void aim(ValueAnim& anim, Receiver& receiver)
    {
        anim.object = &receiver;
        anim.method = &Receiver::take;
    }
};

TEST_F(KaCurveAnimTest, CurveValueReachesTheObject)
{
    // Each case plays once and is sampled after a single frame of c.at milliseconds, so exactly
    // one value arrives.
    for (const test::CurveCase& c : test::kCurveCases) {
        Receiver receiver;
        ValueAnim anim;
        aim(anim, receiver);
        anim.curve = curveOf(c.curve);
        anim.duration = float(c.duration);
        anim.play();
        frame(c.at);
        ASSERT_EQ(receiver.values.size(), 1u) << c.what;
        EXPECT_NEAR(receiver.values[0], c.value, 1e-6) << c.what;
    }
}

TEST_F(KaCurveAnimTest, LastUpdateAppliesTheLastSampleAndEndsInTheSameFrame)
{
    Journal journal;
    Receiver receiver;
    ValueAnim anim;
    journal.watch(anim, "anim");
    aim(anim, receiver);
    anim.curve = curveOf({0, 1, 0.5});
    anim.duration = 1000;
    anim.play();
    // At 400 of 1000 ms the animation is still running and has reported nothing.
    frame(400);
    EXPECT_TRUE(journal.events.empty());
    frame(900);
    // The frames add up to 400 + 900 = 1300 ms, past the duration, and the update still applies
    // the last sample, 0.5, then reports stop and finished in the same frame.
    EXPECT_EQ(anim.elapsed, 1300); // not clamped
    EXPECT_EQ(receiver.values.back(), 0.5f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"anim stop", "anim finished"}));
    EXPECT_FALSE(anim.isRunning());
    frame(16);
    // A finished animation delivers nothing more: two values in all.
    EXPECT_EQ(receiver.values.size(), 2u);

    anim.play(); // playing again starts from the first sample
    frame(0);
    EXPECT_EQ(receiver.values.back(), 0.0f);
}

TEST_F(KaCurveAnimTest, StopCallsOnStopOnly)
{
    Journal journal;
    Receiver receiver;
    ValueAnim anim;
    journal.watch(anim, "anim");
    aim(anim, receiver);
    anim.curve = curveOf({0, 1});
    anim.duration = 100;
    anim.play();
    frame(10);
    anim.stop();
    frame(200);
    // Stopping reports stop without finished, and the later frame delivers no value.
    EXPECT_EQ(journal.events, std::vector<std::string>{"anim stop"});
    EXPECT_EQ(receiver.values.size(), 1u);
}

TEST_F(KaCurveAnimTest, NewAnimationWithoutCurveOrDurationEndsAtItsFirstUpdateWithZero)
{
    Journal journal;
    Receiver receiver;
    ValueAnim anim;
    journal.watch(anim, "anim");
    aim(anim, receiver);
    // By default the curve is empty and the duration zero, so the first update gives 0 and ends
    // the animation.
    anim.play();
    frame(0);
    EXPECT_EQ(receiver.values, std::vector<float>{0.0f});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"anim stop", "anim finished"}));
}

TEST_F(KaCurveAnimTest, AnimationWithoutTargetRunsItsTimeAndChangesNothing)
{
    Journal journal;
    ValueAnim value;
    ColorAnim color;
    journal.watch(value, "value");
    journal.watch(color, "color");
    Ka3DObject2 node;
    color.target = &node; // a target without a method is no target either
    for (KaCurveAnimBase* anim : {static_cast<KaCurveAnimBase*>(&value), static_cast<KaCurveAnimBase*>(&color)}) {
        anim->curve = curveOf({0, 1});
        anim->duration = 100;
    }
    // Each play without a target logs one message; the exact text is checked.
    test::LogCapture log;
    value.play();
    color.play();
    frame(50);
    frame(50);
    EXPECT_EQ(log.text(), "[KaAnimation::play] Animation played without a target: it changes nothing.\n"
                          "[KaAnimation::play] Animation played without a target: it changes nothing.\n");
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"color stop", "color finished", "value stop", "value finished"}));
    // The node keeps the white it started with.
    EXPECT_EQ(node.color(), KaColor(255, 255, 255, 255));
}

TEST_F(KaCurveAnimTest, ColorAnimationBlendsEachChannel)
{
    Ka3DObject2 node;
    ColorAnim anim;
    EXPECT_EQ(anim.start, KaColor(0, 0, 0, 255));
    EXPECT_EQ(anim.end, KaColor(0, 0, 0, 255));
    anim.end = KaColor(255, 255, 255, 255);
    playLinear(anim, &node, &Ka3DObject2::setColor, 1000);
    frame(500);
    // Each side is scaled and truncated before adding: 0 × 0.5 + 255 × 0.5 = 127.5 gives 127, and
    // alpha 255 × 0.5 twice gives 127 + 127 = 254.
    EXPECT_EQ(node.color(), KaColor(127, 127, 127, 254)); // each half truncated on its own
}

TEST(KaCurveInterpolation, ColorChannelsAreTruncatedAndHeldInRange)
{
    const KaColor black(0, 0, 0, 255);
    const KaColor white(255, 255, 255, 255);
    const struct {
        float v;
        KaColor start, end, expected;
    } cases[] = {
        {0.0f, black, white, black},
        {1.0f, black, white, white},
        {0.5f, black, white, KaColor(127, 127, 127, 254)},
        {0.25f, KaColor(200, 100, 0, 0), KaColor(0, 100, 200, 255), KaColor(150, 100, 50, 63)},
        {1.5f, black, white, white},                        // overshoot saturates instead of wrapping
        {-0.5f, black, white, KaColor(0, 0, 0, 255)},        // and so does undershoot
        {-0.5f, white, black, KaColor(255, 255, 255, 255)},
    };
    // For the 0.25 case, red is trunc(200 × 0.75) + trunc(0 × 0.25) = 150 and alpha 0 + trunc(255
    // × 0.25) = 63; the last cases show results clamped to 0..255.
    for (const auto& c : cases) {
        EXPECT_EQ(interpolateCurveValue(c.start, c.end, c.v), c.expected) << c.v;
    }
}

TEST_F(KaCurveAnimTest, RotationAnimationTurnsBetweenNormalisedQuaternions)
{
    const float pi = 3.14159265f;
    Ka3DObject2 node;
    RotationAnim anim;
    EXPECT_EQ(anim.start, KaQuaternion(0, 0, 0, 1));
    anim.start = KaQuaternion(0, 0, 0, 2);                                  // no turn, length 2
    anim.end = KaQuaternion(0, 0, 3 * std::sin(pi / 4), 3 * std::cos(pi / 4)); // a quarter turn, length 3
    playLinear(anim, &node, &Ka3DObject2::setRotation, 1000);
    // At the start the quaternion of length 2 comes out with w of 1, so the value is normalised.
    frame(0);
    EXPECT_NEAR(node.rotation().w, 1, 1e-6);
    frame(500);
    const KaQuaternion half = node.rotation();
    EXPECT_NEAR(half.x, 0, 1e-6);
    EXPECT_NEAR(half.z, std::sin(pi / 8), 1e-6);
    // Halfway between no turn and a quarter turn about z is an eighth turn: z = sin(π/8), w =
    // cos(π/8).
    EXPECT_NEAR(half.w, std::cos(pi / 8), 1e-6);
}

TEST_F(KaCurveAnimTest, PositionAnimationMovesALayoutAndEndsInTheLastFrame)
{
    Journal journal;
    KaLayout layout;
    KaCurveAnim2<KaLayout, KaVector3f32> anim;
    journal.watch(anim, "move");
    EXPECT_EQ(anim.start, KaVector3f32(0, 0, 0));
    anim.end = KaVector3f32(100, 50, 0);
    playLinear(anim, &layout, &KaI3DObject2::setPosition, 1000);
    frame(250);
    EXPECT_EQ(layout.userPosition(), KaVector3f32(25, 12.5f, 0.5f)); // a layout keeps its own z
    EXPECT_TRUE(journal.events.empty());
    frame(750);
    EXPECT_EQ(layout.userPosition(), KaVector3f32(100, 50, 0.5f));
    EXPECT_EQ(journal.events, (std::vector<std::string>{"move stop", "move finished"}));
}

TEST_F(KaCurveAnimTest, AnchorAnimationInterpolatesEachComponent)
{
    KaLayout layout;
    KaCurveAnim2<KaLayout, KaVector3f32> anim;
    anim.start = KaVector3f32(0, 1, 0.5f);
    anim.end = KaVector3f32(1, 0, 0.5f);
    playLinear(anim, &layout, &KaLayout::setAnchor, 400);
    frame(100);
    // 100 of 400 ms is a quarter of the way: x goes 0 to 0.25, y goes 1 to 0.75, z stays 0.5.
    EXPECT_EQ(layout.anchor(), KaVector3f32(0.25f, 0.75f, 0.5f));
}

TEST(KaCurveAnimBase, SetCurveStoresTheValuesAsDoubles)
{
    ColorAnim anim;
    KaArray<float> values;
    for (float v : {0.0f, 0.5f, 1.0f, 0.1f})
        values.append(v);
    anim.setCurve(values);
    ASSERT_EQ(anim.curve.count(), 4u);
    EXPECT_EQ(anim.curve[1], 0.5);
    EXPECT_EQ(anim.curve[2], 1.0);
    // The stored double keeps the float's rounding of 0.1, not the double 0.1.
    EXPECT_EQ(anim.curve[3], double(0.1f));
    anim.setCurve(KaArray<float>());
    EXPECT_TRUE(anim.curve.isEmpty());
}

} // namespace
