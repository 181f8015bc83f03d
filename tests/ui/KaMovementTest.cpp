/*
 * Checks movements that drive six channels of a 3D object through per-channel sample curves over a
 * duration: x, y and z position, z rotation, x/y scale and opacity. KaMovement2 sets each channel
 * between its start and end values, while KaMovement3 adds its own change on top of whatever the
 * object already holds. Each test sets a duration, end values and curves, attaches the movement
 * with playOnTarget or load, and then advances time with frame. It then reads the object back,
 * along with the stop and finished events a Journal records. Loading curves from a binary stream
 * and from an XML element is covered too.
 */
#include "ui/KaMovement2.h"
#include "ui/KaMovement3.h"

#include "AnimationTestSupport.h"
#include "CurveCases.h"
#include "foundation/KaString.h"
#include "media/Ka3DObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

using test::curveOf;
using test::Journal;
using Channel = KaMovement::Channel;

// A flat object that counts how often its position is written.
struct Widget : Ka3DObject {
    // Each write is counted before being passed on, so a test can see writes that leave the
    // position unchanged.
    void setPosition(const KaVector3f32& position) override
    {
        ++positionWrites;
        Ka3DObject::setPosition(position);
    }
    int positionWrites = 0;
};

// The binary form of six curves, one after the other.
KaString sixCurves(std::initializer_list<std::initializer_list<double>> curves, bool textMode = false)
{
    KaString stream;
    // Text mode is off while writing so counts and samples go in as binary; the mode the caller
    // asked for is set only after rewinding.
    stream.setTextMode(false);
    for (const std::initializer_list<double>& curve : curves) {
        // Each curve is its sample count as a uint32 followed by that many doubles, the layout
        // load reads for the six channels in turn.
        stream << uint32_t(curve.size());
        for (double v : curve)
            stream << v;
    }
    // Rewinds so the reader starts at the first count.
    stream.seek(0);
    stream.setTextMode(textMode);
    return stream;
}

class KaMovementTest : public test::AnimationTest {};

TEST_F(KaMovementTest, AbsoluteMovementFollowsItsCurve)
{
    // Each case gives a curve, a duration, a time and the expected curve value; with an end value
    // of 100 the x position must be 100 times that value.
    for (const test::CurveCase& c : test::kCurveCases) {
        Widget widget;
        KaMovement2 movement;
        movement.setDuration(c.duration);
        movement.setEndValue(KaMovement::PositionX, 100);
        movement.curve(KaMovement::PositionX) = curveOf(c.curve);
        movement.playOnTarget(&widget);
        frame(c.at);
        EXPECT_NEAR(widget.position().x, 100 * c.value, 1e-4) << c.what;
    }
}

TEST_F(KaMovementTest, EndIsAnnouncedOneUpdateAfterTheDurationIsReached)
{
    Journal journal;
    Widget widget;
    KaMovement2 movement;
    journal.watch(movement, "move");
    movement.setDuration(1000);
    movement.setEndValue(KaMovement::PositionX, 100);
    movement.curve(KaMovement::PositionX) = curveOf({0, 1});
    movement.playOnTarget(&widget);

    // Half of 1000 ms on the linear curve {0, 1} puts x at 50; the next 600 ms overshoot, and
    // elapsed is held at 1000.
    frame(500);
    EXPECT_FLOAT_EQ(widget.position().x, 50);
    frame(600);
    EXPECT_FLOAT_EQ(widget.position().x, 100);
    EXPECT_TRUE(movement.isFinished());
    EXPECT_EQ(movement.elapsed(), 1000.0); // clamped to the duration
    // The movement is already finished here, yet stop and finished come only with the next update.
    EXPECT_TRUE(journal.events.empty());
    frame(16);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"move stop", "move finished"}));
    EXPECT_FALSE(movement.isRunning());
    EXPECT_FLOAT_EQ(widget.position().x, 100);
    // Later updates add no further events.
    frame(16);
    EXPECT_EQ(journal.events.size(), 2u);
}

