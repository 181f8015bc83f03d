#pragma once
#include "media/KaIVideoCodec.h"
#include "media/KaImage.h"

// A single still picture shown as a one-frame video: the first update hands
// the picture over, every later one returns false.
class KaImageVideoCodec : public KaIVideoCodec {
public:
    bool canHandle(const KaString& path) override;
    bool open(const KaString& path) override;
    int format() const override { return 13; }
    bool update(uint32_t frame, KaIntrusivePtr<KaImage>& picture) override;
    bool isFinished() const override { return m_finished; }

    // The shared picture named path, taken from the resource manager or loaded
    // and registered there; null when it does not load.
    static KaIntrusivePtr<KaImage> sharedPicture(const KaString& path);

private:
    bool m_finished = false;
    KaIntrusivePtr<KaImage> m_picture;
};
