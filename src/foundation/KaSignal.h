#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaCallback.h"
#include "foundation/KaSmartPointer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

template <class T>
struct KaNonDeduced {
    using Type = T;
};

// Callbacks of one interface held in a copy-on-write array and called highest priority
// first until one of them returns true. Equal priorities keep their connection order; a NaN
// priority sorts last. Callbacks may connect and disconnect callbacks of the same signal
// (themselves included) while it runs: a call walks the callbacks that were connected when
// it started, keeping each alive until the walk ends, and changes take effect at the next
// call. An object with connected callbacks is therefore deleted through the deferred-deletion
// list, never from inside a call.
template <class I>
class KaCallbackArray : public KaArray<KaSmartPointer<I>> {
public:
    using Pointer = KaSmartPointer<I>;

    // Removes callback itself when connected, else the first callback equal to it (same class,
    // object and method); nothing when none matches. The storage shrinks to the count.
    void removeCallback(const Pointer& callback) { removeMatching(callback.get()); }

protected:
    void removeMatching(const I* probe)
    {
        if (!probe)
            return;
        const KaArray<Pointer>& callbacks = *this;
        const unsigned n = callbacks.count();
        unsigned index = n;
        for (unsigned i = 0; i < n && index == n; ++i) {
            if (callbacks[i].get() == probe)
                index = i;
        }
        for (unsigned i = 0; i < n && index == n; ++i) {
            if (probe->equals(callbacks[i].get()))
                index = i;
        }
        if (index == n)
            return;
        auto& block = this->ownBlock();
        block.removeAt(index);
        block.shrinkToCount();
    }

    // Sorts the signal's own storage, then hands each callback of a snapshot to invoke until
    // one returns true.
    template <class Invoke>
    bool callEach(Invoke&& invoke)
    {
        if (this->isEmpty())
            return false;
        sortByPriority();
        const KaArray<Pointer> snapshot = this->share();
        for (unsigned i = 0; i < snapshot.count(); ++i) {
            if (invoke(*snapshot[i]))
                return true;
        }
        return false;
    }

private:
    static bool runsBefore(float a, float b)
    {
        if (std::isnan(b))
            return !std::isnan(a);
        return a > b;
    }

    // Stable sort by priority. The order left by the previous call is usually still right, and
    // then this is one pass that moves nothing; otherwise a merge sort of the positions, so that
    // many callbacks connected at once (each appended) cost n log n, not n squared. Each
    // priority is asked once per call, since some are computed (a depth read from a world
    // matrix).
    void sortByPriority()
    {
        const unsigned n = this->count();
        if (n < 2)
            return;
        float onStack[kPrioritiesOnStack];
        std::unique_ptr<float[]> onHeap;
        float* priorities = onStack;
        if (n > kPrioritiesOnStack) {
            onHeap.reset(new float[n]);
            priorities = onHeap.get();
        }
        {
            // Asking may run code that changes the signal: read through a snapshot.
            const KaArray<Pointer> snapshot = this->share();
            for (unsigned i = 0; i < n; ++i)
                priorities[i] = snapshot[i]->priority();
        }
        unsigned first = 1;
        while (first < n && !runsBefore(priorities[first], priorities[first - 1]))
            ++first;
        if (first == n)
            return;
        auto& block = this->ownBlock();
        // A callback connected or disconnected meanwhile: the next call sorts.
        if (block.count() != n)
            return;
        std::vector<unsigned> order(n);
        for (unsigned i = 0; i < n; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [priorities](unsigned a, unsigned b) { return runsBefore(priorities[a], priorities[b]); });
        std::vector<Pointer> sorted;
        sorted.reserve(n);
        Pointer* callbacks = block.elements();
        for (unsigned i = 0; i < n; ++i)
            sorted.push_back(std::move(callbacks[order[i]]));
        for (unsigned i = 0; i < n; ++i)
            callbacks[i] = std::move(sorted[i]);
    }

    static constexpr unsigned kPrioritiesOnStack = 64;
};

// Event without an argument. add() appends in connection order; the order by priority is
// made by each call.
class KaSignal0Param : public KaCallbackArray<KaICallback0Param> {
public:
    template <class C>
    void add(C* object, typename KaNonDeduced<bool (C::*)()>::Type method, float priority = 0.0f)
    {
        append(Pointer(new KaCallback0Param<C>(object, method, priority)));
    }

    // Disconnects the first callback bound to object and method (any priority).
    template <class C>
    void remove(C* object, typename KaNonDeduced<bool (C::*)()>::Type method)
    {
        const KaCallback0Param<C> probe(object, method);
        removeMatching(&probe);
    }

    // True when a callback handled the event (the later ones were not called).
    bool call()
    {
        return callEach([](KaICallback0Param& callback) { return callback.call(); });
    }
};

// Event with one argument of type A, whose callbacks are called by priority as
// KaSignal0Param's are.
template <class A>
class KaSignal1Param : public KaCallbackArray<KaICallback1Param<A>> {
    using Base = KaCallbackArray<KaICallback1Param<A>>;

public:
    using Pointer = typename Base::Pointer;

    template <class C>
    void add(C* object, typename KaNonDeduced<bool (C::*)(A)>::Type method, float priority = 0.0f)
    {
        addCallback(Pointer(new KaCallback1Param<A, C>(object, method, priority)));
    }

    // Connects callback; the next call asks it after every callback of higher priority and every
    // one of equal priority connected before it. Connecting asks no priority.
    void addCallback(const Pointer& callback) { this->append(callback); }

    template <class C>
    void remove(C* object, typename KaNonDeduced<bool (C::*)(A)>::Type method)
    {
        const KaCallback1Param<A, C> probe(object, method);
        this->removeMatching(&probe);
    }

    // Passes argument to each callback as A: a value type gives each its own copy.
    bool call(A argument)
    {
        return this->callEach([&argument](KaICallback1Param<A>& callback) { return callback.call(argument); });
    }
};
