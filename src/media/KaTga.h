#pragma once

#include "foundation/KaFile.h"
#include "foundation/KaIntrusivePtr.h"
#include "media/KaIImageCodec.h"
#include "media/KaPalette.h"

#include <cstdint>

// Targa reader for uncompressed pictures stored bottom row first: 8-bit colour-mapped
// (format 0 with the file's colour map as palette), 16-bit (format 3, as stored), 24-bit
// (format 5) and 32-bit (format 6). The image type and origin are not read, so run-length
// files come out as data that is cut short, which fails the load.
class KaTga : public KaIImageCodec
{
public:
    KaTga();
    ~KaTga() override;

    bool load(KaStream& stream) override;
    bool load(const KaPath& path) override;
    void clear() override {}
    bool Save(const KaImage&, const KaPath&) override { return false; }
    bool Save(const KaImage&, KaStream&) override { return false; }
    int width() override { return m_width; }
    int height() override { return m_height; }
    KaPalette* palette() override { return m_palette.get(); }
    unsigned char* data() override { return m_data; }
    int format() override;
    int borderWidth() override { return 0; }
    int borderHeight() override { return 0; }

private:
    bool readColorMap();
    bool fail();

    KaFile m_file;
    KaStream* m_stream;
    uint8_t m_idLength;
    uint8_t m_colorMapType;
    uint16_t m_colorMapLength;
    uint8_t m_colorMapEntrySize;
    uint16_t m_width;
    uint16_t m_height;
    uint8_t m_pixelDepth;
    KaIntrusivePtr<KaPalette> m_palette;
    unsigned char* m_data;
};
