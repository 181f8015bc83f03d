#include "platform/PlatformMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// A block of the size of a large texture comes from memory the allocator keeps, not from a
// mapping of its own that freeing it would hand back to the system.
TEST(PlatformMemory, LargeBlocksComeFromKeptMemory)
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    PlatformMemory::keepFreedBlocks();
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(size_t(4) << 20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 16);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(block);
#else
    GTEST_SKIP() << "the allocator is not the C library's";
#endif
}
