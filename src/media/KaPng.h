#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "media/KaIImageCodec.h"
#include "media/KaImageCodecFacade.h"
#include "media/KaPalette.h"

#include <png.h>

#include <cstdint>

// PNG reader and writer over libpng. Decodes 8-bit RGB (format 5), RGBA (format 6) and
// paletted (format 0, with an RGB or RGBA palette) pictures as stored, rows bottom first;
// every other kind of PNG loads as format 13 without pixels. A libpng error ends the read
// cleanly: the load returns false and the codec stays empty. Only 8-bit RGB and RGBA
// pictures are written, with a time stamp and six text chunks.
class KaPngImplementation : public KaIImageCodec
{
public:
    KaPngImplementation();
    ~KaPngImplementation() override;

    bool load(KaStream& stream) override;
    bool load(const KaPath& path) override;
    void clear() override;
    bool Save(const KaImage& picture, const KaPath& path) override;
    bool Save(const KaImage& picture, KaStream& stream) override;
    int width() override { return int(m_width); }
    int height() override { return int(m_height); }
    KaPalette* palette() override { return m_palette.get(); }
    unsigned char* data() override { return m_data; }
    int format() override;
    int borderWidth() override { return 0; }
    int borderHeight() override { return 0; }

    // Opens the file and reads the PNG from it; logs and returns false when it does not open.
    bool LoadFromFile(const KaPath& path);
    bool LoadFromStream(KaStream& stream);
    // Reads only the header of the PNG file at path: true, with width() and height() set and
    // no pixels, for a picture this reader decodes; false (quietly) for anything else.
    bool readHeader(const KaPath& path);

private:
    // headerOnly: stops after the header, before any check of the picture's kind.
    bool readPng(KaStream& stream, bool headerOnly = false);
    void buildPalette();
    void dropRead();

    uint32_t m_width;
    uint32_t m_height;
    int m_bitDepth;
    int m_colorType;
    int m_interlaceMethod;
    int m_compressionMethod;
    int m_filterMethod;
    png_bytep* m_rowPointers;
    int m_paletteCount;
    png_colorp m_pngPalette;
    unsigned char* m_data;
    KaIntrusivePtr<KaPalette> m_palette;
    int m_transparencyCount;
    png_bytep m_transparencyAlphas;
    png_color_16p m_transparencyColor;
    png_structp m_png;
    png_infop m_info;
};

class KaCountedPng : public KaCountedImageCodec<KaPngImplementation>
{
};

// The PNG codec a picture creates.
class KaPng : public KaImageCodecFacade<KaCountedPng>
{
};
