/*
 * Tests the prioritised callback lists KaSignal0Param and KaSignal1Param<T>. add binds an object
 * and member function with a priority, and call runs the callbacks from highest to lowest
 * priority, stops at the first one that returns true, and reports whether one did. The tests fix
 * the ordering rules: stable for equal priorities, NaN last, each priority read once per call and
 * none while connecting. They also cover connecting, disconnecting or deleting the signal during a
 * call, and the sharing of callbacks through KaSmartPointer counts between copies. Probe logs each
 * call into a shared vector so the order can be compared, and CountingCallbackOf counts priority
 * reads.
 */
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaObject.h"
#include "foundation/KaSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A listener whose two methods log its name and run an optional action.
struct Probe : KaObject {
    Probe(std::vector<std::string>* log, std::string name, bool consumes = false)
        : log(log), name(std::move(name)), consumes(consumes)
    {
    }
    // Logs before running its action, so the log shows the order in which callbacks were entered;
    // the return value decides whether the call stops.
    bool onEvent()
    {
        log->push_back(name);
        if (action)
            action();
        return consumes;
    }
    // Behaves like onEvent under a different member pointer, so a removal by method can be shown
    // to miss it.
    bool onOther() { return onEvent(); }
    bool onNumber(unsigned value)
    {
        log->push_back(name + ":" + std::to_string(value));
        return consumes;
    }
    // The parameter is a copy, so the assignment does not reach the next listener.
    bool onText(std::string text)
    {
        log->push_back(name + ":" + text);
        text = "changed";
        return false;
    }
    // Appends to the caller's string, so each later listener sees the earlier additions.
    bool onTextReference(std::string& text)
    {
        log->push_back(name + ":" + text);
        text += "+";
        return false;
    }

    std::vector<std::string>* log;
    std::string name;
    bool consumes;
    // Runs in the middle of a call, letting a test change the signal mid-walk.
    std::function<void()> action;
};

using Log = std::vector<std::string>;

std::vector<float> priorities(const KaSignal1Param<unsigned>& signal)
{
    std::vector<float> result;
    // Iteration follows the stored order, which a call leaves sorted.
    for (const auto& callback : signal)
        result.push_back(callback->priority());
    return result;
}

TEST(KaSignal, EmptySignalCallsNothing)
{
    KaSignal0Param signal;
    EXPECT_FALSE(signal.call());
    KaSignal1Param<unsigned> one;
    EXPECT_FALSE(one.call(3u));
}

TEST(KaSignal, CallsHighestPriorityFirstAndStopsAtTrue)
{
    Log log;
    Probe p1(&log, "1"), p5(&log, "5"), p3(&log, "3");
    KaSignal0Param signal;
    signal.add(&p1, &Probe::onEvent, 1.0f);
    signal.add(&p5, &Probe::onEvent, 5.0f);
    signal.add(&p3, &Probe::onEvent, 3.0f);
    EXPECT_FALSE(signal.call());
    // Connected as 1, 5, 3 and called as 5, 3, 1.
    EXPECT_EQ(log, (Log{"5", "3", "1"}));

    log.clear();
    p5.consumes = true;
    // Stopping at p5 skips 3 and 1, and call returns true.
    EXPECT_TRUE(signal.call());
    EXPECT_EQ(log, (Log{"5"}));
}

TEST(KaSignal, OneArgumentSignalCallsByPriority)
{
    Log log;
    Probe a(&log, "a"), b(&log, "b"), c(&log, "c");
    KaSignal1Param<unsigned> signal;
    signal.add(&a, &Probe::onNumber, 2.0f);
    signal.add(&b, &Probe::onNumber, 5.0f);
    signal.add(&c, &Probe::onNumber, 2.0f);
    EXPECT_FALSE(signal.call(7u));
    // a and c share priority 2 and keep their connection order after b.
    EXPECT_EQ(log, (Log{"b:7", "a:7", "c:7"}));
    EXPECT_EQ(priorities(signal), (std::vector<float>{5.0f, 2.0f, 2.0f})) << "the call leaves the order it used";
}

TEST(KaSignal, EqualPrioritiesKeepConnectionOrderAndNaNGoesLast)
{
    Log log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float priority;
    } connections[] = {
        {"nan1", nan}, {"a0", 0.0f}, {"low", -inf}, {"b0", 0.0f}, {"high", 3.0f}, {"nan2", nan}, {"c0", 0.0f},
    };
    std::vector<Probe> probes;
    probes.reserve(std::size(connections));
    KaSignal0Param signal;
    for (const auto& c : connections) {
        probes.emplace_back(&log, c.name);
        signal.add(&probes.back(), &Probe::onEvent, c.priority);
    }
    const Log expected{"high", "a0", "b0", "c0", "low", "nan1", "nan2"};
    for (int round = 0; round < 3; ++round) {
        log.clear();
        signal.call();
        EXPECT_EQ(log, expected) << "round " << round;
    }
}

