#pragma once

#include "media/KaIImageCodec.h"
#include "media/KaImageCodecFacade.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// Reader of a JPEG stored inside a zlib container (compressed size, inflated size, zlib
// stream): inflates it whole into memory and decodes it from there, with the same results as
// the plain JPEG reader. A container that does not inflate to exactly its announced size fails
// the load. The stream is left just after the container.
class KaJpegZLibImplementation : public KaIImageCodec
{
public:
    KaJpegZLibImplementation();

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
        KaJpegZLibImplementation* owner;
    };

    static boolean fillInputBuffer(j_decompress_ptr info);
    static void skipInputData(j_decompress_ptr info, long count);
    static void termSource(j_decompress_ptr info);

    KaStream* m_stream;
    uint32_t m_inflatedSize;
    uint32_t m_readPosition;
    std::vector<unsigned char> m_inflated;
    int m_width;
    int m_height;
    unsigned char* m_data;
    int m_format;
    Source m_source;
};

class KaCountedJpegZLib : public KaCountedImageCodec<KaJpegZLibImplementation>
{
};

// The zlib-wrapped JPEG codec a picture creates.
class KaJpegZLib : public KaImageCodecFacade<KaCountedJpegZLib>
{
};
