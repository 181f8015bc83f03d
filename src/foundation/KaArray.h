#pragma once

#include "foundation/KaReferencesCounter.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Element storage of an array: count constructed elements in a C heap buffer of capacity
// elements. Growth is exact (no spare room) and removals keep the capacity. Elements are
// relocated by move construction and destruction, so any element type may be stored.
template <class T>
class KaArrayImplementation {
    static_assert(alignof(T) <= alignof(std::max_align_t), "array elements live in malloc'd storage");
    static constexpr bool kTrivial = std::is_trivially_copyable<T>::value;

public:
    KaArrayImplementation() : m_nullElement() {}
    // Destroys the elements in index order, frees the storage, then the null element.
    virtual ~KaArrayImplementation() { clear(); }
    KaArrayImplementation(const KaArrayImplementation&) = delete;
    KaArrayImplementation& operator=(const KaArrayImplementation&) = delete;

    unsigned count() const { return m_count; }
    unsigned capacity() const { return m_capacity; }
    T* elements() { return m_data; }
    const T* elements() const { return m_data; }

    // Copies value to the end; a full storage grows to exactly count + 1. The value may be
    // one of this array's own elements.
    void append(const T& value) { insertAt(m_count, value); }

    // Copies value before element index (index <= count), moving the tail up one place.
    void insertAt(unsigned index, const T& value)
    {
        if (m_count == m_capacity) {
            insertGrowing(index, value);
            return;
        }
        if (index == m_count) {
            new (m_data + m_count) T(value);
        } else {
            T copy(value);
            relocate(m_data + index + 1, m_data + index, m_count - index);
            new (m_data + index) T(std::move(copy));
        }
        ++m_count;
    }

    void prepend(const T& value) { insertAt(0, value); }

    // Linear search from the start; on a match writes its index when index is given.
    bool find(const T& value, unsigned* index = nullptr) const
    {
        for (unsigned i = 0; i < m_count; ++i) {
            if (m_data[i] == value) {
                if (index)
                    *index = i;
                return true;
            }
        }
        return false;
    }

    // Removes the first element equal to value; false when there is none.
    bool remove(const T& value)
    {
        unsigned index;
        if (!find(value, &index))
            return false;
        removeAt(index);
        return true;
    }

    // Destroys the element at index and moves the later ones down; the capacity stays.
    void removeAt(unsigned index)
    {
        m_data[index].~T();
        relocate(m_data + index, m_data + index + 1, m_count - index - 1);
        --m_count;
    }

    // Removes the element at index by putting the last element in its place (order not kept).
    void removeAtSwapLast(unsigned index)
    {
        if (m_count == 0)
            return;
        const unsigned last = m_count - 1;
        m_data[index].~T();
        if (index != last)
            relocate(m_data + index, m_data + last, 1);
        m_count = last;
    }

    // Replaces the elements by copies of other's; the storage grows to exactly their number
    // when it is too small and is kept otherwise.
    void assign(const KaArrayImplementation& other)
    {
        if (&other == this)
            return;
        destroyElements();
        if (m_capacity < other.m_count)
            reallocate(other.m_count);
        for (unsigned i = 0; i < other.m_count; ++i) {
            new (m_data + i) T(other.m_data[i]);
            m_count = i + 1;
        }
    }

    // Sets the count to n: new elements are value-initialised (numbers become 0), dropped
    // ones destroyed in index order. The storage grows to exactly n when needed, never shrinks.
    void resize(unsigned n)
    {
        if (n == m_count)
            return;
        if (n < m_count) {
            for (unsigned i = n; i < m_count; ++i)
                m_data[i].~T();
            m_count = n;
            return;
        }
        if (n > m_capacity)
            reallocate(n);
        for (unsigned i = m_count; i < n; ++i) {
            new (m_data + i) T();
            m_count = i + 1;
        }
    }

    // Destroys every element in index order and frees the storage.
    void clear()
    {
        destroyElements();
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
    }

    // Gives back the storage beyond the count (none at all when empty).
    void shrinkToCount()
    {
        if (m_capacity != m_count)
            reallocate(m_count);
    }

private:
    static T* allocate(unsigned n)
    {
        void* storage = std::malloc(std::size_t(n) * sizeof(T));
        if (!storage)
            throw std::bad_alloc();
        return static_cast<T*>(storage);
    }

