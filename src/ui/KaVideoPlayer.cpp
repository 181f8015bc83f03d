#include "ui/KaVideoPlayer.h"

#include "foundation/KaPath.h"

KaVideoPlayer::KaVideoPlayer()
{
    // Connected once here, so that loading another movie never doubles the toggle.
    button.onClick.add(this, &KaVideoPlayer::togglePlay);
}

KaVideoPlayer::~KaVideoPlayer()
{
    button.onClick.remove(this, &KaVideoPlayer::togglePlay);
}

void KaVideoPlayer::loadVideo(const KaString& path)
{
    video.Open(KaPath(path));
    button.setSize(KaVector3f32(float(video.width()), float(video.height()), 0.0f));
    button.setActive(true);
    button.setEnable(true);
    video.showFirstFrame();
}

void KaVideoPlayer::loadAudio(const KaString& path)
{
    music.load(KaPath(path));
}

void KaVideoPlayer::setExitButton(KaI3DObject* exit)
{
    m_exitButton = exit;
    placeExitButton();
}

void KaVideoPlayer::placeExitButton()
{
    if (!m_exitButton)
        return;
    const KaVector3f32 at = m_exitButton->position();
    m_exitButton->setPosition(KaVector3f32(at.x, at.y, position().z - 1.0f));
}

void KaVideoPlayer::setPosition(const KaVector3f32& at)
{
    Ka3DObject::setPosition(at);
    video.sprite().setPosition(at);
    button.setPosition(at);
    placeExitButton();
}

void KaVideoPlayer::setScale(const KaVector3f32& value)
{
    Ka3DObject::setScale(value);
    const KaVector3f32 corner(0.0f, 0.0f, 0.0f);
    video.sprite().setScaleCenter(corner);
    video.sprite().setScale(value);
    // The clickable area scales about the same corner, so that it stays over the picture.
    button.setScaleCenter(corner);
    button.setScale(value);
}

bool KaVideoPlayer::togglePlay()
{
    if (video.isPlaying()) {
        video.pause();
        music.pause();
    } else {
        video.play();
        // A paused track resumes where it was; play would leave it paused.
        if (music.sourceState() == AL_PAUSED)
            music.pause();
        else
            music.play();
    }
    return false;
}
