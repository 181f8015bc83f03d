/*
 * Treats one picture file, shared through the resource manager, as a video of a single frame. open
 * fetches and measures the picture, then update hands it over once and finishes.
 */
#include "media/KaImageVideoCodec.h"

#include "foundation/KaResourceManager.h"

bool KaImageVideoCodec::canHandle(const KaString& path)
{
    return isSupported(path);
}

KaIntrusivePtr<KaImage> KaImageVideoCodec::sharedPicture(const KaString& path)
{
    // The resource manager returns the registered picture or loads it, and may give back an empty
    // picture.
    KaIntrusivePtr<KaImage> picture = KaResourceManager::instance()->getResource<KaImage>(path);
    // A file that does not decode leaves an empty picture: nothing to show.
    if (!picture || !picture->data() || picture->width() <= 0 || picture->height() <= 0)
        return KaIntrusivePtr<KaImage>();
    return picture;
}

bool KaImageVideoCodec::open(const KaString& path)
{
    // Clearing first means a failed open leaves no picture and an unfinished codec.
    m_picture = nullptr;
    m_finished = false;
    m_picture = sharedPicture(path);
    if (!m_picture)
        return false;
    takeSizeOf(*m_picture);
    return true;
}

bool KaImageVideoCodec::update(uint32_t, KaIntrusivePtr<KaImage>& picture)
{
    if (m_finished || !m_picture)
        return false;
    picture = m_picture;
    // After the handover the codec drops its own reference, so only the caller holds the picture.
    m_picture = nullptr;
    m_finished = true;
    return true;
}
