#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "media/KaIImageCodec.h"
#include "media/KaPalette.h"

// Base of the codecs that only read (JPEG, zlib-wrapped JPEG, PVR, BMP and TGA): it keeps what
// the last load decoded and answers for it; Save refuses and clear keeps everything. A load
// from a path opens the file and reads it through LoadFromStream; a file that does not open
// gives false after the file layer's log line and the codec's own, when it has one.
class KaPictureReader : public KaIImageCodec
{
public:
    bool load(KaStream& stream) override;
    bool load(const KaPath& path) override;
    void clear() override {}
    bool Save(const KaImage&, const KaPath&) override { return false; }
    bool Save(const KaImage&, KaStream&) override { return false; }
    int width() override { return m_width; }
    int height() override { return m_height; }
    KaPalette* palette() override { return m_palette.get(); }
    unsigned char* data() override { return m_data; }
    int format() override { return m_format; }
    int borderWidth() override { return m_borderWidth; }
    int borderHeight() override { return m_borderHeight; }

    bool LoadFromFile(const KaPath& path);
    // Reads one picture from the stream's position, leaving the stream after it.
    virtual bool LoadFromStream(KaStream& stream) = 0;

protected:
    // `missingFileLine`: the codec's own log line (formatted with the path) for a file that
    // does not open, or null.
    explicit KaPictureReader(const char* missingFileLine);

    // Starts a load: forgets what the last load decoded, without freeing its pixels (they
    // belong to whoever took them).
    void startLoad();
    // Frees the pixels this load allocated and reports no picture (format 13, size 0, no
    // palette, no border); returns false, for the failure paths of a load.
    bool forget();

    int m_width;
    int m_height;
    unsigned char* m_data;
    int m_format;
    int m_borderWidth;
    int m_borderHeight;
    KaIntrusivePtr<KaPalette> m_palette;

private:
    const char* m_missingFileLine;
};
