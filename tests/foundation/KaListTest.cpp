/*
 * Checks KaList, a doubly linked list with a head and a tail sentinel node. Its iterators stay
 * usable through erasure by moving back to the previous node, and are detached when their list is
 * destroyed. values() and listOf() convert between KaList and std containers. LifeLog counts live
 * objects, so the sentinels and each copied element can be seen to be created and destroyed once.
 */
#include "foundation/KaList.h"
#include "foundation/KaString.h"

#include "LifeLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Range-for over the list, copying each value in list order.
std::vector<int> values(const KaList<int>& list)
{
    std::vector<int> result;
    for (int v : list)
        result.push_back(v);
    return result;
}

// Builds by pushBack, so the list keeps the order of the given items.
KaList<int> listOf(std::initializer_list<int> items)
{
    KaList<int> list;
    for (int v : items)
        list.pushBack(v);
    return list;
}

TEST(KaList, EmptyList)
{
    KaList<int> list;
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
    // On an empty list the head links straight to the tail sentinel.
    KaList<int>::iterator last = list.last(); // the head sentinel
    EXPECT_EQ(last.node()->prev, nullptr);
    EXPECT_EQ(last.node()->next, list.end().node());
    // Clearing an empty list does nothing; erasing end() or a null node is ignored like erasing
    // the head, so the count stays zero.
    list.clear();
    list.erase(last);       // sentinels are never erased
    list.erase(list.end());
    list.erase(nullptr);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
}

TEST(KaList, PushBackPushFrontAndClear)
{
    KaList<int> list;
    list.pushBack(2);
    list.pushFront(1);
    list.pushBack(3);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*list.last(), 3);
    EXPECT_EQ(list.count(), 3u);
    // The end iterator is taken before clearing to show that the tail sentinel survives clear and
    // is relinked directly after the head.
    KaList<int>::iterator end = list.end();
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.begin() == end);
    EXPECT_EQ(end.node()->prev, list.last().node());
    EXPECT_EQ(list.last().node()->next, end.node());
}

TEST(KaList, ErasingMovesIteratorsBack)
{
    KaList<int> list = listOf({1, 2, 3});
    KaList<int>::iterator a = list.begin();
    KaList<int>::iterator b = a; // two live iterators on the first element
    KaList<int>::iterator end = list.end();
    // Erasing moves every iterator on the erased node back to its predecessor, here the head
    // sentinel, so both a and b then step forward onto 2.
    list.erase(a);
    EXPECT_EQ(a.node(), b.node());
    EXPECT_EQ(a.node()->prev, nullptr) << "moved to the head sentinel";
    EXPECT_EQ(*++a, 2);
    EXPECT_EQ(*++b, 2);

    KaList<int>::iterator last = list.last();
    // Erasing the last element, 3, moves its iterator back to 2; the tail sentinel, and so end(),
    // is untouched.
    list.erase(last);
    EXPECT_EQ(*last, 2);
    EXPECT_TRUE(end == list.end()) << "the end iterator stays on the tail";
    EXPECT_EQ(values(list), (std::vector<int>{2}));
}

TEST(KaList, EraseWhileWalking)
{
    KaList<int> list = listOf({1, 2, 3, 4, 5, 6, 7});
    std::vector<int> visited;
    // Erasing here is safe because erase leaves it on the previous node: at 2 it moves back to 1
    // and it++ reaches 3; at 7 it moves back to 5 and it++ reaches end().
    for (KaList<int>::iterator it = list.begin(); it != list.end(); it++) {
        visited.push_back(*it);
        if (*it % 2 == 0 || *it == 7)
            list.erase(it);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 5}));
}

TEST(KaList, PostIncrementReturnsTheOldPosition)
{
    KaList<int> list = listOf({8, 9});
    KaList<int>::iterator it = list.begin();
    // Post-increment returns a copy still on 8, and that copy stays attached to the list.
    KaList<int>::iterator old = it++;
    EXPECT_EQ(*old, 8);
    EXPECT_EQ(*it, 9);
    it++;
    it++; // past the end stays on the tail
    EXPECT_TRUE(it == list.end());
    // The old copy can still erase its element.
    list.erase(old);
    EXPECT_EQ(values(list), (std::vector<int>{9}));
}