TEST_F(KaMovementTest, ZeroDurationSetsTheEndAtOnceAndFinishesAtTheSecondUpdate)
{
    Journal journal;
    Widget widget;
    KaMovement2 movement;
    journal.watch(movement, "move");
    movement.setEndValue(KaMovement::Opacity, 0.25);
    movement.curve(KaMovement::Opacity) = curveOf({0, 1});
    movement.playOnTarget(&widget);
    // With no duration set, the first update already writes the end opacity; the events wait for
    // the second update.
    frame(0);
    EXPECT_FLOAT_EQ(widget.opacity(), 0.25f);
    EXPECT_TRUE(journal.events.empty());
    frame(0);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"move stop", "move finished"}));
}

TEST_F(KaMovementTest, AbsoluteMovementDrivesEveryChannel)
{
    Widget widget;
    widget.setScale(KaVector3f32(1, 1, 7));
    widget.setPosition(KaVector3f32(1, 2, 3));
    KaMovement2 movement;
    const struct {
        Channel channel;
        double start, end;
    } ranges[] = {
        {KaMovement::PositionX, 10, 20},  {KaMovement::PositionY, -10, 10}, {KaMovement::PositionZ, 0, 4},
        {KaMovement::RotationZ, 0, 90},   {KaMovement::ScaleXY, 1, 3},      {KaMovement::Opacity, 1, 0},
    };
    // Every channel gets the linear curve, so at 50 of 200 ms each value is a quarter of the way:
    // x 10 + 0.25 * 10 = 12.5, y -10 + 0.25 * 20 = -5, rotation 22.5, scale 1.5 and opacity 0.75.
    for (const auto& r : ranges) {
        movement.setStartValue(r.channel, r.start);
        movement.setEndValue(r.channel, r.end);
        movement.curve(r.channel) = curveOf({0, 1});
    }
    movement.setDuration(200);
    movement.playOnTarget(&widget);
    frame(50);
    EXPECT_EQ(widget.position(), KaVector3f32(12.5f, -5, 1));
    EXPECT_FLOAT_EQ(widget.rotation(), 22.5f);
    EXPECT_EQ(widget.scale(), KaVector3f32(1.5f, 1.5f, 7)); // z is kept
    EXPECT_FLOAT_EQ(widget.opacity(), 0.75f);
}

TEST_F(KaMovementTest, ChannelsWithoutSamplesAreLeftAloneButThePositionIsWrittenBack)
{
    Widget widget;
    widget.setPosition(KaVector3f32(5, 6, 7));
    widget.setRotation(30);
    widget.setOpacity(0.5f);
    KaMovement2 movement;
    movement.setDuration(100);
    movement.setEndValue(KaMovement::ScaleXY, 2);
    // Only the scale has samples; with its single sample 1 the scale is at its end value 2 after
    // 20 of 100 ms, while the other channels keep the values set above.
    movement.curve(KaMovement::ScaleXY) = curveOf({1});
    const int writesBefore = widget.positionWrites;
    movement.playOnTarget(&widget);
    frame(10);
    frame(10);
    // Both updates wrote the position although it stayed (5, 6, 7).
    EXPECT_EQ(widget.positionWrites - writesBefore, 2);
    EXPECT_EQ(widget.position(), KaVector3f32(5, 6, 7));
    EXPECT_EQ(widget.rotation(), 30);
    EXPECT_EQ(widget.opacity(), 0.5f);
    EXPECT_EQ(widget.scale(), KaVector3f32(2, 2, 1));
}

