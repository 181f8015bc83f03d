/*
 * Checks KaMap, which keeps entries in insertion order, allows duplicate keys and finds by exact,
 * case-sensitive key, returning the earliest match. A value is held as its own type: an intrusive
 * pointer value holds a reference for as long as its entry lives, while raw pointer values are
 * left for their owners to delete.
 */
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaMap.h"
#include "foundation/KaObject.h"
#include "foundation/KaString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Widget {
    int id = 0;
};

TEST(KaMap, FindOnAnEmptyMap)
{
    KaMap<KaString, Widget*> map;
    // On an empty map, find returns end() rather than failing.
    EXPECT_TRUE(map.find("anything") == map.end());
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_EQ(map.count(), 0u);
}

TEST(KaMap, DuplicateNamesAndLetterCase)
{
    Widget first{1}, second{2}, other{3};
    KaMap<KaString, Widget*> map;
    map.insert("button", &first);
    map.insert("Label", &other);
    // A second insert of "button" adds an entry instead of replacing the first, giving three
    // entries.
    map.insert("button", &second);
    EXPECT_EQ(map.count(), 3u);
    EXPECT_EQ(map.last().value(), &second) << "last is the entry just inserted";

    KaMap<KaString, Widget*>::iterator found = map.find(KaString("button"));
    ASSERT_FALSE(found == map.end());
    // find returns the earliest match, while last() returns the newest entry.
    EXPECT_EQ(found.value(), &first) << "the earliest entry wins";
    EXPECT_TRUE(found.key() == "button");
    // Keys must match exactly: another letter case or a prefix finds nothing.
    EXPECT_TRUE(map.find("label") == map.end());
    EXPECT_TRUE(map.find("Button") == map.end());
    EXPECT_TRUE(map.find("butto") == map.end());

    const KaMap<KaString, Widget*>& constMap = map;
    EXPECT_EQ(constMap.find("Label").value(), &other);
}

TEST(KaMap, WalksInInsertionOrder)
{
    Widget a{1}, b{2}, c{3};
    KaMap<KaString, Widget*> map;
    map.insert("c", &c);
    map.insert("a", &a);
    map.insert("b", &b);
    std::vector<std::string> keys;
    std::vector<int> ids;
    for (KaMap<KaString, Widget*>::iterator it = map.begin(); it != map.end(); it++) {
        keys.push_back(it.key().c_str());
        ids.push_back(it.value()->id);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
}

// Counts its own destruction through deaths; KaReferencesCounter supplies the count that
// KaIntrusivePtr adjusts.
struct Picture : KaObject, KaReferencesCounter {
    explicit Picture(int* deaths) : deaths(deaths) {}
    ~Picture() override { ++*deaths; }
    int* deaths;
};

TEST(KaMap, CountedValuesLiveAsLongAsTheirEntry)
{
    int deaths = 0;
    KaMap<KaString, KaIntrusivePtr<Picture>> pictures;
    {
        KaIntrusivePtr<Picture> picture(new Picture(&deaths));
        pictures.insert("background", picture);
        // Two references: the local pointer and the copy stored in the map entry.
        EXPECT_EQ(picture->referenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(pictures.find("background").value()->referenceCount(), 1u);
    // Clearing drops the entry's last reference, so the picture is destroyed then, exactly once.
    pictures.clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pictures.count(), 0u);
}

TEST(KaMap, PointeesAreNotDeleted)
{
    int deaths = 0;
    Picture picture(&deaths);
    {
        KaMap<KaString, Picture*> map;
        map.insert("p", &picture);
        // Two entries with the same raw pointer; destroying the map deletes neither, so deaths
        // stays zero.
        map.insert("q", &picture);
    }
    EXPECT_EQ(deaths, 0);
}

} // namespace
