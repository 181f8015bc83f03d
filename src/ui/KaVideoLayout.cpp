/*
 * Keeps a list of live video layouts, each owning a decoder, and steps each one per call of
 * updateAll. Decoded frames go into the layout's texture, updated in place when size and pixel
 * format match and otherwise reloaded through the base sprite layout.
 */
#include "ui/KaVideoLayout.h"

namespace {

// Never destroyed, so a layout with static storage can still leave it while the program exits.
KaArray<KaVideoLayout*>& layoutList()
{
    static KaArray<KaVideoLayout*>* list = new KaArray<KaVideoLayout*>;
    return *list;
}

} // namespace

KaVideoLayout::KaVideoLayout()
{
    layoutList().append(this);
}

KaVideoLayout::~KaVideoLayout()
{
    layoutList().remove(this);
    m_playback.close();
}

const KaArray<KaVideoLayout*>& KaVideoLayout::videoLayouts()
{
    return layoutList();
}

bool KaVideoLayout::open(const KaString& path)
{
    m_playback.close();
    m_videoPath = KaString();
    unload();
    // transparency is read here to choose the last argument, so changing it only affects the
    // decoder at the next open.
    if (!m_playback.open(path, "[KaVideo::open]", "[KaVideo::ReadHeaders]", transparency ? 6 : 5))
        return false;
    m_videoPath = path;
    return true;
}

bool KaVideoLayout::loadFromImage(const KaImage&)
{
    return false;
}

void KaVideoLayout::play()
{
    m_playback.play();
    // Stepping at once shows the due frame without waiting for the next updateAll.
    step();
}

void KaVideoLayout::stop()
{
    m_playback.rewind();
    videoStopped.call();
}

void KaVideoLayout::step()
{
    const KaTheoraPlayback::Outcome outcome = m_playback.advance(true, transparency ? transparencyThreshold : 0.0f);
    if (outcome == KaTheoraPlayback::NewFrame) {
        const KaImage& picture = m_playback.picture();
        if (m_texture && m_texture->pictureWidth() == uint32_t(picture.width())
            && m_texture->pictureHeight() == uint32_t(picture.height()) && m_texture->format() == picture.format())
            updateTexture(picture);
        else
            KaSpriteLayout::loadFromImage(picture);
    } else if (outcome == KaTheoraPlayback::Ended) {
        stop();
        videoFinished.call();
        // stop has rewound, so looping restarts from the first frame.
        if (loop)
            play();
    }
}

void KaVideoLayout::updateAll()
{
    // Counted afresh at every step: a handler may create or destroy video layouts.
    KaArray<KaVideoLayout*>& list = layoutList();
    for (unsigned i = 0; i < list.count(); ++i)
        list[i]->step();
}
