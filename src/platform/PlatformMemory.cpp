/*
 * Raises glibc's mmap and trim thresholds so large freed blocks stay in the process.
 */
#include "platform/PlatformMemory.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void PlatformMemory::keepFreedBlocks()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
