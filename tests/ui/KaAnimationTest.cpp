/*
 * Tests KaAnimation's shared running list and clock on AnimationTest's fake clock. They cover play
 * and stop bookkeeping, the onStop signal, the newest-first update order, and a pass that keeps
 * going when animations stop, start or delete themselves inside it. Probe records the times it is
 * handed and can run a callback inside its update; SelfDeleting deletes itself; entriesOf counts
 * how often an animation appears in the running list. The last test runs in a child process so
 * that it sees the clock before any animation was made.
 */
#include "ui/KaAnimation.h"

#include "AnimationTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using test::Journal;

// An animation that records the times it is handed and can act inside its update.
struct Probe : KaAnimation {
    // Without a journal, updates are recorded in times but not logged.
    explicit Probe(Journal* journal = nullptr, std::string name = "") : journal(journal), name(std::move(name)) {}

    void update(double time) override
    {
        times.push_back(time);
        if (journal)
            journal->add(name + " update");
        if (duringUpdate)
            duringUpdate();
    }
    // With targetSet false the probe reports no target, which play logs.
    bool hasTarget() const override { return targetSet; }

    Journal* journal;
    std::string name;
    std::vector<double> times;
    std::function<void()> duringUpdate;
    bool targetSet = true;
};

// Deletes itself at its first update.
struct SelfDeleting : KaAnimation {
    explicit SelfDeleting(Journal* journal) : journal(journal) {}
    void update(double) override
    {
        journal->add("self update");
        // The journal entry is added before the delete, and nothing touches a member after it.
        delete this;
    }
    Journal* journal;
};

// Counts entries instead of testing for presence, so a duplicate left by a second play would show.
unsigned entriesOf(const KaAnimation* animation)
{
    unsigned n = 0;
    for (KaList<KaAnimation*>::const_iterator it = KaAnimation::runningAnimations().begin();
         it != KaAnimation::runningAnimations().end(); ++it)
        n += (*it == animation);
    return n;
}

class KaAnimationTest : public test::AnimationTest {};

TEST_F(KaAnimationTest, PlayRecordsTheClockAndAPlayingAnimationKeepsItsStart)
{
    Probe probe;
    EXPECT_FALSE(probe.isRunning());
    m_clock.advanceMilliseconds(40);
    const double started = KaAnimation::clockMilliseconds();
    probe.play();
    EXPECT_TRUE(probe.isRunning());
    EXPECT_EQ(probe.startTime(), started);
    m_clock.advanceMilliseconds(25);
    probe.play(); // already running: the start stays and no second entry appears
    EXPECT_EQ(probe.startTime(), started);
    EXPECT_EQ(entriesOf(&probe), 1u);

    frame(10);
    ASSERT_EQ(probe.times.size(), 1u);
    // 25 ms before the second play plus 10 ms of frame gives 35, so the second play did not reset
    // the start.
    EXPECT_EQ(probe.times[0] - probe.startTime(), 35.0); // the shared clock, in milliseconds
}

TEST_F(KaAnimationTest, StopFiresOnStopOnlyForARunningAnimation)
{
    Journal journal;
    Probe probe;
    journal.watch(probe, "a");
    // Stopping an animation that is not running fires nothing.
    probe.stop();
    EXPECT_TRUE(journal.events.empty());
    probe.play();
    probe.stop();
    // The second stop finds the animation already stopped and fires no second signal.
    probe.stop();
    EXPECT_EQ(journal.events, std::vector<std::string>{"a stop"});
    EXPECT_FALSE(probe.isRunning());
    EXPECT_EQ(entriesOf(&probe), 0u);
    frame(5);
    EXPECT_TRUE(probe.times.empty());
}

TEST_F(KaAnimationTest, DestroyingARunningAnimationStopsItAndLeavesTheListSound)
{
    Journal journal;
    Probe survivor(&journal, "survivor");
    survivor.play();
    {
        Probe doomed;
        journal.watch(doomed, "doomed");
        doomed.play();
    }
    // Leaving the scope destroys the running doomed probe, which fires onStop; journal is declared
    // first, so it is still alive to record it.
    EXPECT_EQ(journal.events, std::vector<std::string>{"doomed stop"});
    EXPECT_EQ(KaAnimation::runningAnimations().count(), 1u);
    frame(1);
    EXPECT_EQ(survivor.times.size(), 1u);
}

TEST_F(KaAnimationTest, NewestAnimationIsUpdatedFirst)
{
    Journal journal;
    Probe older(&journal, "older");
    Probe newer(&journal, "newer");
    older.play();
    frame(16);
    newer.play();
    frame(16);
    // In the second frame newer, played last, is updated before older.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"older update", "newer update", "older update"}));
}

TEST_F(KaAnimationTest, AnimationEndingInsideItsUpdateLetsTheWalkGoOn)
{
    Journal journal;
    Probe last(&journal, "last");
    Probe ending(&journal, "ending");
    journal.watch(ending, "ending");
    last.play();
    ending.play();
    // The probe stops itself inside its own update, so its stop is logged before the next
    // animation's update in the same pass.
    ending.duringUpdate = [&ending] { ending.stop(); };
    frame(16);
    frame(16);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"ending update", "ending stop", "last update", "last update"}));
}

TEST_F(KaAnimationTest, AnimationDestroyedInsideItsOwnUpdateLetsTheWalkGoOn)
{
    Journal journal;
    Probe last(&journal, "last");
    // Made on the heap because it deletes itself; the test never deletes it.
    SelfDeleting* self = new SelfDeleting(&journal);
    last.play();
    self->play();
    frame(16);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"self update", "last update"}));
    EXPECT_EQ(KaAnimation::runningAnimations().count(), 1u);
}

TEST_F(KaAnimationTest, ChangesInsideThePassFollowTheListOrder)
{
    Journal journal;
    Probe stoppedEarly(&journal, "stopped early");
    Probe startedLate(&journal, "started late");
    Probe first(&journal, "first");
    stoppedEarly.play();
    first.play();
    first.duringUpdate = [&] {
        stoppedEarly.stop(); // behind first in the list: not updated in this pass
        startedLate.play();  // goes to the front: first updated in the next pass
    };
    frame(16);
    EXPECT_EQ(journal.events, std::vector<std::string>{"first update"});
    first.duringUpdate = nullptr;
    frame(16);
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"first update", "started late update", "first update"}));
}

TEST_F(KaAnimationTest, PlayingWithoutATargetLogsOnce)
{
    Probe probe;
    probe.targetSet = false;
    test::LogCapture log;
    probe.play();
    probe.play();
    frame(16);
    frame(16);
    EXPECT_EQ(log.text(), "[KaAnimation::play] Animation played without a target: it changes nothing.\n");
    // Two plays log the message once, and the probe is still updated in both frames.
    EXPECT_EQ(probe.times.size(), 2u);
}

TEST(KaAnimationClock, UpdateAllBeforeAnyAnimationDoesNothing)
{
    // A fresh process, where no animation was ever made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe death-test style runs this in a freshly started process, so no animation made
    // by earlier tests exists: the clock must still read 0 and the list must be empty.
    EXPECT_EXIT(
        {
            KaAnimation::updateAll();
            const bool untouched = KaAnimation::clockMilliseconds() == 0.0 && KaAnimation::runningAnimations().isEmpty();
            std::exit(untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