TEST(KaSignal, PriorityChangesTakeEffectAtTheNextCall)
{
    Log log;
    Probe a(&log, "a"), b(&log, "b");
    KaSignal0Param signal;
    signal.add(&a, &Probe::onEvent, 2.0f);
    signal.add(&b, &Probe::onEvent, 1.0f);
    signal.call();
    // Index 1 is still b because the first call sorted a (2) ahead of b (1); the new priority is
    // read at the next call.
    signal[1]->setPriority(10.0f); // b, as a widget moving to the front would
    log.clear();
    signal.call();
    EXPECT_EQ(log, (Log{"b", "a"}));
}

TEST(KaSignal, DisconnectingDuringACall)
{
    Log log;
    Probe self(&log, "self"), killer(&log, "killer"), victim(&log, "victim");
    KaSignal0Param signal;
    signal.add(&self, &Probe::onEvent, 3.0f);
    signal.add(&killer, &Probe::onEvent, 2.0f);
    signal.add(&victim, &Probe::onEvent, 1.0f);
    // self removes itself, and killer removes victim, which comes later in the same walk.
    self.action = [&] { signal.remove(&self, &Probe::onEvent); };
    killer.action = [&] { signal.remove(&victim, &Probe::onEvent); };

    signal.call();
    EXPECT_EQ(log, (Log{"self", "killer", "victim"})) << "every callback connected at the start runs";
    log.clear();
    signal.call();
    EXPECT_EQ(log, (Log{"killer"}));
    EXPECT_EQ(signal.count(), 1u);
}

TEST(KaSignal, ConnectingDuringACallTakesEffectNextTime)
{
    Log log;
    Probe first(&log, "first"), late(&log, "late");
    KaSignal0Param signal;
    signal.add(&first, &Probe::onEvent, 0.0f);
    // The flag connects late only once; with priority 100 it leads from the second call on but is
    // skipped in the call that added it.
    first.action = [&, done = false]() mutable {
        if (!done)
            signal.add(&late, &Probe::onEvent, 100.0f);
        done = true;
    };
    signal.call();
    EXPECT_EQ(log, (Log{"first"}));
    log.clear();
    signal.call();
    EXPECT_EQ(log, (Log{"late", "first"}));
}

TEST(KaSignal, ASignalDestroyedByItsOwnCallback)
{
    Log log;
    Probe killer(&log, "killer"), next(&log, "next");
    auto* signal = new KaSignal0Param;
    signal->add(&killer, &Probe::onEvent, 1.0f);
    signal->add(&next, &Probe::onEvent, 0.0f);
    // The signal is deleted inside its own call; the walk still reaches next and returns false.
    killer.action = [&] { delete signal; };
    EXPECT_FALSE(signal->call());
    EXPECT_EQ(log, (Log{"killer", "next"}));
}

TEST(KaSignal, RemovalMatchesObjectAndMethodOnce)
{
    Log log;
    Probe a(&log, "a"), b(&log, "b");
    KaSignal0Param signal;
    signal.add(&a, &Probe::onEvent, 0.0f);
    signal.add(&a, &Probe::onEvent, 5.0f);
    signal.add(&b, &Probe::onEvent, 0.0f);
    // block() exposes the storage so the test can check that removals matching nothing do not
    // reallocate it.
    KaCountedArray<KaSmartPointer<KaICallback0Param>>* before = signal.block();

    signal.remove(&a, &Probe::onOther); // another method
    signal.remove(&b, &Probe::onOther);
    Probe stranger(&log, "stranger");
    signal.remove(&stranger, &Probe::onEvent);
    EXPECT_EQ(signal.count(), 3u);
    EXPECT_EQ(signal.capacity(), 3u);
    EXPECT_EQ(signal.block(), before);

    // a is connected twice, at 0 and 5; one removal takes away one connection, so a still runs
    // once below.
    signal.remove(&a, &Probe::onEvent);
    EXPECT_EQ(signal.count(), 2u);
    EXPECT_EQ(signal.capacity(), 2u) << "a signal's removal shrinks its storage";
    signal.call();
    EXPECT_EQ(log, (Log{"a", "b"}));

    signal.remove(&a, &Probe::onEvent);
    signal.remove(&b, &Probe::onEvent);
    EXPECT_EQ(signal.count(), 0u);
    EXPECT_EQ(signal.capacity(), 0u);
    // Removing the last callback frees the storage instead of keeping an empty buffer.
    EXPECT_EQ(signal.block()->elements(), nullptr);
}

