/*
 * Reads a Windows bitmap from a stream into the reader's width, height, palette and pixel buffer.
 * LoadFromStream checks the signature and the 34 header bytes and reads the palette for bit counts
 * up to 8. It then decides per bit count whether to decode, leave the picture empty or refuse, and
 * only uncompressed 8-, 16-, 24- and 32-bit pictures reach readPixels. Every refusal goes through
 * fail, which resets the header fields and returns what forget returns.
 */
#include "media/KaBmp.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

KaBmp::KaBmp()
    : KaPictureReader(nullptr), m_stream(nullptr), m_fileSize(0), m_pixelOffset(0), m_bitCount(0), m_compression(0),
      m_paletteCount(0)
{
}

int KaBmp::format()
{
    // Any compression reports format 13, including the compressed 8-bit files that LoadFromStream
    // accepts without pixels.
    if (m_compression != 0)
        return 13;
    switch (m_bitCount) {
    case 8:
        return 0;
    case 16:
        return 4;
    case 24:
        return 5;
    case 32:
        return 6;
    default:
        return 13;
    }
}

bool KaBmp::fail()
{
    m_bitCount = 0;
    m_compression = 0;
    m_paletteCount = 0;
    m_stream = nullptr;
    return forget();
}

bool KaBmp::LoadFromStream(KaStream& stream)
{
    startLoad();
    m_stream = &stream;
    // The palette and pixel offsets are taken from this position, so a bitmap that starts partway
    // into the stream is still found.
    const uint32_t start = stream.tell();
    unsigned char header[34];
    const unsigned got = stream.read(header, sizeof header);
    if (got < 2)
        return fail();
    static const char* const signatures[] = {"BM", "BA", "CI", "CP", "IC", "PT"};
    bool known = false;
    for (const char* signature : signatures)
        known = known || (header[0] == signature[0] && header[1] == signature[1]);
    // A short read is refused here too, so every field read below lies inside the 34 bytes.
    if (!known || got < sizeof header) {
        logMessage("[KaBmp::load] Not a Windows bitmap.\n");
        return fail();
    }

    m_fileSize = readLittleEndian32(header + 2);
    m_pixelOffset = readLittleEndian32(header + 10);
    const uint32_t headerSize = readLittleEndian32(header + 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 240) {
        logMessage("[KaBmp::load] Header size %u is not supported.\n", headerSize);
        return fail();
    }
    const int32_t width = int32_t(readLittleEndian32(header + 18));
    const int32_t height = int32_t(readLittleEndian32(header + 22));
    m_bitCount = readLittleEndian16(header + 28);
    m_compression = readLittleEndian32(header + 30);
    // A negative height marks a top-down file, and INT32_MIN is refused because its negation does
    // not fit in an int32_t.
    if (width <= 0 || height == 0 || height == INT32_MIN) {
        logMessage("[KaBmp::load] Invalid picture size %d x %d.\n", width, height);
        return fail();
    }
    m_width = width;
    m_height = height < 0 ? -height : height;

    if (m_bitCount <= 8 && !readPalette(start))
        return fail();

    switch (m_bitCount) {
    case 8:
        if (m_compression == 1)
            logMessage("BI_RLE8 n'est pas g\xE9r\xE9.\n");
        else if (m_compression != 0)
            logMessage("[KaBmp::load] Compression %u is not supported: the picture is left empty.\n", m_compression);
        // Compressed 8-bit files keep their palette and return success with no pixels.
        if (m_compression != 0)
            return true;
        break;
    case 16:
    case 32:
        if (m_compression == 3) {
            logMessage("BI_BITFIELDS n'est pas g\xE9r\xE9.\n");
            return fail();
        }
        break;
    case 24:
        break;
    case 4:
        if (m_compression == 2) {
            logMessage("BI_RLE4 n'est pas g\xE9r\xE9.\n");
            return fail();
        }
        logMessage("[KaBmp::load] 4-bit pictures are not decoded: the picture is left empty.\n");
        return true;
    case 1:
        logMessage("[KaBmp::load] 1-bit pictures are not decoded: the picture is left empty.\n");
        return true;
    default:
        logMessage("[KaBmp::load] Bit count %u is not supported.\n", unsigned(m_bitCount));
        return fail();
    }
    // Compressed 24-bit files end here, as do 16- and 32-bit files with a nonzero compression
    // other than 3.
    if (m_compression != 0) {
        logMessage("[KaBmp::load] Compression %u is not supported.\n", m_compression);
        return fail();
    }
    return readPixels(start, height < 0);
}