TEST_F(KaMovementTest, FinishedAbsoluteMovementPlayedAgainWithoutLoadEndsAtOnce)
{
    Journal journal;
    Widget widget;
    KaMovement2 movement;
    movement.setDuration(100);
    movement.curve(KaMovement::PositionX) = curveOf({0, 1});
    movement.playOnTarget(&widget);
    // 100 ms reaches the end and the following update finishes the run.
    frame(100);
    frame(16);
    journal.watch(movement, "move");
    widget.setPosition(KaVector3f32(-3, 0, 0));
    // Played again without a load, the finished movement ends on the next update and leaves the x
    // of -3 set by hand.
    movement.play();
    frame(16);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"move stop", "move finished"}));
    EXPECT_EQ(widget.position().x, -3); // nothing moved
}

TEST_F(KaMovementTest, RelativeMovementsAddUp)
{
    Widget widget;
    widget.setPosition(KaVector3f32(10, 0, 0));
    KaMovement3 right50, right30;
    // Both movements share the curve {0, 0.3, 1} over 1000 ms and differ only in their end values.
    for (KaMovement3* m : {&right50, &right30}) {
        m->setDuration(1000);
        m->curve(KaMovement::PositionX) = curveOf({0, 0.3, 1});
    }
    right50.setEndValue(KaMovement::PositionX, 50);
    right30.setEndValue(KaMovement::PositionX, 30);
    right50.playOnTarget(&widget);
    right30.playOnTarget(&widget);
    frame(300);
    // Someone else moves the widget too: only each movement's own change is added.
    widget.setPosition(widget.position() + KaVector3f32(5, 0, 0));
    // The rest of the duration is spread over two updates, and the last frame lets both movements
    // finish.
    frame(450);
    frame(250);
    frame(16);
    EXPECT_FALSE(right50.isRunning());
    EXPECT_FALSE(right30.isRunning());
    // Each movement contributes exactly its end value, so 10 + 50 + 30 plus the 5 added by hand
    // gives 95.
    EXPECT_NEAR(widget.position().x, 10 + 50 + 30 + 5, 1e-4);
    EXPECT_FLOAT_EQ(right50.applied(KaMovement::PositionX), 50);
}

TEST_F(KaMovementTest, RelativeMovementChangesRotationScaleAndOpacity)
{
    Widget widget;
    widget.setRotation(10);
    widget.setScale(KaVector3f32(2, 3, 4));
    widget.setOpacity(1);
    KaMovement3 movement;
    movement.setDuration(100);
    movement.setEndValue(KaMovement::RotationZ, 90);
    movement.setEndValue(KaMovement::ScaleXY, 0.5);
    movement.setEndValue(KaMovement::Opacity, -1);
    for (Channel c : {KaMovement::RotationZ, KaMovement::ScaleXY, KaMovement::Opacity})
        movement.curve(c) = curveOf({0, 1});
    // A relative movement adds to the current values: at 50 of 100 ms rotation is 10 + 45 = 55,
    // scale x and y each gain 0.25 while z stays 4, and opacity is 1 - 0.5 = 0.5.
    movement.playOnTarget(&widget);
    frame(50);
    EXPECT_FLOAT_EQ(widget.rotation(), 55);
    EXPECT_EQ(widget.scale(), KaVector3f32(2.25f, 3.25f, 4));
    EXPECT_FLOAT_EQ(widget.opacity(), 0.5f);
    // At the end the full changes are in: rotation 100, scale x and y 2.5 and 3.5, opacity 0.
    frame(50);
    EXPECT_FLOAT_EQ(widget.rotation(), 100);
    EXPECT_EQ(widget.scale(), KaVector3f32(2.5f, 3.5f, 4));
    EXPECT_FLOAT_EQ(widget.opacity(), 0);
}

