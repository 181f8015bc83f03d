#pragma once
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"

#include <cstdint>

class KaImage;

// A source of pictures numbered by frame: a folder of numbered pictures, a
// still picture or a Theora movie. Opened once (or again, to start over), then
// asked frame by frame to hand the picture of a frame number to the caller.
class KaIVideoCodec {
public:
    KaIVideoCodec() = default;
    virtual ~KaIVideoCodec() = default;
    KaIVideoCodec(const KaIVideoCodec&) = delete;
    KaIVideoCodec& operator=(const KaIVideoCodec&) = delete;

    virtual bool canHandle(const KaString& path) = 0;
    virtual bool open(const KaString& path) = 0;
    virtual uint32_t width() const { return m_width; }
    virtual uint32_t height() const { return m_height; }
    // 5 (RGB) for movies; 13 for picture sources, whose pictures carry their own format.
    virtual int format() const = 0;
    virtual uint32_t borderWidth() const { return m_borderWidth; }
    virtual uint32_t borderHeight() const { return m_borderHeight; }
    virtual float frameRate() const { return m_frameRate; }
    // Delivers frame n into picture; false when nothing was delivered.
    virtual bool update(uint32_t frame, KaIntrusivePtr<KaImage>& picture) = 0;
    virtual bool isFinished() const = 0;

    KaSignal0Param& signal() { return m_signal; }

protected:
    // Width, height and border of the picture become the codec's.
    void takeSizeOf(const KaImage& picture);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_borderWidth = 0;
    uint32_t m_borderHeight = 0;
    float m_frameRate = 0.0f;

private:
    KaSignal0Param m_signal;
};

// The codec that accepts the path (picture folder, still picture, then
// Theora, in that order), not yet opened and owned by the caller; null when
// none accepts it.
KaIVideoCodec* createVideoCodec(const KaString& path);
