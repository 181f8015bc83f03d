#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "media/KaTheoraPlayback.h"
#include "ui/KaSpriteLayout.h"

// A sprite layout that plays a Theora movie with a decoder of its own, in real time: at play
// time t it shows frame trunc(t x rate), decoding every frame it missed and converting only
// the newest. Its picture can be RGBA, dark pixels becoming transparent. Video layouts are
// driven by updateAll() once a frame, never by the animation list; stop and the end of the
// movie rewind to the first frame with a fresh decoder. Main thread only.
class KaVideoLayout : public KaSpriteLayout {
public:
    KaVideoLayout();
    ~KaVideoLayout() override;

    // Opens the Theora movie at path; a failure is logged and leaves the layout closed.
    bool open(const KaString& path);
    // A video layout takes no still picture: always false.
    bool loadFromImage(const KaImage& image) override;
    // Starts or resumes play and shows the frame due at once.
    void play() override;
    // Rewinds to the first frame, sets the play time back to 0 and fires videoStopped.
    void stop() override;

    // Plays every open video layout, in construction order; once per application frame.
    static void updateAll();
    // Every live video layout, in construction order.
    static const KaArray<KaVideoLayout*>& videoLayouts();

    KaString videoPath() const { return m_videoPath; }
    bool isOpened() const { return m_playback.isOpen(); }
    bool isPlaying() const { return m_playback.isPlaying(); }
    uint32_t framesDecoded() const { return m_playback.framesDecoded(); }
    double frameRate() const { return m_playback.frameRate(); }
    const KaImage& picture() const { return m_playback.picture(); }
    KaTimer& timer() { return m_playback.timer(); }

    // Plays again from the start after the end.
    bool loop = false;
    // The picture is RGBA: pixels whose R, G and B are all below transparencyThreshold x 255
    // become transparent. Taken at the next open.
    bool transparency = false;
    float transparencyThreshold = 0.0f;

    // Fired at the end of the movie, after videoStopped.
    KaSignal0Param videoFinished;
    // Fired by stop(), also at the end of the movie.
    KaSignal0Param videoStopped;

private:
    // Decodes up to the frame due and shows it; at the end of the movie: stop, videoFinished,
    // then play again when looping. Nothing unless open and playing.
    void step();

    KaString m_videoPath;
    KaTheoraPlayback m_playback;
};