TEST_F(KaMovementTest, ReplayingARelativeMovementTakesItsRunBackFirst)
{
    Widget widget;
    KaMovement3 movement;
    movement.setDuration(1000);
    movement.setEndValue(KaMovement::PositionX, 50);
    movement.curve(KaMovement::PositionX) = curveOf({0, 1});
    movement.playOnTarget(&widget);
    frame(1000);
    frame(16);
    ASSERT_FALSE(movement.isRunning());
    EXPECT_FLOAT_EQ(widget.position().x, 50);

    movement.play(); // keeps what the first run added
    // The first update of the replay takes back the 50 the first run added, so x returns to 0
    // before moving again.
    frame(0);
    EXPECT_FLOAT_EQ(widget.position().x, 0);
    frame(1000);
    EXPECT_FLOAT_EQ(widget.position().x, 50);
    frame(16);
    ASSERT_FALSE(movement.isRunning());

    movement.playOnTarget(&widget); // starts from here and adds the movement once more
    frame(1000);
    // Starting from 50, the new run adds 50 again.
    EXPECT_FLOAT_EQ(widget.position().x, 100);
}

TEST_F(KaMovementTest, LoadReadsSixCurvesAndPreparesANewRun)
{
    Widget widget;
    KaMovement3 movement;
    movement.setEndValue(KaMovement::PositionY, 40);
    movement.curve(KaMovement::Opacity) = curveOf({9, 9, 9}); // replaced by the load
    Widget other;
    // A running movement on another object shows that load stops it and switches the target.
    movement.playOnTarget(&other);
    frame(10);

    // The six curves go in channel order: x position empty, y position {0, 1}, z empty, rotation
    // {0.5}, scale and opacity empty; the stream is left in text mode to see that load restores
    // it.
    KaString stream = sixCurves({{}, {0, 1}, {}, {0.5}, {}, {}}, true);
    movement.load(&widget, 200, stream);
    EXPECT_FALSE(movement.isRunning()); // load stops
    EXPECT_TRUE(stream.isTextMode());   // and leaves the stream's mode as it was
    EXPECT_EQ(movement.target(), &widget);
    EXPECT_EQ(movement.duration(), 200);
    EXPECT_EQ(movement.elapsed(), 0);
    EXPECT_EQ(movement.endValue(KaMovement::PositionY), 40); // end values are not in the stream
    EXPECT_EQ(movement.curve(KaMovement::PositionY).count(), 2u);
    EXPECT_EQ(movement.curve(KaMovement::RotationZ).count(), 1u);
    EXPECT_TRUE(movement.curve(KaMovement::Opacity).isEmpty());

    movement.play();
    frame(100);
    // At 100 of 200 ms on the linear curve the y position has gained half its end value 40, that
    // is 20.
    EXPECT_FLOAT_EQ(widget.position().y, 20);
    EXPECT_FLOAT_EQ(widget.rotation(), 0.5f);
}

TEST_F(KaMovementTest, LoadFromAShortStreamGivesZerosAndEmptyCurves)
{
    Widget widget;
    KaMovement2 movement;
    KaString stream;
    stream.setTextMode(false);
    stream << uint32_t(3); // three samples announced, one present, then nothing
    stream << 1.0;
    stream.seek(0);
    // Of the three announced samples only the first is present; the next one reads as 0 and the
    // later curves come out empty.
    movement.load(&widget, 100, stream);
    ASSERT_EQ(movement.curve(KaMovement::PositionX).count(), 3u);
    EXPECT_EQ(movement.curve(KaMovement::PositionX)[1], 0.0);
    for (Channel c : {KaMovement::PositionY, KaMovement::PositionZ, KaMovement::RotationZ, KaMovement::ScaleXY,
                      KaMovement::Opacity})
        EXPECT_TRUE(movement.curve(c).isEmpty()) << c;
}

