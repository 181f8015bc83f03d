/*
 * Holds the shared picture-size check and a stream reader that lets the pixel readers allocate
 * only as much as the data really holds.
 */
#include "media/KaIImageCodec.h"

#include "foundation/KaStream.h"

#include <cstdlib>

bool isPictureSizeAllowed(uint64_t width, uint64_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

unsigned char* readExactly(KaStream& stream, size_t size)
{
    const size_t firstChunk = 64 * 1024;
    size_t capacity = size < firstChunk ? size : firstChunk;
    // A size of 0 still allocates one byte, so a non-null result means success even when nothing
    // is read.
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity ? capacity : 1));
    if (!buffer)
        return nullptr;
    size_t got = 0;
    while (got < size) {
        if (got == capacity) {
            // Capacity doubles from 64 KiB and is capped at the size, so a 200 KiB request grows
            // 64, 128, then 200 KiB.
            size_t grown = capacity * 2 < size ? capacity * 2 : size;
            unsigned char* larger = static_cast<unsigned char*>(std::realloc(buffer, grown));
            if (!larger) {
                std::free(buffer);
                return nullptr;
            }
            buffer = larger;
            capacity = grown;
        }
        size_t want = capacity - got;
        unsigned n = stream.read(buffer + got, unsigned(want));
        got += n;
        // A short read means the stream has ended, and the buffer is freed below.
        if (n < want)
            break;
    }
    if (got < size) {
        std::free(buffer);
        return nullptr;
    }
    return buffer;
}
