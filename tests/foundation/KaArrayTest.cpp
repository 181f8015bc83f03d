/*
 * Checks KaArray, a handle on a counted block (KaCountedArray): assignment and share() make
 * handles point at one block, and the first change through any handle copies the elements into a
 * block of its own whose capacity is exactly their count, while copy construction makes a new
 * block at once. Capacity grows by exactly one per append into full storage and stays put on
 * removals and smaller resizes. LifeLog counts show each block holding one extra, null element,
 * destroyed after the others. Further tests pass elements of the array into its own inserts, store
 * records holding counted pointers, and assign from a block that only the overwritten block keeps
 * alive.
 */
#include "foundation/KaArray.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaObject.h"
#include "foundation/KaSmartPointer.h"

#include "LifeLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the elements in index order so gtest can compare and print them.
std::vector<int> values(const KaArray<int>& a)
{
    return std::vector<int>(a.begin(), a.end());
}

// Built only by appends, so the capacity equals the list's length.
KaArray<int> arrayOf(std::initializer_list<int> list)
{
    KaArray<int> a;
    for (int v : list)
        a.append(v);
    return a;
}

TEST(KaArray, DefaultArrayOwnsAnEmptyBlock)
{
    KaArray<int> a;
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    ASSERT_NE(a.block(), nullptr);
    // Even the empty array owns a block, counted once, with no element storage.
    EXPECT_EQ(a.block()->referenceCount(), 1u);
    EXPECT_EQ(a.block()->elements(), nullptr);
}

TEST(KaArray, AssignmentSharesUntilAChange)
{
    KaArray<int> a = arrayOf({1, 2});
    KaArray<int> b;
    b = a;
    EXPECT_EQ(a.block(), b.block());
    EXPECT_EQ(a.block()->referenceCount(), 2u);

    const KaArray<int>& constB = b;
    EXPECT_EQ(constB[1], 2); // reading does not detach
    EXPECT_EQ(b.at(0), 1);
    EXPECT_EQ(a.block(), b.block());

    // The first change through b copies both elements into a new block, leaving each block counted
    // once.
    b.append(3);
    EXPECT_NE(a.block(), b.block());
    EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(values(b), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.block()->referenceCount(), 1u);
    EXPECT_EQ(b.block()->referenceCount(), 1u);

    b = b; // self-assignment changes nothing
    EXPECT_EQ(b.block()->referenceCount(), 1u);
    EXPECT_EQ(values(b), (std::vector<int>{1, 2, 3}));
}

TEST(KaArray, ModifiableAccessDetachesWithExactCapacity)
{
    KaArray<int> a = arrayOf({1, 2, 3});
    a.removeAt(2); // capacity 3, count 2
    KaArray<int> b;
    b = a;
    // Writing through the non-const operator[] is a change, so b detaches here; its block gets a's
    // count of 2 as capacity, not a's capacity of 3.
    b[0] = 10;
    EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(values(b), (std::vector<int>{10, 2}));
    EXPECT_EQ(a.capacity(), 3u);
    EXPECT_EQ(b.capacity(), 2u); // the detached copy holds exactly the elements
}

TEST(KaArray, CopyConstructionNeverShares)
{
    KaArray<int> empty;
    KaArray<int> emptyCopy(empty);
    // The copy constructor builds a new block even from an empty array, so the original stays
    // counted once.
    EXPECT_NE(emptyCopy.block(), empty.block());
    EXPECT_EQ(empty.block()->referenceCount(), 1u);

    KaArray<int> a = arrayOf({4, 5, 6});
    a.removeAt(0);
    KaArray<int> copy(a);
    EXPECT_NE(copy.block(), a.block());
    EXPECT_EQ(values(copy), (std::vector<int>{5, 6}));
    EXPECT_EQ(copy.capacity(), 2u);
}

TEST(KaArray, GrowthIsExact)
{
    KaArray<int> a;
    for (unsigned i = 1; i <= 3; ++i) {
        a.append(int(i));
        EXPECT_EQ(a.capacity(), i);
        EXPECT_EQ(a.count(), i);
    }
    a.removeAt(0);
    a.remove(3);
    EXPECT_EQ(a.count(), 1u);
    EXPECT_EQ(a.capacity(), 3u); // removals keep the storage
    // The two appends fill the slots the removals freed, so capacity stays 3.
    a.append(7);
    a.append(8);
    EXPECT_EQ(a.capacity(), 3u);
    EXPECT_EQ(values(a), (std::vector<int>{2, 7, 8}));
}

