#pragma once
#include "media/KaIVideoCodec.h"
#include "media/KaTheoraStream.h"

// An Ogg Theora movie (extension "ogv") decoded frame by frame into RGB
// pictures. Asking a frame before the newest decoded one starts the movie
// over from a fresh decoder.
class KaTheora : public KaIVideoCodec {
public:
    bool canHandle(const KaString& path) override;
    bool open(const KaString& path) override;
    int format() const override { return 5; }
    // Decodes up to frame n and converts it into picture, which must be RGB
    // and at least width x height. Always true; the end shows in isFinished.
    bool update(uint32_t frame, KaIntrusivePtr<KaImage>& picture) override;
    bool isFinished() const override { return m_finished; }

    uint32_t framesDecoded() const { return m_stream.framesDecoded(); }
    const KaTheoraStream& stream() const { return m_stream; }

private:
    bool m_finished = false;
    KaTheoraStream m_stream;
};
