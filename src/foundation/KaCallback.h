#pragma once

#include "foundation/KaReferencesCounter.h"

#include <typeinfo>
#include <utility>

// A counted callback without an argument, held by signals through KaSmartPointer. call()
// returns true when the event was handled and nothing further is to be called.
class KaICallback0Param : public KaReferencesCounter {
public:
    virtual ~KaICallback0Param() = default;
    virtual bool call() = 0;
    virtual void setPriority(float priority) = 0;
    virtual float priority() const = 0;
    // Same class, same object and same method; the priority is not compared.
    virtual bool equals(const KaICallback0Param* other) const = 0;
    // Same class and same object, whatever the method.
    virtual bool hasSameObject(const KaICallback0Param* other) const = 0;
};

// The same for callbacks receiving one argument of type A, passed exactly as declared
// (a value type gives each callback its own copy, a reference type the same object).
template <class A>
class KaICallback1Param : public KaReferencesCounter {
public:
    virtual ~KaICallback1Param() = default;
    virtual bool call(A argument) = 0;
    virtual void setPriority(float priority) = 0;
    virtual float priority() const = 0;
    virtual bool equals(const KaICallback1Param* other) const = 0;
    virtual bool hasSameObject(const KaICallback1Param* other) const = 0;
};

// Binding of an object of class C, one of its methods and a priority. It neither owns nor
// watches the object: the object's owner disconnects it before the object dies.
template <class C, class Interface, class Method>
class KaBoundCallback : public Interface {
public:
    KaBoundCallback(C* object, Method method, float priority)
        : m_object(object), m_method(method), m_priority(priority)
    {
    }

    void setPriority(float priority) override { m_priority = priority; }
    float priority() const override { return m_priority; }

    bool equals(const Interface* other) const override
    {
        const KaBoundCallback* same = sameClass(other);
        return same && same->m_object == m_object && same->m_method == m_method;
    }

    bool hasSameObject(const Interface* other) const override
    {
        const KaBoundCallback* same = sameClass(other);
        return same && same->m_object == m_object;
    }

    C* object() const { return m_object; }
    Method method() const { return m_method; }

protected:
    // other, when it is of exactly this callback's class; else null.
    const KaBoundCallback* sameClass(const Interface* other) const
    {
        if (!other || typeid(*other) != typeid(*this))
            return nullptr;
        return static_cast<const KaBoundCallback*>(other);
    }

    C* m_object;
    Method m_method;
    float m_priority;
};

// Callback calling (object->*method)().
template <class C>
class KaCallback0Param : public KaBoundCallback<C, KaICallback0Param, bool (C::*)()> {
public:
    using Method = bool (C::*)();
    KaCallback0Param(C* object, Method method, float priority = 0.0f)
        : KaBoundCallback<C, KaICallback0Param, Method>(object, method, priority)
    {
    }

    // GCC's vptr sanitizer wrongly reports calls through a pointer to a member of a second
    // base class (well-defined C++), so that one check is left out of the call.
    __attribute__((no_sanitize("vptr"))) bool call() override { return (this->m_object->*this->m_method)(); }
};

// Callback calling (object->*method)(argument).
template <class A, class C>
class KaCallback1Param : public KaBoundCallback<C, KaICallback1Param<A>, bool (C::*)(A)> {
public:
    using Method = bool (C::*)(A);
    KaCallback1Param(C* object, Method method, float priority = 0.0f)
        : KaBoundCallback<C, KaICallback1Param<A>, Method>(object, method, priority)
    {
    }

    // See KaCallback0Param::call for the sanitizer exception.
    __attribute__((no_sanitize("vptr"))) bool call(A argument) override
    {
        return (this->m_object->*this->m_method)(std::forward<A>(argument));
    }
};
