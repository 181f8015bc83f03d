#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaObject.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "media/KaTheoraPlayback.h"
#include "ui/KaSprite.h"

#include <cstdint>

// An Ogg Theora movie played in real time into a picture shown by its own sprite. Play time
// turns into a number of frames due; once a frame, updateAll() decodes every video up to its
// due count and refreshes the sprite with the newest frame only, so a late frame of the
// application catches up without converting the frames it skipped. At play time t the frame
// numbered trunc(t x rate) - 1 shows. Stopping, and the end of the movie, rewind to the first
// frame with a fresh decoder. Main thread only.
class KaVideo : public KaObject {
public:
    KaVideo();
    ~KaVideo() override;
    KaVideo(const KaVideo&) = delete;
    KaVideo& operator=(const KaVideo&) = delete;

    // Opens the movie at <directory><language>/<file name> when that file exists, else at
    // path (there is no "en" fallback), and shows a black picture of the movie's size. A
    // failure is logged and leaves the video closed.
    bool Open(const KaString& path);
    // Starts or resumes the play time.
    void play();
    // Holds the play time and the frame shown.
    void pause();
    // Rewinds to the first frame, sets the play time back to 0 and fires stopped.
    void stop();
    // Decodes up to the frames due and shows the newest one; at the end of the movie: stop,
    // then finished. Nothing unless opened and playing.
    void update();

    // Shows the movie's first frame while the video stays as it is (paused or stopped, its
    // play time not started); the frame counts as shown once play begins. Nothing unless
    // opened and at the start of the movie.
    void showFirstFrame();

    // Updates every video in construction order; once per application frame.
    static void updateAll();
    // Every live video, in construction order.
    static const KaArray<KaVideo*>& videos();

    bool isOpened() const { return m_playback.isOpen(); }
    bool isPlaying() const { return m_playback.isPlaying(); }
    const KaString& path() const { return m_path; }
    uint32_t width() const { return m_playback.width(); }
    uint32_t height() const { return m_playback.height(); }
    double frameRate() const { return m_playback.frameRate(); }
    uint32_t framesDecoded() const { return m_playback.framesDecoded(); }
    KaSprite& sprite() { return m_sprite; }
    const KaImage& picture() const { return m_playback.picture(); }
    KaTimer& timer() { return m_playback.timer(); }

    // Fired when the movie has run out, after stopped.
    KaSignal0Param finished;
    // Fired by stop(), also at the end of the movie.
    KaSignal0Param stopped;

private:
    // The newest frame onto the sprite's texture.
    void showPicture();

    KaString m_path;
    KaSprite m_sprite;
    KaTheoraPlayback m_playback;
};
