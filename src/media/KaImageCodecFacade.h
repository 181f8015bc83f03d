#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaReferencesCounter.h"
#include "media/KaIImageCodec.h"

// A codec implementation that can be shared through KaIntrusivePtr.
template <class TImplementation>
class KaCountedImageCodec : public TImplementation, public KaReferencesCounter
{
};

// The codec a picture creates: forwards every operation unchanged to its counted body, which
// it creates with itself and holds with one reference. Releasing the facade releases the body,
// whose destruction clears it.
template <class TCounted>
class KaImageCodecFacade : public KaIImageCodec
{
public:
    KaImageCodecFacade() : m_body(new TCounted) {}

    bool load(KaStream& stream) override { return m_body->load(stream); }
    bool load(const KaPath& path) override { return m_body->load(path); }
    void clear() override { m_body->clear(); }
    bool Save(const KaImage& picture, const KaPath& path) override { return m_body->Save(picture, path); }
    bool Save(const KaImage& picture, KaStream& stream) override { return m_body->Save(picture, stream); }
    int width() override { return m_body->width(); }
    int height() override { return m_body->height(); }
    KaPalette* palette() override { return m_body->palette(); }
    unsigned char* data() override { return m_body->data(); }
    int format() override { return m_body->format(); }
    int borderWidth() override { return m_body->borderWidth(); }
    int borderHeight() override { return m_body->borderHeight(); }

private:
    KaIntrusivePtr<TCounted> m_body;
};
