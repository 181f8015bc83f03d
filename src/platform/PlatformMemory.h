#pragma once

// The process's memory allocator.
class PlatformMemory {
public:
    // Large blocks (pictures, texture storage) freed by the program stay with the allocator, up
    // to 256 MiB, instead of going back to the system at once, and blocks up to 32 MiB come from
    // that kept memory: the pictures and textures of the next screen or room reuse pages already
    // in the process rather than faulting in fresh ones. Does nothing where the allocator has no
    // such settings.
    static void keepFreedBlocks();
};
