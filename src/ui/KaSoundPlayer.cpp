/*
 * Ties a music track to a play button and a stop button placed on the widget. Clicks and the
 * music's end are wired to play() and stop(), which swap which button is shown. loadXML reads the
 * file, the position and the buttons. setPosition and setScale keep both buttons on the player.
 */
#include "ui/KaSoundPlayer.h"

#include "foundation/KaPath.h"
#include "foundation/KaString.h"

#include <tinyxml.h>


KaSoundPlayer::KaSoundPlayer()
{
    // The music's end uses the same handler as the stop button, so both reset the buttons the same
    // way.
    playButton.button.onClick.add(this, &KaSoundPlayer::playClicked);
    stopButton.button.onClick.add(this, &KaSoundPlayer::stopClicked);
    music.finished.add(this, &KaSoundPlayer::stopClicked);
}

KaSoundPlayer::~KaSoundPlayer()
{
    // Every connection made in the constructor is removed here, so the signals keep no handler on
    // a destroyed player.
    music.finished.remove(this, &KaSoundPlayer::stopClicked);
    stopButton.button.onClick.remove(this, &KaSoundPlayer::stopClicked);
    playButton.button.onClick.remove(this, &KaSoundPlayer::playClicked);
}

void KaSoundPlayer::load(const KaString& path)
{
    music.setRepeat(false);
    music.load(KaPath(path));
}

void KaSoundPlayer::play()
{
    music.play();
    playButton.setVisible(false);
    stopButton.setVisible(true);
}

void KaSoundPlayer::stop()
{
    music.stop();
    playButton.setVisible(true);
    stopButton.setVisible(false);
}

bool KaSoundPlayer::playClicked()
{
    play();
    return false;
}

bool KaSoundPlayer::stopClicked()
{
    stop();
    return false;
}

void KaSoundPlayer::loadXML(const TiXmlElement& element)
{
    if (const char* file = element.Attribute("audio_file"))
        load(file);
    // Each coordinate present goes through setPosition at once, so the buttons follow; absent
    // coordinates keep the current position.
    KaVector3f32 at = position();
    float* const coordinates[] = {&at.x, &at.y, &at.z};
    const char* const names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        double value = 0.0;
        if (element.Attribute(names[i], &value)) {
            *coordinates[i] = float(value);
            setPosition(at);
        }
    }
    if (const TiXmlElement* child = element.FirstChildElement("PlayButton")) {
        // After loading, the button is put at the player's position, which may have come from this
        // element's x, y and z.
        playButton.loadXML(*child, KaString());
        playButton.setPosition(position());
    }
    if (const TiXmlElement* child = element.FirstChildElement("StopButton")) {
        stopButton.loadXML(*child, KaString());
        // Only the stop widget's inner button is disabled; its pictures stay as loadXML left them.
        stopButton.button.setEnable(false);
        stopButton.setPosition(position());
    }
}

void KaSoundPlayer::setPosition(const KaVector3f32& at)
{
    // The base moves the widget itself; both buttons then take the same position.
    Ka3DObject::setPosition(at);
    playButton.setPosition(at);
    stopButton.setPosition(at);
}

void KaSoundPlayer::setScale(const KaVector3f32& value)
{
    Ka3DObject::setScale(value);
    playButton.setScale(value);
    stopButton.setScale(value);
}