bool KaBmp::readPalette(uint32_t start)
{
    // With 8 bits this gives 256 entries of 4 bytes each, stored blue, green, red, fourth byte,
    // and read from 54 bytes past the start.
    m_paletteCount = 1 << m_bitCount;
    unsigned char entries[256 * 4];
    const unsigned bytes = unsigned(m_paletteCount) * 4;
    if (!m_stream->seek(start + 54) || m_stream->read(entries, bytes) != bytes) {
        logMessage("[KaBmp::load] Palette cut short.\n");
        return false;
    }
    m_palette = new KaPalette;
    m_palette->create(2);
    for (int i = 0; i < m_paletteCount; ++i) {
        const unsigned char* entry = entries + 4 * i;
        m_palette->setColor(i, KaColor(entry[2], entry[1], entry[0], entry[3]));
    }
    return true;
}

bool KaBmp::readPixels(uint32_t start, bool topDown)
{
    // The size is checked before any pixel buffer is allocated.
    if (!isPictureSizeAllowed(uint32_t(m_width), uint32_t(m_height))) {
        logMessage("[KaBmp::load] Picture too large: %d x %d.\n", m_width, m_height);
        return fail();
    }
    const size_t bytesPerPixel = m_bitCount / 8;
    const size_t rowSize = size_t(m_width) * bytesPerPixel;
    const size_t rows = size_t(m_height);
    // File rows are padded to a multiple of 4 bytes, so a 3-pixel 24-bit row holds 9 bytes of
    // pixels and takes 12 in the file.
    const size_t fileRowSize = (rowSize + 3) & ~size_t(3);
    unsigned char* pixels = nullptr;
    if (m_stream->seek(start + m_pixelOffset))
        pixels = readExactly(*m_stream, fileRowSize * rows);
    if (!pixels) {
        logMessage("[KaBmp::load] Pixel data cut short.\n");
        return fail();
    }
    // Rows are compacted in place from front to back: each target starts at or before its source,
    // so memmove never overwrites bytes still to be moved.
    for (size_t row = 0; row < rows; ++row) {
        unsigned char* target = pixels + row * rowSize;
        std::memmove(target, pixels + row * fileRowSize, rowSize);
        // 24- and 32-bit pixels are stored blue first, and swapping bytes 0 and 2 puts red first;
        // 16-bit pixels stay as stored.
        if (bytesPerPixel >= 3) {
            for (size_t i = 0; i < rowSize; i += bytesPerPixel) {
                unsigned char blue = target[i];
                target[i] = target[i + 2];
                target[i + 2] = blue;
            }
        }
    }
    // Top-down files are reversed so that the buffer always holds the bottom row first.
    if (topDown) {
        for (size_t low = 0, high = rows - 1; low < high; ++low, --high) {
            unsigned char* lowRow = pixels + low * rowSize;
            std::swap_ranges(lowRow, lowRow + rowSize, pixels + high * rowSize);
        }
    }
    // This shrinks the buffer to the unpadded size, and if realloc fails the larger original
    // buffer is kept, since it is still valid.
    unsigned char* exact = static_cast<unsigned char*>(std::realloc(pixels, rowSize * rows));
    m_data = exact ? exact : pixels;
    return true;
}