TEST(KaSignal, RemoveCallbackFindsTheSameCallbackFirst)
{
    // Two members bound to one object and method: each owner disconnects its own.
    Log log;
    Probe a(&log, "a");
    // Two distinct callbacks bound to the same object and method, differing only in priority.
    KaSmartPointer<KaICallback1Param<unsigned>> low(new KaCallback1Param<unsigned, Probe>(&a, &Probe::onNumber, 1.0f));
    KaSmartPointer<KaICallback1Param<unsigned>> high(new KaCallback1Param<unsigned, Probe>(&a, &Probe::onNumber, 9.0f));
    KaSignal1Param<unsigned> signal;
    signal.addCallback(low);
    signal.addCallback(high);
    // The local pointer and the signal each hold one reference.
    EXPECT_EQ(low->referenceCount(), 2u);
    signal.removeCallback(low);
    ASSERT_EQ(signal.count(), 1u);
    EXPECT_EQ(static_cast<const KaSignal1Param<unsigned>&>(signal)[0], high);
    EXPECT_EQ(low->referenceCount(), 1u);

    // A probe that is not connected itself removes the first equal callback.
    KaSmartPointer<KaICallback1Param<unsigned>> probe(new KaCallback1Param<unsigned, Probe>(&a, &Probe::onNumber));
    signal.removeCallback(probe);
    EXPECT_EQ(signal.count(), 0u);
    EXPECT_EQ(high->referenceCount(), 1u);
}

// A callback that reports its own destruction.
struct CountedCallback : KaICallback0Param {
    explicit CountedCallback(int* deaths) : deaths(deaths) {}
    ~CountedCallback() override { ++*deaths; }
    bool call() override { return false; }
    void setPriority(float) override {}
    float priority() const override { return 0.0f; }
    bool equals(const KaICallback0Param* other) const override { return other == this; }
    bool hasSameObject(const KaICallback0Param* other) const override { return other == this; }
    int* deaths;
};

TEST(KaSignal, TheSignalOwnsItsCallbacks)
{
    int deaths = 0;
    CountedCallback* callback = new CountedCallback(&deaths);
    {
        KaSignal0Param signal;
        {
            KaSmartPointer<KaICallback0Param> local(callback);
            // After local goes out of scope, the signal holds the only reference.
            signal.append(local);
        }
        EXPECT_EQ(callback->referenceCount(), 1u);
        // The copy shares the callback objects, raising the count to 2.
        KaSignal0Param copy(signal);
        EXPECT_EQ(callback->referenceCount(), 2u);
        copy.call();
        EXPECT_EQ(callback->referenceCount(), 2u) << "a call keeps no reference after it ends";
    }
    EXPECT_EQ(deaths, 1);
}

TEST(KaSignal, ACopyIsIndependent)
{
    Log log;
    Probe low(&log, "low"), high(&log, "high"), late(&log, "late");
    KaSignal0Param signal;
    signal.add(&low, &Probe::onEvent, 0.0f);
    signal.add(&high, &Probe::onEvent, 1.0f);
    KaSignal0Param copy;
    // The copy shares the callbacks but owns its own list, so the later add reaches only the
    // original.
    copy = signal;
    signal.add(&late, &Probe::onEvent, 2.0f);

    copy.call();
    EXPECT_EQ(log, (Log{"high", "low"}));
    EXPECT_EQ(signal.count(), 3u);
    const KaSignal0Param& constSignal = signal;
    EXPECT_EQ(constSignal[0]->priority(), 0.0f) << "calling the copy must not reorder the signal";
}

TEST(KaSignal, ArgumentsByValueAndByReference)
{
    Log log;
    Probe a(&log, "a"), b(&log, "b");
    KaSignal1Param<std::string> byValue;
    byValue.add(&a, &Probe::onText);
    byValue.add(&b, &Probe::onText);
    byValue.call("text");
    EXPECT_EQ(log, (Log{"a:text", "b:text"}));

    log.clear();
    KaSignal1Param<std::string&> byReference;
    byReference.add(&a, &Probe::onTextReference);
    byReference.add(&b, &Probe::onTextReference);
    std::string shared = "x";
    byReference.call(shared);
    // b sees the "+" that a appended, and the caller gets both.
    EXPECT_EQ(log, (Log{"a:x", "b:x+"}));
    EXPECT_EQ(shared, "x++");
}

