#pragma once

#include "foundation/KaCountedPointer.h"

#include <utility>

// Owning pointer to a counted object without a virtual table of its own (callbacks, the
// shared Lua state). It holds one reference while non-null, and the object is deleted as a T
// when the last reference goes.
template <class T>
class KaSmartPointer : public KaCountedPointer<T> {
    using Base = KaCountedPointer<T>;

public:
    KaSmartPointer(T* pointee = nullptr) : Base(pointee) {}
    KaSmartPointer(const KaSmartPointer& other) : Base(other.m_pointee) {}
    KaSmartPointer(KaSmartPointer&& other) noexcept : Base(std::move(other)) {}
    ~KaSmartPointer() { release(); }

    // Takes the new reference before dropping the old one, so assigning a pointee that only
    // the old one keeps alive is safe.
    KaSmartPointer& operator=(const KaSmartPointer& other)
    {
        KaSmartPointer taken(other);
        this->swapPointee(taken);
        return *this;
    }

    KaSmartPointer& operator=(KaSmartPointer&& other) noexcept
    {
        KaSmartPointer taken(std::move(other));
        this->swapPointee(taken);
        return *this;
    }

    // Drops the reference and leaves the pointer null. The pointer is cleared before the
    // count goes down, so a destructor running at zero never sees it still set.
    void release()
    {
        T* pointee = this->m_pointee;
        this->m_pointee = nullptr;
        kaReleaseReference(pointee);
    }
};
