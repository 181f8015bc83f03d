#pragma once

#include "media/KaIImageCodec.h"

// Reader of zlib-wrapped PVR version 2 textures holding PVRTC pixels (formats 8 to 11, with
// the border the file announces). The pixel data is taken as stored. A container that does
// not inflate whole, a header cut short or pixel data shorter than announced fails the load.
class KaPvr : public KaIImageCodec
{
public:
    KaPvr();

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
    int borderWidth() override { return m_borderWidth; }
    int borderHeight() override { return m_borderHeight; }

    // Opens the file and reads it; logs and returns false when it does not open.
    bool LoadFromFile(const KaPath& path);
    bool LoadFromStream(KaStream& stream);

private:
    bool fail();

    int m_width;
    int m_height;
    unsigned char* m_data;
    int m_format;
    int m_borderWidth;
    int m_borderHeight;
};
