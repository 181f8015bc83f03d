#pragma once

#include "foundation/KaCountedPointer.h"

#include <utility>

// Owning pointer to a counted resource (T derives from KaReferencesCounter and has a virtual
// destructor). It holds one reference while non-null; the last release destroys the pointee.
template <class T>
class KaIntrusivePtr : public KaCountedPointer<T> {
    using Base = KaCountedPointer<T>;

public:
    KaIntrusivePtr(T* pointee = nullptr) : Base(pointee) {}
    KaIntrusivePtr(const KaIntrusivePtr& other) : Base(other.m_pointee) {}
    KaIntrusivePtr(KaIntrusivePtr&& other) noexcept : Base(std::move(other)) {}

    virtual ~KaIntrusivePtr()
    {
        kaReleaseReference(this->m_pointee);
        this->m_pointee = nullptr;
    }

    // Storing the pointer already held changes no count. Otherwise the new pointee is taken
    // before the old one is released, so a pointee kept alive only by the old one survives.
    KaIntrusivePtr& operator=(T* pointee)
    {
        if (pointee != this->m_pointee) {
            KaIntrusivePtr taken(pointee);
            this->swapPointee(taken);
        }
        return *this;
    }

    KaIntrusivePtr& operator=(const KaIntrusivePtr& other)
    {
        if (&other != this) {
            KaIntrusivePtr taken(other);
            this->swapPointee(taken);
        }
        return *this;
    }

    KaIntrusivePtr& operator=(KaIntrusivePtr&& other) noexcept
    {
        if (&other != this) {
            KaIntrusivePtr taken(std::move(other));
            this->swapPointee(taken);
        }
        return *this;
    }
};
