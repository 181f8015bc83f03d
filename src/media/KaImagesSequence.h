#pragma once
#include "foundation/KaPath.h"
#include "media/KaIVideoCodec.h"
#include "media/KaImage.h"

#include <vector>

// A folder (extension "anim") of pictures whose names begin with their frame
// number; the first frame's name may carry the frame rate after a "-", as in
// "0-12.5.png". Pictures are shared through the resource manager.
class KaImagesSequence : public KaIVideoCodec {
public:
    bool canHandle(const KaString& path) override;
    bool open(const KaString& path) override;
    int format() const override { return 13; }
    bool update(uint32_t frame, KaIntrusivePtr<KaImage>& picture) override;
    bool isFinished() const override { return m_finished; }

    int lastFrameNumber() const { return m_lastFrameNumber; }

private:
    struct Frame {
        int number;
        KaPath relativePath;
        KaPath fullPath;
    };

    std::vector<Frame> m_frames;
    size_t m_currentIndex = 0;
    KaIntrusivePtr<KaImage> m_picture;
    int m_lastFrameNumber = 0;
    bool m_finished = false;
};
