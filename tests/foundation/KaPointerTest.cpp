/*
 * Exercises the intrusive count kept by KaReferencesCounter, which KaSmartPointer and
 * KaIntrusivePtr increment when they take an object and release when they let it go. The object is
 * deleted when a release reports the last reference. Resource's destructor overrides a virtual
 * one, and a Resource can hold a child, so one test can replace a pointer by a pointee kept alive
 * only by the old one. Block covers KaSmartPointer on a record with no virtual destructor. Each
 * destructor bumps a counter owned by the test, so the tests see exactly when objects die.
 */
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaObject.h"
#include "foundation/KaSmartPointer.h"

#include <gtest/gtest.h>

namespace {

// A counted resource that reports its death and may keep a child alive.
struct Resource : KaObject, KaReferencesCounter {
    explicit Resource(int* deaths) : deaths(deaths) {}
    ~Resource() override { ++*deaths; }
    int* deaths;
    // Lets one Resource keep the next alive, forming the chain used when a pointer is reassigned
    // to its own pointee's child.
    KaIntrusivePtr<Resource> child;
};

// A counted record without a virtual table, as the shared Lua-state block is.
struct Block : KaReferencesCounter {
    explicit Block(int* deaths) : deaths(deaths) {}
    ~Block() { ++*deaths; }
    int* deaths;
};

TEST(KaReferencesCounter, NeverGoesBelowZero)
{
    KaReferencesCounter counter;
    EXPECT_EQ(counter.referenceCount(), 0u);
    // Releasing at zero returns false and leaves the count at 0 instead of wrapping the unsigned
    // value.
    EXPECT_FALSE(counter.releaseReference());
    EXPECT_EQ(counter.referenceCount(), 0u);
    counter.incrementReferences();
    counter.incrementReferences();
    EXPECT_FALSE(counter.releaseReference());
    // Only the release that takes the count from 1 to 0 returns true.
    EXPECT_TRUE(counter.releaseReference());
    EXPECT_EQ(counter.referenceCount(), 0u);
}

TEST(KaSmartPointer, CountsCopiesAndFreesAtZero)
{
    int deaths = 0;
    Block* block = new Block(&deaths);
    {
        KaSmartPointer<Block> first(block);
        EXPECT_EQ(block->referenceCount(), 1u);
        {
            KaSmartPointer<Block> second(first);
            EXPECT_EQ(block->referenceCount(), 2u);
            // Drops only this holder's reference and nulls it; second still holds one, so the
            // block survives.
            first.release();
            EXPECT_EQ(first.get(), nullptr);
            EXPECT_EQ(block->referenceCount(), 1u);
            EXPECT_EQ(deaths, 0);
        }
        // Leaving second's scope drops the last reference, which deletes the block.
        EXPECT_EQ(deaths, 1);
        first.release(); // already null: nothing
    }
    EXPECT_EQ(deaths, 1);
}

TEST(KaSmartPointer, AssignmentAndMoveKeepTheCounts)
{
    int deaths = 0;
    KaSmartPointer<Block> pa(new Block(&deaths));
    KaSmartPointer<Block> pb(new Block(&deaths));
    KaSmartPointer<Block> other(pa);

    // Before this, a was counted by pa and other (2); the assignment drops a to 1 and raises b to
    // 2.
    other = pb; // a keeps pa's reference, b gains one
    EXPECT_EQ(pa->referenceCount(), 1u);
    EXPECT_EQ(pb->referenceCount(), 2u);
    // Self-assignment must leave b's count at 2.
    other = other;
    EXPECT_EQ(pb->referenceCount(), 2u);

    // The move hands over the reference: the source becomes null and the count stays the same.
    KaSmartPointer<Block> moved(std::move(other));
    EXPECT_FALSE(other);
    EXPECT_EQ(pb->referenceCount(), 2u);
    KaSmartPointer<Block> keepA(pa);
    moved = std::move(pa); // drops moved's b, takes pa's a without counting
    EXPECT_FALSE(pa);
    EXPECT_TRUE(moved == keepA);
    EXPECT_EQ(keepA->referenceCount(), 2u);
    EXPECT_EQ(pb->referenceCount(), 1u);

    // b was held only by pb, so this frees it; a dies only once keepA and moved have both let go.
    pb.release();
    EXPECT_EQ(deaths, 1);
    keepA.release();
    moved = KaSmartPointer<Block>();
    EXPECT_EQ(deaths, 2);
}

TEST(KaSmartPointer, ReleasingAnUnheldObjectLeavesItAlive)
{
    int deaths = 0;
    Block block(&deaths);
    KaSmartPointer<Block> holder(&block);
    block.releaseReference(); // someone else's mistaken release: count now 0
    // The count is already 0, so the release does not report a last reference and the stack object
    // is not deleted.
    holder.release();
    EXPECT_EQ(block.referenceCount(), 0u);
    EXPECT_EQ(deaths, 0);
}

TEST(KaIntrusivePtr, AssigningTheSamePointerChangesNothing)
{
    int deaths = 0;
    Resource* r = new Resource(&deaths);
    KaIntrusivePtr<Resource> p(r);
    // Re-assigning the pointer already held keeps the count at 1 instead of dropping it to 0 and
    // deleting r.
    p = r;
    EXPECT_EQ(r->referenceCount(), 1u);
    KaIntrusivePtr<Resource>& self = p;
    p = self;
    EXPECT_EQ(r->referenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
}

TEST(KaIntrusivePtr, AssigningNullDestroysTheLastHolder)
{
    int deaths = 0;
    KaIntrusivePtr<Resource> p(new Resource(&deaths));
    KaIntrusivePtr<Resource> q;
    EXPECT_TRUE(q.isNull());
    q = p;
    EXPECT_EQ(p->referenceCount(), 2u);
    p = nullptr;
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(deaths, 0);
    q = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(KaIntrusivePtr, AssigningAPointeeKeptAliveByTheOldOne)
{
    int deaths = 0;
    KaIntrusivePtr<Resource> p(new Resource(&deaths));
    p->child = new Resource(&deaths);
    p->child->child = new Resource(&deaths);

    // p is the only holder of the root, and the root is the only holder of its child. The new
    // reference must be taken before the root is released: the root's death then drops its own
    // hold on the child, leaving p's as the only one.
    p = p->child; // object form
    EXPECT_EQ(deaths, 1);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p->referenceCount(), 1u);
    p = p->child.get(); // raw-pointer form
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(p->referenceCount(), 1u);
    p = nullptr;
    EXPECT_EQ(deaths, 3);
}

TEST(KaIntrusivePtr, DestructionThroughTheVirtualDestructor)
{
    struct Derived : Resource {
        Derived(int* deaths, int* derivedDeaths) : Resource(deaths), derivedDeaths(derivedDeaths) {}
        ~Derived() override { ++*derivedDeaths; }
        int* derivedDeaths;
    };
    int deaths = 0;
    int derivedDeaths = 0;
    {
        KaIntrusivePtr<Resource> p(new Derived(&deaths, &derivedDeaths));
        KaIntrusivePtr<Resource> copy(p);
    }
    // Deletion through KaIntrusivePtr<Resource> runs Derived's destructor as well, through the
    // virtual destructor.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(derivedDeaths, 1);
}

} // namespace