TEST(KaArray, ClearOnASharedHandleLeavesTheOthers)
{
    KaArray<int> a = arrayOf({1, 2, 3});
    KaArray<int> b;
    b = a;
    KaCountedArray<int>* shared = a.block();
    // Clearing a shared handle moves it to a fresh empty block instead of emptying the elements a
    // still sees.
    b.clear();
    EXPECT_EQ(b.count(), 0u);
    EXPECT_EQ(b.capacity(), 0u);
    EXPECT_NE(b.block(), shared);
    EXPECT_EQ(a.block(), shared);
    EXPECT_EQ(shared->referenceCount(), 1u);
    EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3}));

    // As the block's only handle, a keeps the block but frees its storage, so capacity falls to 0.
    a.clear();
    EXPECT_EQ(a.block(), shared);
    EXPECT_EQ(a.capacity(), 0u);
}

TEST(KaArray, ResizeValueInitialisesAndNeverShrinks)
{
    KaArray<double> a;
    // The new doubles are value-initialised, so each reads 0.0.
    a.resize(4);
    ASSERT_EQ(a.count(), 4u);
    EXPECT_EQ(a.capacity(), 4u);
    for (double v : static_cast<const KaArray<double>&>(a))
        EXPECT_EQ(v, 0.0);
    a.resize(2);
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(a.capacity(), 4u);
    a[1] = 5.0;
    // Growing back within capacity keeps 5.0 at index 1 and zeroes the new slot at index 2 again.
    a.resize(3);
    EXPECT_EQ(a.capacity(), 4u);
    EXPECT_EQ(a[1], 5.0);
    EXPECT_EQ(a[2], 0.0);
}

