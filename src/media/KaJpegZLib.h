#pragma once

#include "media/KaImageCodecFacade.h"
#include "media/KaJpegDecoder.h"
#include "media/KaPictureReader.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// Reader of a JPEG stored inside a zlib container (compressed size, inflated size, zlib
// stream): inflates it whole into memory and decodes it from there, with the same results as
// the plain JPEG reader. A container that does not inflate to exactly its announced size fails
// the load. The stream is left just after the container.
class KaJpegZLibImplementation : public KaPictureReader
{
public:
    KaJpegZLibImplementation();

    bool LoadFromStream(KaStream& stream) override;
    // Decodes a JPEG already taken out of its container, as LoadFromStream does once it has
    // inflated one; the bytes are only read, during the call.
    bool LoadFromMemory(const unsigned char* jpeg, uint32_t size);
    // Where the following loads write their pixels (by default a new buffer of the picture's
    // own format, which the reader then holds).
    void setTarget(const KaJpegDecoder::Target& target) { m_target = target; }

private:
    struct Source
    {
        jpeg_source_mgr pub;
        KaJpegZLibImplementation* owner;
    };

    static boolean fillInputBuffer(j_decompress_ptr info);
    static void skipInputData(j_decompress_ptr info, long count);
    static void termSource(j_decompress_ptr info);
    static bool holdsBytes(j_decompress_ptr info, size_t count);

    KaJpegDecoder::Target m_target;
    // The JPEG being decoded and how much of it libjpeg has been given.
    const unsigned char* m_bytes;
    uint32_t m_byteCount;
    uint32_t m_readPosition;
    std::vector<unsigned char> m_inflated;
    Source m_source;
};

class KaCountedJpegZLib : public KaCountedImageCodec<KaJpegZLibImplementation>
{
};

// The zlib-wrapped JPEG codec a picture creates.
class KaJpegZLib : public KaImageCodecFacade<KaCountedJpegZLib>
{
};
