/*
 * Reads an uncompressed Targa picture from a stream into the reader's width, height, pixel data
 * and, for colour-mapped files, palette. LoadFromStream parses the 18-byte header, skips the
 * identification field, reads the colour map, then the pixels. Every failure goes through fail,
 * which clears the depth so that format reports 13 afterwards.
 */
#include "media/KaTga.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"

#include <cstdlib>
#include <cstring>

KaTga::KaTga()
    : KaPictureReader(nullptr), m_stream(nullptr), m_idLength(0), m_colorMapType(0), m_colorMapLength(0),
      m_colorMapEntrySize(0), m_pixelDepth(0)
{
}

int KaTga::format()
{
    switch (m_pixelDepth) {
    case 8:
        if (m_colorMapType != 0
            && (m_colorMapEntrySize == 15 || m_colorMapEntrySize == 16 || m_colorMapEntrySize == 24
                || m_colorMapEntrySize == 32))
            return 0;
        return 13;
    case 16:
        return 3;
    case 24:
        return 5;
    case 32:
        return 6;
    default:
        return 13;
    }
}

bool KaTga::fail()
{
    m_pixelDepth = 0;
    m_stream = nullptr;
    return forget();
}

bool KaTga::LoadFromStream(KaStream& stream)
{
    startLoad();
    m_stream = &stream;
    // Offsets are taken from where the stream stood, so a picture that starts partway into a
    // stream is read from its own first byte.
    const uint32_t start = stream.tell();
    unsigned char header[18];
    if (stream.read(header, sizeof header) != sizeof header) {
        logMessage("[KaTga::load] Header cut short.\n");
        return fail();
    }
    // Header bytes used: 0 identification length, 1 map type, 5-6 map length, 7 entry size, 12-15
    // width and height, 16 depth; the rest are not read.
    m_idLength = header[0];
    m_colorMapType = header[1];
    m_colorMapLength = readLittleEndian16(header + 5);
    m_colorMapEntrySize = header[7];
    m_width = readLittleEndian16(header + 12);
    m_height = readLittleEndian16(header + 14);
    m_pixelDepth = header[16];

    // The pixels follow the identification field and the colour map, when there is one.
    if (!stream.seek(start + sizeof header + m_idLength)) {
        logMessage("[KaTga::load] Identification field cut short.\n");
        return fail();
    }
    // After an 18-byte header and an empty identification field, the colour map, when present,
    // starts at start + 18.
    if (m_colorMapType != 0 && !readColorMap())
        return fail();

    if (m_pixelDepth != 8 && m_pixelDepth != 16 && m_pixelDepth != 24 && m_pixelDepth != 32) {
        logMessage("[KaTga::load] Pixel depth %u is not supported.\n", unsigned(m_pixelDepth));
        return fail();
    }
    if (!isPictureSizeAllowed(m_width, m_height)) {
        logMessage("[KaTga::load] Invalid picture size %u x %u.\n", unsigned(m_width), unsigned(m_height));
        return fail();
    }
    const size_t bytesPerPixel = m_pixelDepth / 8;
    // A 640 x 480 picture at 24 bits needs 640 * 480 * 3 = 921600 bytes.
    const size_t size = size_t(m_width) * m_height * bytesPerPixel;
    m_data = readExactly(stream, size);
    if (!m_data) {
        logMessage("[KaTga::load] Pixel data cut short.\n");
        return fail();
    }
    if (format() == 13)
        logMessage("[KaTga::load] An 8-bit picture needs a colour map of 15, 16, 24 or 32-bit entries: the "
                   "picture is left empty.\n");
    // Targa keeps colour bytes blue first; swapping the first and third byte of each pixel gives
    // red first and leaves alpha in place for 32 bits.
    if (bytesPerPixel >= 3) {
        for (size_t i = 0; i < size; i += bytesPerPixel) {
            unsigned char blue = m_data[i];
            m_data[i] = m_data[i + 2];
            m_data[i + 2] = blue;
        }
    }
    return true;
}

bool KaTga::readColorMap()
{
    // Entry bytes round the bit size up: 15 and 16 bits take 2 bytes, 24 take 3, 32 take 4.
    const size_t entryBytes = (m_colorMapEntrySize + 7u) / 8u;
    const size_t size = entryBytes * m_colorMapLength;
    unsigned char* entries = size ? readExactly(*m_stream, size) : nullptr;
    if (size && !entries) {
        logMessage("[KaTga::load] Colour map cut short.\n");
        return false;
    }
    // The whole map is read so the stream ends up at the pixels, but at most 256 entries go into
    // the palette, as far as an 8-bit index reaches.
    const int stored = m_colorMapLength < 256 ? m_colorMapLength : 256;
    m_palette = new KaPalette;
    switch (m_colorMapEntrySize) {
    case 15:
    case 16:
        m_palette->create(m_colorMapEntrySize == 15 ? 0 : 1);
        // 15 and 16-bit entries are copied as stored, two bytes each.
        if (stored > 0)
            std::memcpy(m_palette->table(), entries, size_t(stored) * 2);
        break;
    case 24:
        m_palette->create(2);
        for (int i = 0; i < stored; ++i) {
            const unsigned char* entry = entries + 3 * i;
            // Entries are stored blue, green, red (then alpha), so the bytes are reversed into
            // KaColor's red-first order.
            m_palette->setColor(i, KaColor(entry[2], entry[1], entry[0], 255));
        }
        break;
    case 32:
        m_palette->create(3);
        for (int i = 0; i < stored; ++i) {
            const unsigned char* entry = entries + 4 * i;
            m_palette->setColor(i, KaColor(entry[2], entry[1], entry[0], entry[3]));
        }
        break;
    default:
        m_palette->create(-1);
        break;
    }
    std::free(entries);
    return true;
}
