#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records its deletion; its destructor may run a hook (queue more objects, for instance).
struct Victim : KaObject {
    Victim(std::vector<int>* log, int id) : log(log), id(id) {}
    ~Victim() override
    {
        log->push_back(id);
        if (onDelete)
            onDelete();
    }
    std::vector<int>* log;
    int id;
    std::function<void()> onDelete;
};

class KaDeferredDeletionTest : public ::testing::Test {
protected:
    void TearDown() override { deleteDeferredObjects(); }
    std::vector<int> log;
};

TEST_F(KaDeferredDeletionTest, EmptyDrainAndNullEntries)
{
    deleteDeferredObjects();
    EXPECT_EQ(deferredObjectCount(), 0u);
    queueDeferredDeletion(nullptr);
    queueDeferredDeletion(new Victim(&log, 1));
    queueDeferredDeletion(nullptr);
    EXPECT_EQ(deferredObjectCount(), 3u);
    EXPECT_TRUE(log.empty()) << "queued objects live until the drain";
    deleteDeferredObjects();
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(deferredObjectCount(), 0u);
}

TEST_F(KaDeferredDeletionTest, ObjectsQueuedByDestructorsGoInTheSameDrain)
{
    Victim* parent = new Victim(&log, 1);
    parent->onDelete = [this] {
        queueDeferredDeletion(new Victim(&log, 2));
        queueDeferredDeletion(new Victim(&log, 3));
    };
    queueDeferredDeletion(parent);
    queueDeferredDeletion(new Victim(&log, 4));
    deleteDeferredObjects();
    EXPECT_EQ(log, (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(deferredObjectCount(), 0u);

    queueDeferredDeletion(new Victim(&log, 5));
    EXPECT_EQ(deferredObjectCount(), 1u);
    deleteDeferredObjects();
    EXPECT_EQ(log, (std::vector<int>{1, 4, 2, 3, 5}));
}

TEST_F(KaDeferredDeletionTest, AnObjectQueuedTwiceIsDeletedOnce)
{
    // Two name maps holding the same object both hand it over when their GUI unloads.
    Victim* shared = new Victim(&log, 1);
    queueDeferredDeletion(shared);
    queueDeferredDeletion(new Victim(&log, 2));
    queueDeferredDeletion(shared);
    EXPECT_EQ(deferredObjectCount(), 2u);
    deleteDeferredObjects();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(KaDeferredDeletionTest, AnAddressFreedByTheDrainMayBeQueuedAgain)
{
    // The allocator may hand a deleted object's address to a new object created during the
    // same drain; that new object must still be deleted.
    Victim* first = new Victim(&log, 1);
    Victim* second = new Victim(&log, 2);
    second->onDelete = [this] {
        for (int i = 0; i < 4; ++i)
            queueDeferredDeletion(new Victim(&log, 10 + i));
    };
    queueDeferredDeletion(first);
    queueDeferredDeletion(second);
    deleteDeferredObjects();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 10, 11, 12, 13}));
}

} // namespace
