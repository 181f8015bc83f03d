#pragma once

#include "media/KaImageCodecFacade.h"
#include "media/KaJpegDecoder.h"
#include "media/KaPictureReader.h"

#include <cstdio>

#include <jpeglib.h>

// JPEG reader over a byte stream: colour JPEGs give RGB pictures (format 5), greyscale ones
// 8-bit grey pictures (format 12), rows bottom first. The stream is read through a 32 KiB
// window (libjpeg-turbo decodes its entropy-coded data fastest with several kilobytes at
// hand); after a successful decode the stream stands just after the JPEG's last byte, so data
// stored behind the picture can be read next. Damaged or truncated data fails the load cleanly.
class KaJpegImplementation : public KaPictureReader
{
public:
    KaJpegImplementation();

    bool LoadFromStream(KaStream& stream) override;
    // Where the following loads write their pixels (by default a new buffer of the picture's
    // own format, which the reader then holds).
    void setTarget(const KaJpegDecoder::Target& target) { m_target = target; }

private:
    struct Source
    {
        jpeg_source_mgr pub;
        KaJpegImplementation* owner;
    };

    static boolean fillInputBuffer(j_decompress_ptr info);
    static void skipInputData(j_decompress_ptr info, long count);
    static void termSource(j_decompress_ptr info);
    static bool holdsBytes(j_decompress_ptr info, size_t count);

    KaStream* m_stream;
    KaJpegDecoder::Target m_target;
    unsigned char m_window[32768];
    Source m_source;
};

class KaCountedJpeg : public KaCountedImageCodec<KaJpegImplementation>
{
};

// The JPEG codec a picture creates.
class KaJpeg : public KaImageCodecFacade<KaCountedJpeg>
{
};
