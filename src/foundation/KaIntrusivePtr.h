#pragma once

#include "foundation/KaReferencesCounter.h"

#include <utility>

// Owning pointer to a counted resource (T derives from KaReferencesCounter and has a virtual
// destructor). It holds one reference while non-null; the last release destroys the pointee.
template <class T>
class KaIntrusivePtr {
public:
    KaIntrusivePtr(T* pointee = nullptr) : m_pointee(pointee)
    {
        if (m_pointee)
            m_pointee->incrementReferences();
    }

    KaIntrusivePtr(const KaIntrusivePtr& other) : KaIntrusivePtr(other.m_pointee) {}

    KaIntrusivePtr(KaIntrusivePtr&& other) noexcept : m_pointee(other.m_pointee)
    {
        other.m_pointee = nullptr;
    }

    virtual ~KaIntrusivePtr()
    {
        kaReleaseReference(m_pointee);
        m_pointee = nullptr;
    }

    // Storing the pointer already held changes no count. Otherwise the new pointee is taken
    // before the old one is released, so a pointee kept alive only by the old one survives.
    KaIntrusivePtr& operator=(T* pointee)
    {
        if (pointee != m_pointee) {
            KaIntrusivePtr taken(pointee);
            swap(taken);
        }
        return *this;
    }

    KaIntrusivePtr& operator=(const KaIntrusivePtr& other)
    {
        if (&other != this) {
            KaIntrusivePtr taken(other);
            swap(taken);
        }
        return *this;
    }

    KaIntrusivePtr& operator=(KaIntrusivePtr&& other) noexcept
    {
        if (&other != this) {
            KaIntrusivePtr taken(std::move(other));
            swap(taken);
        }
        return *this;
    }

    void swap(KaIntrusivePtr& other) noexcept { std::swap(m_pointee, other.m_pointee); }

    T* get() const { return m_pointee; }
    T* operator->() const { return m_pointee; }
    T& operator*() const { return *m_pointee; }
    bool isNull() const { return m_pointee == nullptr; }
    explicit operator bool() const { return m_pointee != nullptr; }

    friend bool operator==(const KaIntrusivePtr& a, const KaIntrusivePtr& b) { return a.m_pointee == b.m_pointee; }
    friend bool operator!=(const KaIntrusivePtr& a, const KaIntrusivePtr& b) { return a.m_pointee != b.m_pointee; }
    // Comparing with a raw pointer must not wrap it: a temporary owner could delete it.
    friend bool operator==(const KaIntrusivePtr& a, const T* b) { return a.m_pointee == b; }
    friend bool operator!=(const KaIntrusivePtr& a, const T* b) { return a.m_pointee != b; }
    friend bool operator==(const T* a, const KaIntrusivePtr& b) { return a == b.m_pointee; }
    friend bool operator!=(const T* a, const KaIntrusivePtr& b) { return a != b.m_pointee; }

private:
    T* m_pointee;
};
