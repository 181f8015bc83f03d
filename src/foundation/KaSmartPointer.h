#pragma once

#include "foundation/KaReferencesCounter.h"

#include <utility>

// Owning pointer to a counted object (T derives from KaReferencesCounter). It holds one
// reference while non-null, and the object is deleted as a T when the last reference goes.
template <class T>
class KaSmartPointer {
public:
    KaSmartPointer(T* pointee = nullptr) : m_pointee(pointee)
    {
        if (m_pointee)
            m_pointee->incrementReferences();
    }

    KaSmartPointer(const KaSmartPointer& other) : KaSmartPointer(other.m_pointee) {}

    KaSmartPointer(KaSmartPointer&& other) noexcept : m_pointee(other.m_pointee)
    {
        other.m_pointee = nullptr;
    }

    ~KaSmartPointer() { release(); }

    // Takes the new reference before dropping the old one, so assigning a pointee that only
    // the old one keeps alive is safe.
    KaSmartPointer& operator=(const KaSmartPointer& other)
    {
        KaSmartPointer taken(other);
        swap(taken);
        return *this;
    }

    KaSmartPointer& operator=(KaSmartPointer&& other) noexcept
    {
        KaSmartPointer taken(std::move(other));
        swap(taken);
        return *this;
    }

    // Drops the reference and leaves the pointer null. The pointer is cleared before the
    // count goes down, so a destructor running at zero never sees it still set.
    void release()
    {
        T* pointee = m_pointee;
        m_pointee = nullptr;
        kaReleaseReference(pointee);
    }

    void swap(KaSmartPointer& other) noexcept { std::swap(m_pointee, other.m_pointee); }

    T* get() const { return m_pointee; }
    T* operator->() const { return m_pointee; }
    T& operator*() const { return *m_pointee; }
    explicit operator bool() const { return m_pointee != nullptr; }

    friend bool operator==(const KaSmartPointer& a, const KaSmartPointer& b) { return a.m_pointee == b.m_pointee; }
    friend bool operator!=(const KaSmartPointer& a, const KaSmartPointer& b) { return a.m_pointee != b.m_pointee; }
    // Comparing with a raw pointer must not wrap it: a temporary owner could delete it.
    friend bool operator==(const KaSmartPointer& a, const T* b) { return a.m_pointee == b; }
    friend bool operator!=(const KaSmartPointer& a, const T* b) { return a.m_pointee != b; }
    friend bool operator==(const T* a, const KaSmartPointer& b) { return a == b.m_pointee; }
    friend bool operator!=(const T* a, const KaSmartPointer& b) { return a != b.m_pointee; }

private:
    T* m_pointee;
};
