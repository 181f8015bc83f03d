#pragma once

// Reference count carried by a shared object. It starts at 0 (held by nobody), never goes
// below 0, and is changed only by the owning pointers; no locks, one thread at a time.
class KaReferencesCounter {
public:
    KaReferencesCounter() = default;
    // A copy is a new object: nobody holds it yet.
    KaReferencesCounter(const KaReferencesCounter&) {}
    KaReferencesCounter& operator=(const KaReferencesCounter&) { return *this; }

    void incrementReferences() { ++m_references; }

    // Drops one reference; true when this brought the count from 1 to 0 (the owner then
    // destroys the object). A count already at 0 stays there and reports false.
    bool releaseReference()
    {
        if (m_references == 0)
            return false;
        return --m_references == 0;
    }

    unsigned referenceCount() const { return m_references; }

private:
    unsigned m_references = 0;
};

// Drops one reference of object (null allowed) and deletes it, as a T, when that was the last.
// The delete stays out of line: it is the rare path, and inlined into callers it makes GCC's
// use-after-free analysis, which cannot follow the count, warn about every later use.
template <class T>
[[gnu::noinline]] void kaDeleteCounted(T* object)
{
    delete object;
}

template <class T>
void kaReleaseReference(T* object)
{
    if (object && object->releaseReference())
        kaDeleteCounted(object);
}
