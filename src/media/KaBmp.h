#pragma once

#include "media/KaPictureReader.h"

#include <cstdint>

// Windows bitmap reader: uncompressed 8-bit paletted (format 0 with an RGB palette), 16-bit
// (format 4, as stored), 24-bit (format 5) and 32-bit (format 6) pictures, bottom-up or
// top-down, rows bottom first without the file's padding. Run-length and bit-field files are
// refused with a log line; 1- and 4-bit pictures load their palette only (format 13).
class KaBmp : public KaPictureReader
{
public:
    KaBmp();

    bool LoadFromStream(KaStream& stream) override;
    int format() override;

private:
    bool readPalette(uint32_t start);
    bool readPixels(uint32_t start, bool topDown);
    bool fail();

    KaStream* m_stream;
    uint32_t m_fileSize;
    uint32_t m_pixelOffset;
    uint16_t m_bitCount;
    uint32_t m_compression;
    int m_paletteCount;
};
