/*
 * Registers every live video in one list and drives its decoder, copying each new picture onto the
 * video's sprite. The constructor adds the object to the list and the destructor removes it, so
 * updateAll reaches only live videos. Open drops any previous movie, prefers a copy of the file in
 * a folder named after the current language, and points the sprite at the decoder's picture.
 * update then advances the decoder and either refreshes the texture or, at the end of the movie,
 * stops and fires finished.
 */
#include "ui/KaVideo.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaPath.h"

namespace {

// Never destroyed, so a video with static storage can still leave it while the program exits.
KaArray<KaVideo*>& videoList()
{
    static KaArray<KaVideo*>* list = new KaArray<KaVideo*>;
    return *list;
}

} // namespace

KaVideo::KaVideo()
{
    videoList().append(this);
}

KaVideo::~KaVideo()
{
    videoList().remove(this);
    m_playback.close();
}

const KaArray<KaVideo*>& KaVideo::videos()
{
    return videoList();
}

bool KaVideo::Open(const KaString& path)
{
    // Everything from the previous movie goes first, so a failed open leaves an empty path and no
    // texture.
    m_playback.close();
    m_path = KaString();
    m_sprite.unload();

    const KaPath requested(path);
    KaString file = requested.directory();
    file += KaCore::instance()->language();
    file += "/";
    file += requested.fileName();
    if (!KaFile::Exists(file))
        file = path;
    if (!m_playback.open(file, "[KaVideo::Open]", "[KaVideo::ReadHeaders]", 5))
        return false;
    m_path = path;
    m_sprite.setTexture(m_playback.picture());
    return true;
}

void KaVideo::play()
{
    m_playback.play();
}

void KaVideo::pause()
{
    m_playback.pause();
}

void KaVideo::stop()
{
    m_playback.rewind();
    stopped.call();
}

void KaVideo::update()
{
    const KaTheoraPlayback::Outcome outcome = m_playback.advance(false);
    if (outcome == KaTheoraPlayback::NewFrame) {
        showPicture();
    } else if (outcome == KaTheoraPlayback::Ended) {
        stop();
        finished.call();
    }
}

void KaVideo::showFirstFrame()
{
    if (m_playback.decodeFirstFrame() == KaTheoraPlayback::NewFrame)
        showPicture();
}

void KaVideo::showPicture()
{
    const KaImage& picture = m_playback.picture();
    const KaIntrusivePtr<Ka3DTexture>& texture = m_sprite.currentTexture();
    // The texture is updated in place only when its picture size equals the frame's; a change of
    // size reloads the sprite.
    if (texture && texture->pictureWidth() == uint32_t(picture.width())
        && texture->pictureHeight() == uint32_t(picture.height())) {
        texture->update(picture);
    } else {
        m_sprite.unload();
        m_sprite.setTexture(picture);
    }
}

void KaVideo::updateAll()
{
    // Counted afresh at every step: a handler may create or destroy videos.
    KaArray<KaVideo*>& list = videoList();
    for (unsigned i = 0; i < list.count(); ++i)
        list[i]->update();
}
