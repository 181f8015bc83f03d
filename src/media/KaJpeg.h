#pragma once

#include "media/KaIImageCodec.h"
#include "media/KaImageCodecFacade.h"

#include <cstdio>

#include <jpeglib.h>

// JPEG reader over a byte stream: colour JPEGs give RGB pictures (format 5), greyscale ones
// 8-bit grey pictures (format 12), rows bottom first. The stream is read through a 16 KiB
// window (libjpeg-turbo decodes its entropy-coded data fastest with several kilobytes at
// hand); after a successful decode it stands just after the JPEG's last byte, so data stored
// behind the picture can be read next. Damaged or truncated data fails the load cleanly.
class KaJpegImplementation : public KaIImageCodec
{
public:
    KaJpegImplementation();

    bool load(KaStream& stream) override;
    bool load(const KaPath& path) override;
    void clear() override {}
    bool Save(const KaImage&, const KaPath&) override { return false; }
    bool Save(const KaImage&, KaStream&) override { return false; }
    int width() override { return m_width; }
    int height() override { return m_height; }
    KaPalette* palette() override { return nullptr; }
    unsigned char* data() override { return m_data; }
    int format() override { return m_format; }
    int borderWidth() override { return 0; }
    int borderHeight() override { return 0; }

    // Opens the file and decodes it; logs and returns false when it does not open.
    bool LoadFromFile(const KaPath& path);
    bool LoadFromStream(KaStream& stream);

private:
    struct Source
    {
        jpeg_source_mgr pub;
        KaJpegImplementation* owner;
    };

    static boolean fillInputBuffer(j_decompress_ptr info);
    static void skipInputData(j_decompress_ptr info, long count);
    static void termSource(j_decompress_ptr info);

    KaStream* m_stream;
    unsigned char m_window[16384];
    int m_width;
    int m_height;
    unsigned char* m_data;
    int m_format;
    Source m_source;
};

class KaCountedJpeg : public KaCountedImageCodec<KaJpegImplementation>
{
};

// The JPEG codec a picture creates.
class KaJpeg : public KaImageCodecFacade<KaCountedJpeg>
{
};
