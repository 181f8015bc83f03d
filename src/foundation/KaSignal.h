#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaCallback.h"
#include "foundation/KaSmartPointer.h"

#include <cmath>
#include <memory>
#include <utility>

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

    // Inserts callback before the first one of strictly lower priority.
    void insertByPriority(const Pointer& callback)
    {
        const float priority = callback->priority();
        const KaArray<Pointer>& callbacks = *this;
        const unsigned n = callbacks.count();
        for (unsigned i = 0; i < n; ++i) {
            if (callbacks[i]->priority() < priority) {
                this->insertAt(i, callback);
                return;
            }
        }
        this->append(callback);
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

    // Stable insertion sort: the order left by the previous call is usually still right, and
    // then this is one pass without moving anything. Each priority is asked once per call,
    // since some are computed (a depth read from a world matrix).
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
        auto& block = this->ownBlock();
        // A callback connected or disconnected meanwhile: the next call sorts.
        if (block.count() != n)
            return;
        Pointer* callbacks = block.elements();
        for (unsigned i = 1; i < n; ++i) {
            const float priority = priorities[i];
            if (!runsBefore(priority, priorities[i - 1]))
                continue;
            Pointer moving = std::move(callbacks[i]);
            unsigned j = i;
            do {
                callbacks[j] = std::move(callbacks[j - 1]);
                priorities[j] = priorities[j - 1];
                --j;
            } while (j > 0 && runsBefore(priority, priorities[j - 1]));
            callbacks[j] = std::move(moving);
            priorities[j] = priority;
        }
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

// Event with one argument of type A. Callbacks are inserted by priority at connection.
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

    // Connects callback after every callback of higher or equal priority.
    void addCallback(const Pointer& callback) { this->insertByPriority(callback); }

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