TEST(KaSignal, ListenersDeletedDuringACallGoThroughTheDeferredList)
{
    // A click handler closes a screen whose callback comes later in the same walk. The screen
    // is queued, not deleted, so the walk still calls a live object; it dies at frame end.
    Log log;
    KaSignal0Param click;
    Probe handler(&log, "handler");
    auto* screen = new Probe(&log, "screen");
    click.add(&handler, &Probe::onEvent, 1.0f);
    click.add(screen, &Probe::onEvent, 0.0f);
    handler.action = [&, done = false]() mutable {
        if (done)
            return;
        done = true;
        // Removing first and then queueing keeps the screen alive for the rest of this walk, which
        // still calls it; deleteDeferredObjects frees it afterwards.
        click.remove(screen, &Probe::onEvent);
        queueDeferredDeletion(screen);
    };
    click.call();
    EXPECT_EQ(log, (Log{"handler", "screen"}));
    deleteDeferredObjects();
    log.clear();
    click.call();
    EXPECT_EQ(log, (Log{"handler"}));
}

} // namespace

namespace {

// A callback of either signal kind (Interface: KaICallback0Param or KaICallback1Param<unsigned>)
// whose priority is computed, counting how often it is asked.
template <class Interface>
class CountingCallbackOf : public Interface {
public:
    // One template serves both interfaces; priority() counts every read through m_asked.
    CountingCallbackOf(float priority, int* asked, Log* log, std::string name)
        : m_priority(priority), m_asked(asked), m_log(log), m_name(std::move(name))
    {
    }
    // Neither overload is marked override because each interface declares only one of them; the
    // matching one overrides it.
    bool call() { return note(); }
    bool call(unsigned) { return note(); }
    void setPriority(float priority) override { m_priority = priority; }
    float priority() const override
    {
        ++*m_asked;
        return m_priority;
    }
    bool equals(const Interface* other) const override { return other == this; }
    bool hasSameObject(const Interface* other) const override { return other == this; }

private:
    bool note()
    {
        m_log->push_back(m_name);
        return false;
    }

    float m_priority;
    int* m_asked;
    Log* m_log;
    std::string m_name;
};

using CountingCallback = CountingCallbackOf<KaICallback0Param>;
using CountingNumberCallback = CountingCallbackOf<KaICallback1Param<unsigned>>;

} // namespace

TEST(KaSignal, EachComputedPriorityIsAskedOncePerCall)
{
    // Depths read from world matrices are not cheap: a call sorts on one reading of each.
    Log log;
    int asked = 0;
    KaSignal0Param signal;
    // Descending order: index 2 (5), 4 (4), 0 (3), 5 (2), then 1 and 3 (both 1) in connection
    // order, so the log reads 2, 4, 0, 5, 1, 3 after six reads.
    const float depths[] = {3.0f, 1.0f, 5.0f, 1.0f, 4.0f, 2.0f};
    for (int i = 0; i < 6; ++i)
        signal.append(KaSignal0Param::Pointer(new CountingCallback(depths[i], &asked, &log, std::to_string(i))));
    signal.call();
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(log, (Log{"2", "4", "0", "5", "1", "3"}));

    // Enough callbacks for the readings to leave the stack.
    KaSignal0Param many;
    Log manyLog;
    int manyAsked = 0;
    // Priorities are i % 7: the first with 6 is i = 6, and the last with 0 is i = 98, since 99 % 7
    // is 1.
    for (int i = 0; i < 100; ++i)
        many.append(KaSignal0Param::Pointer(new CountingCallback(float(i % 7), &manyAsked, &manyLog, std::to_string(i))));
    many.call();
    EXPECT_EQ(manyAsked, 100);
    ASSERT_EQ(manyLog.size(), 100u);
    EXPECT_EQ(manyLog.front(), "6");
    EXPECT_EQ(manyLog.back(), "98");
}

TEST(KaSignal, ConnectingAsksNoPriority)
{
    // A screen of many buttons connects each to the mouse signals: were each connection to ask
    // the priorities (depths) of those before it, loading the screen would cost their square.
    Log log;
    int asked = 0;
    KaSignal1Param<unsigned> signal;
    const int n = 3000;
    // Depths growing with the connection, three buttons to a depth: the call must reverse them,
    // keeping each depth's buttons in connection order.
    for (int i = 0; i < n; ++i)
        signal.addCallback(KaSignal1Param<unsigned>::Pointer(
            new CountingNumberCallback(float(i / 3), &asked, &log, std::to_string(i))));
    // No priority is read while connecting; each is read once when the signal is called.
    EXPECT_EQ(asked, 0);
    signal.call(0u);
    EXPECT_EQ(asked, n);
    ASSERT_EQ(log.size(), size_t(n));
    EXPECT_EQ((Log{log[0], log[1], log[2], log[3], log[n - 1]}),
              (Log{std::to_string(n - 3), std::to_string(n - 2), std::to_string(n - 1), std::to_string(n - 6), "2"}));
}
