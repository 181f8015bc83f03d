/*
 * Picks, for a path, the first of three video codecs whose canHandle accepts it, and copies a
 * picture's width, height and border into a codec's own fields.
 */
#include "media/KaIVideoCodec.h"

#include "media/KaImage.h"
#include "media/KaImageVideoCodec.h"
#include "media/KaImagesSequence.h"
#include "media/KaTheora.h"

#include <memory>

KaIVideoCodec* createVideoCodec(const KaString& path)
{
    // Every candidate is built up front. The unique_ptrs delete every candidate that is not
    // released, so only the accepted codec outlives the call, owned by the caller.
    std::unique_ptr<KaIVideoCodec> candidates[] = {
        std::unique_ptr<KaIVideoCodec>(new KaImagesSequence),
        std::unique_ptr<KaIVideoCodec>(new KaImageVideoCodec),
        std::unique_ptr<KaIVideoCodec>(new KaTheora),
    };
    for (std::unique_ptr<KaIVideoCodec>& codec : candidates) {
        if (codec->canHandle(path))
            return codec.release();
    }
    return nullptr;
}

void KaIVideoCodec::takeSizeOf(const KaImage& picture)
{
    m_width = static_cast<uint32_t>(picture.width());
    m_height = static_cast<uint32_t>(picture.height());
    m_borderWidth = static_cast<uint32_t>(picture.borderWidth());
    m_borderHeight = static_cast<uint32_t>(picture.borderHeight());
}
