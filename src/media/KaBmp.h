#pragma once

#include "foundation/KaFile.h"
#include "foundation/KaIntrusivePtr.h"
#include "media/KaIImageCodec.h"
#include "media/KaPalette.h"

#include <cstdint>

// Windows bitmap reader: uncompressed 8-bit paletted (format 0 with an RGB palette), 16-bit
// (format 4, as stored), 24-bit (format 5) and 32-bit (format 6) pictures, bottom-up or
// top-down, rows bottom first without the file's padding. Run-length and bit-field files are
// refused with a log line; 1- and 4-bit pictures load their palette only (format 13).
class KaBmp : public KaIImageCodec
{
public:
    KaBmp();
    ~KaBmp() override;

    bool load(KaStream& stream) override;
    bool load(const KaPath& path) override;
    void clear() override {}
    bool Save(const KaImage&, const KaPath&) override { return false; }
    bool Save(const KaImage&, KaStream&) override { return false; }
    int width() override { return int(m_width); }
    int height() override { return int(m_height); }
    KaPalette* palette() override { return m_palette.get(); }
    unsigned char* data() override { return m_data; }
    int format() override;
    int borderWidth() override { return 0; }
    int borderHeight() override { return 0; }

private:
    bool readPalette(uint32_t start);
    bool readPixels(uint32_t start, bool topDown);
    bool fail();

    KaFile m_file;
    KaStream* m_stream;
    uint32_t m_fileSize;
    uint32_t m_pixelOffset;
    uint32_t m_width;
    uint32_t m_height;
    uint16_t m_bitCount;
    uint32_t m_compression;
    int m_paletteCount;
    unsigned char* m_data;
    KaIntrusivePtr<KaPalette> m_palette;
};
