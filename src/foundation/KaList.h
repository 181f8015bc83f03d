#pragma once

#include <type_traits>

// Doubly linked list between a head and a tail sentinel. Its iterators register with the
// list: erasing a node moves every iterator standing on it to the node before it, so a loop
// that erases the element under its iterator and then advances visits every remaining
// element. An iterator that outlives its list belongs to no list any more.
template <class T>
class KaList {
public:
    struct Node {
        Node() : value() {}
        explicit Node(const T& v) : value(v) {}
        T value;
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    // Registration shared by both iterator kinds. Two iterators are equal when they stand on
    // the same node.
    class IteratorBase {
    public:
        Node* node() const { return m_node; }
        const KaList* list() const { return m_list; }

        friend bool operator==(const IteratorBase& a, const IteratorBase& b) { return a.m_node == b.m_node; }
        friend bool operator!=(const IteratorBase& a, const IteratorBase& b) { return a.m_node != b.m_node; }

    protected:
        IteratorBase() = default;
        IteratorBase(const KaList* list, Node* node) : m_list(list), m_node(node) { registerFirst(); }
        IteratorBase(const IteratorBase& other) : m_list(other.m_list), m_node(other.m_node) { registerAfter(other); }
        IteratorBase& operator=(const IteratorBase& other)
        {
            if (&other != this) {
                unregister();
                m_list = other.m_list;
                m_node = other.m_node;
                registerAfter(other);
            }
            return *this;
        }
        ~IteratorBase() { unregister(); }

        // Moves to the next node; the tail sentinel has none, so advancing past the end stays.
        void advance()
        {
            if (m_node && m_node->next)
                m_node = m_node->next;
        }

    private:
        friend class KaList;

        // Registration stays out of line: inlined into a caller, GCC's dangling-pointer
        // analysis cannot see that the destructor unregisters a local iterator again.
        [[gnu::noinline]] void registerFirst()
        {
            if (!m_list)
                return;
            m_nextRegistered = m_list->m_registry;
            m_list->m_registry = this;
        }

        [[gnu::noinline]] void registerAfter(const IteratorBase& other)
        {
            if (!m_list)
                return;
            m_nextRegistered = other.m_nextRegistered;
            const_cast<IteratorBase&>(other).m_nextRegistered = this;
        }

        void unregister()
        {
            if (!m_list)
                return;
            for (IteratorBase** link = &m_list->m_registry; *link; link = &(*link)->m_nextRegistered) {
                if (*link == this) {
                    *link = m_nextRegistered;
                    break;
                }
            }
            m_list = nullptr;
            m_nextRegistered = nullptr;
        }

        const KaList* m_list = nullptr;
        Node* m_node = nullptr;
        IteratorBase* m_nextRegistered = nullptr;
    };

    // Iterator reading elements as Value (T, or const T for const_iterator).
    template <class Value>
    class BasicIterator : public IteratorBase {
    public:
        BasicIterator() = default;
        BasicIterator(const KaList* list, Node* node) : IteratorBase(list, node) {}
        // An iterator converts to a const_iterator.
        template <class Other, class = std::enable_if_t<std::is_convertible<Other*, Value*>::value>>
        BasicIterator(const BasicIterator<Other>& other) : IteratorBase(other)
        {
        }

        Value& operator*() const { return this->node()->value; }
        Value* operator->() const { return &this->node()->value; }
        BasicIterator& operator++()
        {
            this->advance();
            return *this;
        }
        // Returns an iterator on the old node, then advances.
        BasicIterator operator++(int)
        {
            BasicIterator old(*this);
            this->advance();
            return old;
        }
    };
    using iterator = BasicIterator<T>;
    using const_iterator = BasicIterator<const T>;

    KaList() : m_head(new Node), m_tail(new Node)
    {
        m_head->next = m_tail;
        m_tail->prev = m_head;
    }

    KaList(const KaList& other) : KaList() { appendCopies(other); }

    // Discards this list's elements, then appends copies of other's in order.
    KaList& operator=(const KaList& other)
    {
        if (&other != this) {
            clear();
            appendCopies(other);
        }
        return *this;
    }

    // Frees every node; iterators still registered are left on no list and no node.
    ~KaList()
    {
        clear();
        for (IteratorBase* it = m_registry; it;) {
            IteratorBase* next = it->m_nextRegistered;
            it->m_list = nullptr;
            it->m_node = nullptr;
            it->m_nextRegistered = nullptr;
            it = next;
        }
        delete m_head;
        delete m_tail;
    }

    unsigned count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    iterator begin() { return iterator(this, m_head->next); }
    iterator end() { return iterator(this, m_tail); }
    // On the last element; on the head sentinel when the list is empty.
    iterator last() { return iterator(this, m_tail->prev); }
    const_iterator begin() const { return const_iterator(this, m_head->next); }
    const_iterator end() const { return const_iterator(this, m_tail); }
    const_iterator last() const { return const_iterator(this, m_tail->prev); }

    void pushBack(const T& value) { linkBefore(m_tail, new Node(value)); }
    void pushFront(const T& value) { linkBefore(m_head->next, new Node(value)); }

    // Removes the element on node (a sentinel is left alone). Iterators standing on it move to
    // the node before it.
    void erase(Node* node)
    {
        if (!node || node == m_head || node == m_tail)
            return;
        for (IteratorBase* it = m_registry; it; it = it->m_nextRegistered) {
            if (it->m_node == node)
                it->m_node = node->prev;
        }
        node->next->prev = node->prev;
        node->prev->next = node->next;
        delete node;
        --m_count;
    }
    void erase(const IteratorBase& position) { erase(position.node()); }

    // Erases the first element equal to value, if any.
    void remove(const T& value)
    {
        if (Node* node = findNode([&value](const T& v) { return v == value; }))
            erase(node);
    }

    // Iterator on the first element equal to value; end() when none is.
    template <class Value>
    iterator find(const Value& value)
    {
        return findIf([&value](const T& v) { return v == value; });
    }
    template <class Value>
    const_iterator find(const Value& value) const
    {
        return findIf([&value](const T& v) { return v == value; });
    }

    // Iterator on the first element for which matches(element) is true; end() when none is.
    template <class Predicate>
    iterator findIf(Predicate matches)
    {
        Node* node = findNode(matches);
        return iterator(this, node ? node : m_tail);
    }
    template <class Predicate>
    const_iterator findIf(Predicate matches) const
    {
        Node* node = findNode(matches);
        return const_iterator(this, node ? node : m_tail);
    }

    // Erases every element; the sentinels stay.
    void clear()
    {
        while (m_head->next != m_tail)
            erase(m_head->next);
    }

private:
    void linkBefore(Node* next, Node* node)
    {
        node->prev = next->prev;
        node->next = next;
        next->prev->next = node;
        next->prev = node;
        ++m_count;
    }

    void appendCopies(const KaList& other)
    {
        for (Node* node = other.m_head->next; node != other.m_tail; node = node->next)
            pushBack(node->value);
    }

    template <class Predicate>
    Node* findNode(Predicate&& matches) const
    {
        for (Node* node = m_head->next; node != m_tail; node = node->next) {
            if (matches(static_cast<const T&>(node->value)))
                return node;
        }
        return nullptr;
    }

    Node* m_head;
    Node* m_tail;
    unsigned m_count = 0;
    mutable IteratorBase* m_registry = nullptr;
};
