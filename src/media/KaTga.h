#pragma once

#include "media/KaPictureReader.h"

#include <cstdint>

// Targa reader for uncompressed pictures stored bottom row first: 8-bit colour-mapped
// (format 0 with the file's colour map as palette), 16-bit (format 3, as stored), 24-bit
// (format 5) and 32-bit (format 6). The image type and origin are not read, so run-length
// files come out as data that is cut short, which fails the load.
class KaTga : public KaPictureReader
{
public:
    KaTga();

    bool LoadFromStream(KaStream& stream) override;
    int format() override;

private:
    bool readColorMap();
    bool fail();

    KaStream* m_stream;
    uint8_t m_idLength;
    uint8_t m_colorMapType;
    uint16_t m_colorMapLength;
    uint8_t m_colorMapEntrySize;
    uint8_t m_pixelDepth;
};