TEST_F(KaMovementTest, LoadXMLReadsDurationAndChannels)
{
    TiXmlDocument document;
    // The ScaleXY element has an empty StartValue and a non-numeric EndValue; Opacity has no
    // Interpolation.
    document.Parse("<movement2>"
                   "  <Duration>750</Duration>"
                   "  <PositionX><StartValue>10</StartValue><EndValue>20</EndValue>"
                   "    <Interpolation>0, 0.5 ,1</Interpolation></PositionX>"
                   "  <Opacity><EndValue>0</EndValue></Opacity>"
                   "  <ScaleXY><StartValue/><EndValue>none</EndValue><Interpolation>1</Interpolation></ScaleXY>"
                   "</movement2>");
    ASSERT_FALSE(document.Error());
    const TiXmlElement* element = document.RootElement();

    KaMovement2 absolute;
    // Values set before loadXML show which ones the XML replaces and which it only extends.
    absolute.setStartValue(KaMovement::ScaleXY, 4);
    absolute.curve(KaMovement::PositionX) = curveOf({7});
    absolute.loadXML(element);
    EXPECT_EQ(absolute.duration(), 750);
    EXPECT_EQ(absolute.startValue(KaMovement::PositionX), 10);
    EXPECT_EQ(absolute.endValue(KaMovement::PositionX), 20);
    // The numbers are appended to what the curve held.
    const KaArray<double>& x = absolute.curve(KaMovement::PositionX);
    // The curve {7} gains 0, 0.5 and 1, so it holds four samples with 0.5 at index 2.
    ASSERT_EQ(x.count(), 4u);
    EXPECT_EQ(x[0], 7);
    EXPECT_EQ(x[2], 0.5);
    EXPECT_EQ(absolute.endValue(KaMovement::Opacity), 0);
    EXPECT_TRUE(absolute.curve(KaMovement::Opacity).isEmpty()); // no "Interpolation": no samples
    EXPECT_EQ(absolute.startValue(KaMovement::ScaleXY), 4);      // empty elements change nothing
    EXPECT_EQ(absolute.endValue(KaMovement::ScaleXY), 0);        // text that is no number reads as 0

    KaMovement3 relative;
    // A relative movement reads the same element the same way; its fresh curve holds just the
    // three samples.
    relative.loadXML(element);
    EXPECT_EQ(relative.duration(), 750);
    EXPECT_EQ(relative.endValue(KaMovement::PositionX), 20);
    EXPECT_EQ(relative.curve(KaMovement::PositionX).count(), 3u);

    Widget widget;
    widget.setOpacity(0.3f);
    absolute.curve(KaMovement::PositionX) = curveOf({0, 1});
    absolute.playOnTarget(&widget);
    frame(375);
    // With a linear curve, 375 of 750 ms puts x halfway from 10 to 20, at 15; opacity has no
    // samples and keeps 0.3.
    EXPECT_FLOAT_EQ(widget.position().x, 15);
    EXPECT_FLOAT_EQ(widget.opacity(), 0.3f);
    absolute.loadXML(nullptr); // no element: nothing read
    EXPECT_EQ(absolute.duration(), 750);
}

TEST_F(KaMovementTest, MovementWithoutTargetRunsItsTimeAndChangesNothing)
{
    Journal journal;
    KaMovement2 absolute;
    KaMovement3 relative;
    journal.watch(absolute, "absolute");
    journal.watch(relative, "relative");
    // Both kinds run 100 ms with a linear x curve but no object: the absolute one never got a
    // target and the relative one got null.
    for (KaMovement* m : {static_cast<KaMovement*>(&absolute), static_cast<KaMovement*>(&relative)}) {
        m->setDuration(100);
        m->curve(KaMovement::PositionX) = curveOf({0, 1});
    }
    test::LogCapture log;
    absolute.play();
    relative.playOnTarget(nullptr);
    frame(50);
    frame(50);
    frame(16);
    // play logs one line per movement without a target; both still run out their time and send
    // stop and finished, the relative movement's events first.
    EXPECT_EQ(log.text(), "[KaAnimation::play] Animation played without a target: it changes nothing.\n"
                          "[KaAnimation::play] Animation played without a target: it changes nothing.\n");
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"relative stop", "relative finished", "absolute stop", "absolute finished"}));
}

} // namespace
