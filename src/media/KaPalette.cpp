/*
 * Keeps one paletted picture's colour table as raw bytes in the layout of its format, filled by
 * create and setColor or read from a stream. The byte size follows from the format alone.
 * serialize writes that size as a 32-bit prefix before the bytes, so deserialize can work the
 * format back out from the size. A format of -1 with a null table is the state before anything is
 * created.
 */
#include "media/KaPalette.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"

#include <cstdlib>
#include <cstring>

KaPalette::KaPalette() : m_format(-1), m_table(nullptr)
{
}

KaPalette::~KaPalette()
{
    delete[] m_table;
}

bool KaPalette::load(const KaString&)
{
    return false;
}

unsigned KaPalette::tableSize(int format)
{
    switch (format) {
    case 0:
    case 1:
        return 512;
    case 2:
        return 768;
    case 3:
        return 1024;
    default:
        return 0;
    }
}

void KaPalette::create(int format)
{
    delete[] m_table;
    m_table = nullptr;
    m_format = format;
    const unsigned size = tableSize(format);
    if (size)
        m_table = new unsigned char[size]();
}

void KaPalette::setColor(unsigned index, const KaColor& rgba)
{
    // Indexes above 255 would write past the 256 entries. They, and a palette without a table, are
    // ignored.
    if (!m_table || index > 255)
        return;
    switch (m_format) {
    case 0:
    case 1: {
        // Example for format 1 with r=255, g=128, b=64: (64>>3)<<11 is 0x4000, (128>>2)<<5 is
        // 0x400 and 255>>3 is 0x1F, giving 0x441F, stored low byte first as 0x1F, 0x44.
        const unsigned value = m_format == 0
            ? ((rgba.b >> 3) << 10) | ((rgba.g >> 3) << 5) | (rgba.r >> 3)
            : ((rgba.b >> 3) << 11) | ((rgba.g >> 2) << 5) | (rgba.r >> 3);
        m_table[2 * index] = static_cast<unsigned char>(value & 0xFF);
        m_table[2 * index + 1] = static_cast<unsigned char>(value >> 8);
        break;
    }
    case 2:
        m_table[3 * index] = rgba.r;
        m_table[3 * index + 1] = rgba.g;
        m_table[3 * index + 2] = rgba.b;
        break;
    case 3:
        m_table[4 * index] = rgba.r;
        m_table[4 * index + 1] = rgba.g;
        m_table[4 * index + 2] = rgba.b;
        m_table[4 * index + 3] = rgba.a;
        break;
    default:
        break;
    }
}

unsigned KaPalette::serialize(KaStream& stream)
{
    const uint32_t size = m_table ? tableSize() : 0;
    stream << size;
    if (size)
        stream.write(m_table, size);
    // The count includes the 4-byte size prefix, for example 772 for an RGB table.
    return size + 4;
}

unsigned KaPalette::deserialize(KaStream& stream)
{
    uint32_t size = 0;
    stream >> size;
    if (size != 0 && size != 512 && size != 768 && size != 1024) {
        logMessage("[KaPalette::deserialize] Invalid palette size %u.\n", size);
        return 0;
    }
    if (size == 768)
        m_format = 2;
    else if (size == 1024)
        m_format = 3;
    else if (size == 512 && m_format != 0 && m_format != 1)
        m_format = 1;
    delete[] m_table;
    m_table = nullptr;
    if (size == 0)
        return 4;
    m_table = new unsigned char[size]();
    // A short read drops the table and returns 0, as an invalid size does, but the format set
    // above stays.
    if (stream.read(m_table, size) != size) {
        logMessage("[KaPalette::deserialize] Palette cut short.\n");
        delete[] m_table;
        m_table = nullptr;
        return 0;
    }
    return size + 4;
}