TEST(KaArray, RemovalsAndInsertions)
{
    struct Case {
        const char* what;
        std::vector<int> start;
        void (*change)(KaArray<int>&);
        std::vector<int> expected;
    };
    // removeAtSwapLast moves the last element into the gap ({1,2,3} without index 0 is {3,2}) and
    // does nothing on an empty array; insertAt takes the count as an index to append; remove drops
    // only the first match and returns whether it found one.
    const Case cases[] = {
        {"swap-last first", {1, 2, 3}, [](KaArray<int>& a) { a.removeAtSwapLast(0); }, {3, 2}},
        {"swap-last last", {1, 2, 3}, [](KaArray<int>& a) { a.removeAtSwapLast(2); }, {1, 2}},
        {"swap-last empty", {}, [](KaArray<int>& a) { a.removeAtSwapLast(0); }, {}},
        {"insert middle", {1, 2}, [](KaArray<int>& a) { a.insertAt(1, 9); }, {1, 9, 2}},
        {"insert at count", {1, 2}, [](KaArray<int>& a) { a.insertAt(2, 9); }, {1, 2, 9}},
        {"prepend", {1, 2}, [](KaArray<int>& a) { a.prepend(9); }, {9, 1, 2}},
        {"remove first match", {4, 5, 4}, [](KaArray<int>& a) { EXPECT_TRUE(a.remove(4)); }, {5, 4}},
        {"remove missing", {4, 5}, [](KaArray<int>& a) { EXPECT_FALSE(a.remove(7)); }, {4, 5}},
        {"removeAt middle", {1, 2, 3, 4}, [](KaArray<int>& a) { a.removeAt(1); }, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        KaArray<int> a;
        for (int v : c.start)
            a.append(v);
        KaArray<int> sharer;
        // Sharing the block first makes every change below detach before it touches anything.
        sharer = a;
        c.change(a);
        EXPECT_EQ(values(a), c.expected) << c.what;
        EXPECT_EQ(values(sharer), c.start) << c.what << ": a sharer must not see the change";
    }
}

TEST(KaArray, Find)
{
    KaArray<int> a;
    unsigned index = 77;
    // A failed find leaves the index untouched (77 stays); a hit reports the first match, 8 at
    // index 1 rather than 2.
    EXPECT_FALSE(a.find(1, &index));
    EXPECT_EQ(index, 77u);
    a = arrayOf({3, 8, 8});
    EXPECT_TRUE(a.find(8, &index));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(a.find(3));
    EXPECT_FALSE(a.find(4, &index));
    EXPECT_EQ(index, 1u);
}

TEST(KaArray, AppendingAnElementOfTheSameArray)
{
    // Every append below grows the full storage, which frees the block the value lives in.
    KaArray<std::string> strings;
    strings.append(std::string(40, 'x'));
    for (int i = 0; i < 4; ++i)
        strings.append(strings[0]);
    strings.insertAt(0, strings[4]);
    strings.resize(strings.count()); // keep it full
    // With six elements in six slots this insert grows too, and its source, index 5, lies after
    // the insertion point 3.
    strings.insertAt(3, strings[5]);
    ASSERT_EQ(strings.count(), 7u);
    for (const std::string& s : static_cast<const KaArray<std::string>&>(strings))
        EXPECT_EQ(s, std::string(40, 'x'));

    KaArray<int> numbers = arrayOf({5});
    numbers.append(numbers[0]);
    // Count 2, capacity 2: the insert grows and its source, index 1, is the element shifted right.
    numbers.insertAt(0, numbers[1]);
    EXPECT_EQ(values(numbers), (std::vector<int>{5, 5, 5}));

    // Insertion with spare room moves the tail over the value being copied.
    KaArray<int> spare = arrayOf({1, 2, 3});
    spare.removeAt(2);
    // Count 2, capacity 3: inserting at 0 shifts {1,2} right across index 1, where 2 is read from;
    // the result {2,1,2} shows the value was taken before the shift.
    spare.insertAt(0, static_cast<const KaArray<int>&>(spare)[1]);
    EXPECT_EQ(values(spare), (std::vector<int>{2, 1, 2}));
}

TEST(KaArray, RecordsOfStringsSurviveRelocation)
{
    KaArray<ThreeStrings> notices;
    std::vector<ThreeStrings> expected;
    for (int i = 0; i < 12; ++i) {
        ThreeStrings n{"t" + std::to_string(i), std::string(i * 3, 'p'), "gui/" + std::to_string(i) + ".lua"};
        notices.append(n);
        expected.push_back(n);
    }
    // Each change is repeated on the std::vector so the two can be compared record by record.
    notices.insertAt(5, expected[0]);
    expected.insert(expected.begin() + 5, expected[0]);
    notices.removeAt(0);
    expected.erase(expected.begin());
    notices.removeAtSwapLast(2);
    // removeAtSwapLast(2) is mirrored by moving the last record into index 2 and popping it.
    expected[2] = expected.back();
    expected.pop_back();

    KaArray<ThreeStrings> later;
    later = notices;
    later.append(expected[1]); // detaches by copying every record
    ASSERT_EQ(notices.count(), expected.size());
    for (unsigned i = 0; i < notices.count(); ++i) {
        const KaArray<ThreeStrings>& constNotices = notices;
        EXPECT_EQ(constNotices[i], expected[i]) << i;
        EXPECT_EQ(static_cast<const KaArray<ThreeStrings>&>(later)[i], expected[i]) << i;
    }
}

TEST(KaArray, EveryElementIsDestroyedOnce)
{
    LifeLog::reset();
    {
        KaArray<LifeLog> a;
        // Each block holds one LifeLog beyond its elements, so each live block adds one to
        // alive().
        const int nullElements = 1;
        for (int i = 0; i < 5; ++i)
            a.append(LifeLog(i));
        EXPECT_EQ(LifeLog::alive(), 5 + nullElements);
        a.removeAt(1);
        a.removeAtSwapLast(0); // 4, 2, 3
        EXPECT_EQ(LifeLog::alive(), 3 + nullElements);
        a.insertAt(1, LifeLog(7));
        a.resize(6);
        // Growing to 6 and back to 2 leaves {4,7}; the four elements past the count are destroyed,
        // not kept.
        a.resize(2);
        KaArray<LifeLog> copy(a);
        KaArray<LifeLog> sharer;
        sharer = a;
        sharer.append(LifeLog(8));
        // a and copy hold two elements each and the detached sharer three, plus one null element
        // per block: 2 + 2 + 3 + 3 = 10.
        EXPECT_EQ(LifeLog::alive(), 2 + 2 + 3 + 3 * nullElements);
        LifeLog::destroyed().clear();
    }
    EXPECT_EQ(LifeLog::alive(), 0);
}

TEST(KaArray, LastHandleDestroysElementsInOrderThenTheNullElement)
{
    LifeLog::reset();
    {
        KaArray<LifeLog> a;
        a.append(LifeLog(0));
        a.append(LifeLog(1));
        a.append(LifeLog(2));
        KaArray<LifeLog> b;
        b = a;
        LifeLog::destroyed().clear();
        {
            // share() hands back a handle on the same block, so dropping it only lowers the count.
            KaArray<LifeLog> dropped = a.share();
        }
        EXPECT_TRUE(LifeLog::destroyed().empty()) << "a shared block outlives one of its handles";
        // b moves to a fresh empty block; a still holds the old one, so nothing is destroyed.
        b.clear();
        EXPECT_TRUE(LifeLog::destroyed().empty());
        LifeLog::destroyed().clear();
    }
    EXPECT_EQ(LifeLog::destroyed(), (std::vector<int>{-1, 0, 1, 2, -1}))
        << "b's fresh empty block, then a's elements in index order and its null element";
}

// A picture-like counted resource and a record holding it, as scene blocks hold textures.
struct Texture : KaObject, KaReferencesCounter {
    explicit Texture(int* deaths) : deaths(deaths) {}
    // Counts each destruction through the caller's int, so the test can see the texture dies once.
    ~Texture() override { ++*deaths; }
    int* deaths;
};
struct Bloc {
    int face = 6;
    KaIntrusivePtr<Texture> texture;
};

TEST(KaArray, RecordsHoldingCountedPointers)
{
    int deaths = 0;
    Texture* texture = new Texture(&deaths);
    {
        KaArray<Bloc> blocs;
        // Each record copies the intrusive pointer, counting the texture once per record: 4.
        for (int i = 0; i < 4; ++i)
            blocs.append(Bloc{i, texture});
        EXPECT_EQ(texture->referenceCount(), 4u);
        KaArray<Bloc> copy(blocs);
        EXPECT_EQ(texture->referenceCount(), 8u);
        KaArray<Bloc> sharer;
        sharer = blocs;
        EXPECT_EQ(texture->referenceCount(), 8u);
        // Removing through the shared handle detaches sharer onto a copy of the three remaining
        // records: 8 + 3 = 11.
        sharer.removeAt(0);
        EXPECT_EQ(texture->referenceCount(), 11u);
        blocs.clear();
        copy.resize(1);
        // Clearing blocs, by then its block's only handle, drops 4, and shrinking copy to one
        // record drops 3: 11 − 4 − 3 = 4.
        EXPECT_EQ(texture->referenceCount(), 4u);
    }
    // The test's records were the only owners, so the last release deletes the texture exactly
    // once.
    EXPECT_EQ(deaths, 1);
}

// A list owner reached through one of the list's own elements.
struct Owner;
struct Item {
    int value = 0;
    // The pointer back to the owner lets an element keep alive the object whose array is read
    // from.
    KaSmartPointer<Owner> owner;
};
struct Owner : KaReferencesCounter {
    KaArray<Item> items;
};

TEST(KaArray, AssigningABlockKeptAliveOnlyByTheOldOne)
{
    KaArray<Item> items;
    {
        KaSmartPointer<Owner> owner(new Owner);
        owner->items.append(Item{2, nullptr});
        // After this scope the owner is kept alive only by the single record in items.
        items.append(Item{1, owner});
    }
    const KaArray<Item>& constItems = items;
    // Dropping items' block deletes the owner, whose array is the source.
    items = constItems[0].owner->items;
    // items ends with the owner's single element, value 2, and no other handle counts its block.
    ASSERT_EQ(items.count(), 1u);
    EXPECT_EQ(constItems[0].value, 2);
    EXPECT_EQ(items.block()->referenceCount(), 1u);
}

} // namespace
