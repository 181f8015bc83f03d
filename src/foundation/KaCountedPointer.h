#pragma once

#include "foundation/KaReferencesCounter.h"

#include <utility>

// What the two owning pointers share: the pointee (T derives from KaReferencesCounter), the
// reference taken when it is stored, access and comparison. Dropping the reference is each
// pointer's own business.
template <class T>
class KaCountedPointer {
public:
    T* get() const { return m_pointee; }
    T* operator->() const { return m_pointee; }
    T& operator*() const { return *m_pointee; }
    bool isNull() const { return m_pointee == nullptr; }
    explicit operator bool() const { return m_pointee != nullptr; }

    friend bool operator==(const KaCountedPointer& a, const KaCountedPointer& b) { return a.m_pointee == b.m_pointee; }
    friend bool operator!=(const KaCountedPointer& a, const KaCountedPointer& b) { return a.m_pointee != b.m_pointee; }
    // Comparing with a raw pointer must not wrap it: a temporary owner could delete it.
    friend bool operator==(const KaCountedPointer& a, const T* b) { return a.m_pointee == b; }
    friend bool operator!=(const KaCountedPointer& a, const T* b) { return a.m_pointee != b; }
    friend bool operator==(const T* a, const KaCountedPointer& b) { return a == b.m_pointee; }
    friend bool operator!=(const T* a, const KaCountedPointer& b) { return a != b.m_pointee; }

protected:
    explicit KaCountedPointer(T* pointee) : m_pointee(pointee)
    {
        if (m_pointee)
            m_pointee->incrementReferences();
    }
    KaCountedPointer(KaCountedPointer&& other) noexcept : m_pointee(other.m_pointee) { other.m_pointee = nullptr; }
    ~KaCountedPointer() = default;

    void swapPointee(KaCountedPointer& other) noexcept { std::swap(m_pointee, other.m_pointee); }

    T* m_pointee;
};
