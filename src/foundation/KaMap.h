#pragma once

#include "foundation/KaList.h"

// Names mapped to values in insertion order. Inserting never checks for an existing key, and
// find() returns the earliest entry whose key equals the given one byte for byte (case
// matters). Pointer values are neither owned nor deleted; a counted-pointer value holds its
// reference as long as the entry exists.
template <class K, class V>
class KaMap {
public:
    struct Entry {
        K key;
        V value;
    };
    using Entries = KaList<Entry>;

    // A list iterator that also reads the entry's key and value.
    template <class ListIterator, class Value>
    class EntryIterator : public ListIterator {
    public:
        EntryIterator() = default;
        EntryIterator(const ListIterator& other) : ListIterator(other) {}

        // A copy of the key of the entry this iterator stands on.
        K key() const { return (**this).key; }
        Value& value() const { return (**this).value; }

        EntryIterator& operator++()
        {
            ListIterator::operator++();
            return *this;
        }
        EntryIterator operator++(int)
        {
            EntryIterator old(*this);
            ListIterator::operator++();
            return old;
        }
    };
    using iterator = EntryIterator<typename Entries::iterator, V>;
    using const_iterator = EntryIterator<typename Entries::const_iterator, const V>;

    virtual ~KaMap() = default;

    // Appends an entry holding copies of key and value, even when key is already there.
    void insert(const K& key, const V& value) { m_entries.pushBack(Entry{key, value}); }

    // The earliest entry whose key equals key; end() when there is none.
    template <class Key>
    iterator find(const Key& key)
    {
        return m_entries.findIf([&key](const Entry& entry) { return entry.key == key; });
    }
    template <class Key>
    const_iterator find(const Key& key) const
    {
        return m_entries.findIf([&key](const Entry& entry) { return entry.key == key; });
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    // The most recently inserted entry (end's predecessor).
    iterator last() { return m_entries.last(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const_iterator last() const { return m_entries.last(); }

    unsigned count() const { return m_entries.count(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }
    Entries& entries() { return m_entries; }
    const Entries& entries() const { return m_entries; }

private:
    Entries m_entries;
};
