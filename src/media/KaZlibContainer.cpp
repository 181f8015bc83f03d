/*
 * Wraps zlib data behind an 8-byte prefix holding the compressed and inflated sizes, both as
 * little-endian 32-bit values. Reading checks both sizes against kMaxContainerBytes and against
 * the most that the compressed size can inflate to before any buffer is made, then inflates in one
 * uncompress call. Writing compresses first and fills in the prefix afterwards, since the
 * compressed size is known only then.
 */
#include "media/KaZlibContainer.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"
#include "media/KaIImageCodec.h"

#include <zlib.h>

#include <cstdlib>

// zlib's deflate never shrinks data by more than this ratio (plus a few header bytes).
static const uint64_t kMaxDeflateRatio = 1032;

bool readZlibContainer(KaStream& stream, std::vector<unsigned char>& inflated, const char* logPrefix)
{
    inflated.clear();
    unsigned char prefix[8];
    if (stream.read(prefix, 8) != 8) {
        logMessage("[%s] Truncated zlib container.\n", logPrefix);
        return false;
    }
    const uint32_t compressedSize = readLittleEndian32(prefix);
    const uint32_t inflatedSize = readLittleEndian32(prefix + 4);
    if (compressedSize > kMaxContainerBytes || inflatedSize > kMaxContainerBytes
        || inflatedSize > uint64_t(compressedSize) * kMaxDeflateRatio + 64) {
        logMessage("[%s] Invalid zlib container (%u bytes compressed, %u bytes inflated).\n",
                   logPrefix, compressedSize, inflatedSize);
        return false;
    }
    unsigned char* compressed = readExactly(stream, compressedSize);
    if (!compressed) {
        logMessage("[%s] Truncated zlib container (%u compressed bytes announced).\n", logPrefix, compressedSize);
        return false;
    }
    inflated.resize(inflatedSize);
    uLongf destinationLength = inflatedSize;
    int result = uncompress(inflated.data(), &destinationLength, compressed, compressedSize);
    // The buffer from readExactly is released with free on both outcomes.
    std::free(compressed);
    // Output shorter than announced also fails, so callers always get exactly the size the prefix
    // gave.
    if (result != Z_OK || destinationLength != inflatedSize) {
        logMessage("[%s] zlib inflation failed (code %d, %lu of %u bytes).\n", logPrefix, result,
                   static_cast<unsigned long>(destinationLength), inflatedSize);
        inflated.clear();
        inflated.shrink_to_fit();
        return false;
    }
    return true;
}

bool writeZlibContainer(KaStream& stream, const unsigned char* data, size_t size)
{
    if (size > kMaxContainerBytes)
        return false;
    // compressBound gives the worst-case output size, so compress2 always has room in a single
    // buffer.
    uLongf compressedSize = compressBound(uLong(size));
    std::vector<unsigned char> container(8 + compressedSize);
    if (compress2(container.data() + 8, &compressedSize, data, uLong(size), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    writeLittleEndian32(container.data(), uint32_t(compressedSize));
    writeLittleEndian32(container.data() + 4, uint32_t(size));
    const unsigned total = unsigned(8 + compressedSize);
    // Prefix and data go out in one write, and the result counts as success only if every byte was
    // written.
    return stream.write(container.data(), total) == total;
}
