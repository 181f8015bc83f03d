#pragma once

#include "media/Ka3DObject.h"
#include "media/KaMusic.h"
#include "ui/KaButton.h"
#include "ui/KaVideo.h"

class KaString;

// A flat widget that shows a Theora movie with a separate audio track: a click on the picture
// starts both, the next click pauses both at the point reached. The end of the movie rewinds
// it (the video's own behaviour). An exit button of the screen, when one is given, is kept
// just behind the player; the player does not own it.
class KaVideoPlayer : public Ka3DObject {
public:
    KaVideoPlayer();
    ~KaVideoPlayer() override;

    // Opens the movie, sizes the clickable area to it, enables the clicks and shows the
    // movie's first frame, paused with its play time not started. A movie that cannot be
    // opened is logged by the video and leaves nothing to show or click.
    void loadVideo(const KaString& path);
    // The audio track; it repeats as the music is set to.
    void loadAudio(const KaString& path);
    // Keeps the button's x and y and puts it one unit behind the player.
    void setExitButton(KaI3DObject* button);
    KaI3DObject* exitButton() const { return m_exitButton; }

    // The picture and the clickable area go to the position; the exit button only follows
    // the depth.
    void setPosition(const KaVector3f32& position) override;
    // The picture scales about its corner, and so does the clickable area.
    void setScale(const KaVector3f32& scale) override;

    KaVideo video;
    KaMusic music;
    KaButton button;

private:
    // Plays a paused movie and its track, or pauses a playing one.
    bool togglePlay();
    void placeExitButton();

    KaI3DObject* m_exitButton = nullptr;
};