TEST(KaList, CopyAndAssignment)
{
    KaList<int> source = listOf({1, 2, 3});
    // Copy construction and assignment copy each element; writing through copy later leaves source
    // as it was, and assignment replaces target's {9, 9}.
    KaList<int> copy(source);
    EXPECT_EQ(values(copy), (std::vector<int>{1, 2, 3}));
    KaList<int> target = listOf({9, 9});
    target = source;
    EXPECT_EQ(values(target), (std::vector<int>{1, 2, 3}));
    target = static_cast<KaList<int>&>(target); // self-assignment keeps the elements
    EXPECT_EQ(values(target), (std::vector<int>{1, 2, 3}));
    *copy.begin() = 7;
    EXPECT_EQ(values(source), (std::vector<int>{1, 2, 3}));
}

TEST(KaList, FindAndRemove)
{
    KaList<KaString> names;
    names.pushBack("Door");
    names.pushBack("door");
    names.pushBack("Door");
    // find compares with == and returns the first match, so the first "Door" is begin, "door" is
    // the second node and "DOOR" matches nothing.
    KaList<KaString>::iterator found = names.find(KaString("Door"));
    EXPECT_TRUE(found == names.begin());
    found = names.find(KaString("door"));
    ASSERT_FALSE(found == names.end());
    EXPECT_TRUE(*found == "door");
    EXPECT_FALSE(found == names.begin());
    EXPECT_TRUE(names.find(KaString("DOOR")) == names.end());

    int x = 0, y = 0;
    KaList<int*> pointers;
    pointers.pushBack(&x);
    pointers.pushBack(&y);
    pointers.pushBack(&x);
    // remove erases only the first equal element: of x, y, x it leaves y, x. A value that is not
    // present changes nothing.
    pointers.remove(&x);
    ASSERT_EQ(pointers.count(), 2u);
    EXPECT_EQ(*pointers.begin(), &y);
    EXPECT_EQ(*pointers.last(), &x);
    int z = 0;
    pointers.remove(&z);
    EXPECT_EQ(pointers.count(), 2u);
}

TEST(KaList, IteratorsOutlivingTheirList)
{
    // Deleting the list detaches every iterator still on it, whether plain, const or copied, so
    // list() reports null for each.
    auto* list = new KaList<int>(listOf({1, 2}));
    KaList<int>::iterator a = list->begin();
    KaList<int>::const_iterator b = static_cast<const KaList<int>*>(list)->last();
    KaList<int>::iterator c = a;
    delete list;
    EXPECT_EQ(a.list(), nullptr);
    EXPECT_EQ(b.list(), nullptr);
    EXPECT_EQ(c.list(), nullptr);
    c = a; // reassigning and destroying a listless iterator touches no list
}

// A queued dialog line: three strings and a number.
struct Line {
    KaString id;
    KaString text;
    KaString voice;
    int character = 0;
};

TEST(KaList, RecordsAreCopiedAndDestroyedOnce)
{
    {
        KaList<Line> lines;
        lines.pushBack(Line{"l1", "Hello there, traveller", "voice/l1.ogg", 2});
        lines.pushBack(Line{"l2", "", "voice/l2.ogg", 3});
        KaList<Line> queue;
        // Assignment copies each Line, including the empty text, so erasing from lines afterwards
        // leaves both entries in queue.
        queue = lines;
        lines.erase(lines.begin());
        ASSERT_EQ(queue.count(), 2u);
        EXPECT_TRUE(queue.begin()->text == "Hello there, traveller");
        EXPECT_EQ(queue.last()->character, 3);
        EXPECT_TRUE(lines.begin()->id == "l2");
    }

    // Zeroes the live count so that only objects made below are counted.
    LifeLog::reset();
    {
        KaList<LifeLog> list;
        list.pushBack(LifeLog(1));
        list.pushBack(LifeLog(2));
        KaList<LifeLog> copy(list);
        list.erase(list.begin());
        // The sentinels hold LifeLog values too: list keeps one element after the erase and copy
        // keeps two, with two sentinels in each, so 1 + 2 + 4 = 7; the temporaries passed to
        // pushBack are already gone.
        EXPECT_EQ(LifeLog::alive(), 1 + 2 + 2 * 2) << "elements plus two sentinels per list";
    }
    // Reaching zero shows each element and sentinel was destroyed exactly once.
    EXPECT_EQ(LifeLog::alive(), 0);
}

} // namespace
