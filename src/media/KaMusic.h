#pragma once
#include "foundation/KaMutex.h"
#include "foundation/KaPath.h"
#include "foundation/KaResource.h"
#include "foundation/KaSignal.h"
#include "foundation/KaThread.h"
#include "media/KaSoundStreamed.h"

#include <AL/al.h>

// A long sound (music or spoken line) streamed by a thread of its own through
// four queued OpenAL buffers. It repeats by default, has a volume and can be
// paused; when it ends without repeating, the sound manager fires finished on
// the main thread. Where nothing can sound (no device, no free source) a music
// plays silently instead: it counts as playing for as long as its file lasts,
// by the timers' clock (KaTimer::now), so whoever waits for its end waits as
// long as a listener would. The mutex guards every flag, the decoder and the
// OpenAL objects against the streaming thread.
class KaMusic : public KaResource, public KaThread {
public:
    KaMusic();
    ~KaMusic() override;

    // Takes the path (or the same file in the language sub-folder, else in "en")
    // as the file to stream; stops the music first unless the path is the one
    // already loaded. Always true: the music stays even when no file exists.
    bool load(const KaString& path) override;

    // Opens the file and starts streaming it from its beginning. True at once
    // when already playing (a paused music stays paused). False when the file
    // cannot be opened or its sample format cannot be played. Without a sound
    // device the music plays silently for the file's length (a repeating one
    // until stopped) and then ends as a heard one does.
    bool play();

    // As play, but a file that cannot be played is stood in for: the music
    // plays silently for standInMicroseconds, then ends (firing finished unless
    // it repeats), and false is returned so that the caller can say why.
    bool playOrStandIn(uint64_t standInMicroseconds);

    // Stops streaming, waits for the thread and releases the OpenAL objects.
    void stop();

    // Pauses a playing music, resumes a paused one; the pause holds until then.
    // A silent music is not paused: its time runs on.
    void pause();

    // Streaming, or playing silently.
    bool isPlaying();
    // The OpenAL state of the source (AL_PLAYING, AL_PAUSED...); AL_STOPPED when
    // there is no source (a silent music included).
    ALint sourceState();
    bool repeat();
    void setRepeat(bool repeat);

    // Sets the gain (1.0 is full volume), at once when a source exists.
    void volume(float value);

    // The path passed to the last load, and the file actually streamed.
    const KaPath& path() const { return m_requestedPath; }
    const KaPath& streamingPath() const { return m_streamingPath; }

    // Fired by the sound manager once the music has ended without repeating.
    KaSignal0Param finished;

protected:
    // The streaming thread: one pass every 50 ms until stopped (a stop ends the wait between
    // passes at once) or run out.
    void run() override;

private:
    // Deletes the source and its buffers, when there are any.
    void releaseSource();
    // Plays silently for the given time from now, listed with the sound manager.
    void playSilently(uint64_t microseconds);
    // Queues buffers until four are queued or the stream ran out; a repeating
    // music starts its file again within the same pass.
    void refill();

    KaPath m_requestedPath;
    KaPath m_streamingPath;
    bool m_repeat = true;
    KaSoundStreamed m_decoder;
    KaMutex m_mutex;
    ALuint m_buffers[4] = {0, 0, 0, 0};
    ALuint m_source = 0;
    ALenum m_format = 0;
    bool m_stopRequested = false;
    int m_nextBuffer = 0;
    int32_t m_queued = 0;
    bool m_playing = false;
    // Playing silently until the timers' clock reaches m_silentEnd.
    bool m_silent = false;
    uint64_t m_silentEnd = 0;
    float m_volume = 1.0f;
};
