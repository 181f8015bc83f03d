#pragma once

#include "media/Ka3DObject.h"
#include "media/KaMusic.h"
#include "ui/KaSpriteButton.h"

class KaString;
class TiXmlElement;

// A flat widget that plays one audio file once: a click on its play button starts the music
// and shows the stop button in its place; a click on the stop button, or the music's own end,
// stops it and shows the play button again. Which button shows before the first play is left
// to whoever sets the player up.
class KaSoundPlayer : public Ka3DObject {
public:
    KaSoundPlayer();
    ~KaSoundPlayer() override;

    // The file to play, without repeat.
    void load(const KaString& path);
    // Starts the music and shows the stop button instead of the play button.
    void play();
    // Stops the music and shows the play button instead of the stop button.
    void stop();
    // Reads "audio_file", the "x", "y", "z" of the position and the "PlayButton" and
    // "StopButton" children (the stop button starts without input).
    void loadXML(const TiXmlElement& element);

    // Both buttons go to the player's position and scale.
    void setPosition(const KaVector3f32& position) override;
    void setScale(const KaVector3f32& scale) override;

    KaMusic music;
    KaSpriteButton playButton;
    KaSpriteButton stopButton;

private:
    bool playClicked();
    bool stopClicked();
};
