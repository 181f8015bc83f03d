#pragma once

#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "media/KaImage.h"
#include "media/KaTheoraStream.h"

#include <cstdint>

// A Theora movie played in real time into a picture of its own: the play time (paused time
// excluded) and the frame rate say how many frames are due, and each advance decodes up to
// them and converts only the newest. Rewinding starts over from a fresh decoder, so the first
// frame comes back and no stale frame follows. Shared by the video and the video layout, which
// show the picture in their own ways. Main thread only.
class KaTheoraPlayback {
public:
    enum Outcome { Nothing, NewFrame, Ended };

    // Opens the movie (messages start with the prefixes given) and makes the picture black, of
    // the movie's size, in format 5 (RGB) or 6 (RGBA), named uniquely after path so that its
    // texture is never shared with another picture's. Paused at time 0.
    bool open(const KaString& path, const char* openPrefix, const char* headersPrefix, int format);
    void close();
    void play();
    void pause();
    // Pauses, goes back to the first frame and sets the play time to 0.
    void rewind();
    // Decodes the frames due: trunc(t x rate) of them, or one more when inclusive is set (the
    // frame numbered trunc(t x rate) then shows). NewFrame when the picture holds a newer
    // frame, Ended when the movie has run out. Nothing unless open and playing.
    Outcome advance(bool inclusive, float alphaThreshold = 0.0f);
    // Decodes the first frame into the picture without playing: neither the play time nor
    // the playing state change, and the frame counts as decoded when play starts. NewFrame
    // when the picture now holds it; Nothing when the movie is closed or not at its start,
    // Ended when it has no frame at all.
    Outcome decodeFirstFrame(float alphaThreshold = 0.0f);

    bool isOpen() const { return m_stream.isOpen(); }
    bool isPlaying() const { return m_playing; }
    uint32_t width() const { return m_stream.width(); }
    uint32_t height() const { return m_stream.height(); }
    double frameRate() const { return m_stream.frameRate(); }
    uint32_t framesDecoded() const { return m_stream.framesDecoded(); }
    KaImage& picture() { return m_picture; }
    const KaImage& picture() const { return m_picture; }
    KaTimer& timer() { return m_timer; }

private:
    // What a decoding step gives: the newest frame converted into the picture when the step
    // decoded one.
    Outcome convertStep(const KaTheoraStream::Step& step, float alphaThreshold);

    bool m_playing = false;
    // Nothing was decoded or read since the open or the last rewind.
    bool m_atStart = true;
    KaTimer m_timer;
    KaImage m_picture;
    KaTheoraStream m_stream;
};