    // Moves n elements from src to dst (ranges may overlap); src is left raw.
    static void relocate(T* dst, T* src, unsigned n)
    {
        if (n == 0 || dst == src)
            return;
        if constexpr (kTrivial) {
            std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), std::size_t(n) * sizeof(T));
        } else if (dst < src) {
            for (unsigned i = 0; i < n; ++i) {
                new (dst + i) T(std::move(src[i]));
                src[i].~T();
            }
        } else {
            for (unsigned i = n; i-- > 0;) {
                new (dst + i) T(std::move(src[i]));
                src[i].~T();
            }
        }
    }

    // Sets the storage to exactly newCapacity (>= count) elements.
    void reallocate(unsigned newCapacity)
    {
        if (newCapacity == 0) {
            std::free(m_data);
            m_data = nullptr;
        } else if constexpr (kTrivial) {
            void* storage = std::realloc(static_cast<void*>(m_data), std::size_t(newCapacity) * sizeof(T));
            if (!storage)
                throw std::bad_alloc();
            m_data = static_cast<T*>(storage);
        } else {
            T* fresh = allocate(newCapacity);
            relocate(fresh, m_data, m_count);
            std::free(m_data);
            m_data = fresh;
        }
        m_capacity = newCapacity;
    }

    // Insertion into full storage: the value is copied before the old storage goes away.
    void insertGrowing(unsigned index, const T& value)
    {
        const unsigned newCapacity = m_count + 1;
        if constexpr (kTrivial) {
            T copy(value);
            reallocate(newCapacity);
            relocate(m_data + index + 1, m_data + index, m_count - index);
            new (m_data + index) T(copy);
        } else {
            T* fresh = allocate(newCapacity);
            try {
                new (fresh + index) T(value);
            } catch (...) {
                std::free(fresh);
                throw;
            }
            relocate(fresh, m_data, index);
            relocate(fresh + index + 1, m_data + index, m_count - index);
            std::free(m_data);
            m_data = fresh;
            m_capacity = newCapacity;
        }
        ++m_count;
    }

    void destroyElements()
    {
        for (unsigned i = 0; i < m_count; ++i)
            m_data[i].~T();
        m_count = 0;
    }

    T* m_data = nullptr;
    T m_nullElement;
    unsigned m_count = 0;
    unsigned m_capacity = 0;
};

// Storage block shared between array handles, with the count of handles holding it.
template <class T>
class KaCountedArray : public KaArrayImplementation<T>, public KaReferencesCounter {
public:
    static void take(KaCountedArray* block) { block->incrementReferences(); }

    static void drop(KaCountedArray* block) { kaReleaseReference(block); }

    // Makes target hold source instead of its block. The new block is taken before the old
    // one is dropped, so a block kept alive only through the old one survives.
    static void assignPointer(KaCountedArray*& target, KaCountedArray* source)
    {
        if (target == source)
            return;
        take(source);
        KaCountedArray* old = target;
        target = source;
        drop(old);
    }
};

// Growable array whose storage block is shared between handles after assignment and copied
// before any change while shared (copy on write). Copy construction always copies the
// elements. Capacity grows to exactly the count needed and removals never shrink it.
// Indices are not checked: they must be below the count.
template <class T>
class KaArray {
public:
    using Block = KaCountedArray<T>;

    KaArray() : m_block(new Block) { Block::take(m_block); }
    KaArray(const KaArray& other) : KaArray() { m_block->assign(*other.m_block); }
    virtual ~KaArray() { Block::drop(m_block); }

    // Shares other's block; assigning an array to itself changes nothing.
    KaArray& operator=(const KaArray& other)
    {
        Block::assignPointer(m_block, other.m_block);
        return *this;
    }

    // A handle sharing this array's block, as after an assignment, without a block of its own
    // to allocate first.
    KaArray share() const { return KaArray(m_block); }

    // Makes the block private when it is shared, copying the elements into a block whose
    // capacity equals their number.
    void detach()
    {
        if (m_block->referenceCount() <= 1)
            return;
        Block* own = new Block;
        own->assign(*m_block);
        Block::assignPointer(m_block, own);
    }

    // Empties the array and frees its storage; a shared block is left to the other holders.
    void clear()
    {
        if (m_block->referenceCount() >= 2)
            Block::assignPointer(m_block, new Block);
        m_block->clear();
    }

    unsigned count() const { return m_block->count(); }
    unsigned capacity() const { return m_block->capacity(); }
    bool isEmpty() const { return m_block->count() == 0; }

    // Modifiable access detaches first, so the element belongs to this handle alone.
    T& operator[](unsigned index)
    {
        detach();
        return m_block->elements()[index];
    }
    const T& operator[](unsigned index) const { return m_block->elements()[index]; }
    // Reads an element without detaching, even through a non-const handle.
    const T& at(unsigned index) const { return m_block->elements()[index]; }

    T* begin()
    {
        detach();
        return m_block->elements();
    }
    T* end()
    {
        detach();
        return m_block->elements() + m_block->count();
    }
    const T* begin() const { return m_block->elements(); }
    const T* end() const { return m_block->elements() + m_block->count(); }

    void append(const T& value)
    {
        detach();
        m_block->append(value);
    }
    void insertAt(unsigned index, const T& value)
    {
        detach();
        m_block->insertAt(index, value);
    }
    void prepend(const T& value)
    {
        detach();
        m_block->prepend(value);
    }
    bool find(const T& value, unsigned* index = nullptr) const { return m_block->find(value, index); }
    bool remove(const T& value)
    {
        detach();
        return m_block->remove(value);
    }
    void removeAt(unsigned index)
    {
        detach();
        m_block->removeAt(index);
    }
    void removeAtSwapLast(unsigned index)
    {
        detach();
        m_block->removeAtSwapLast(index);
    }
    void resize(unsigned n)
    {
        detach();
        m_block->resize(n);
    }

    // The block this handle holds (shared or not).
    Block* block() const { return m_block; }

protected:
    // The block, made private first: for owners that change the storage itself.
    Block& ownBlock()
    {
        detach();
        return *m_block;
    }

private:
    explicit KaArray(Block* shared) : m_block(shared) { Block::take(m_block); }

    Block* m_block;
};
