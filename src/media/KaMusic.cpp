/*
 * Streams a sound file through an OpenAL source on a thread of its own, or counts the file's
 * length as silent playing time when no source can be had. play opens the decoder, picks the
 * sample format, creates four buffers and one source, lists the music with the sound manager and
 * starts the thread. run then unqueues played buffers, refills them through refill and restarts a
 * source that ran dry, once per pass. m_mutex is held by run for each whole pass except the wait
 * between passes, so main-thread calls see consistent flags and OpenAL objects. stop must end the
 * thread before releaseSource and the decoder close, and play, load and the destructor all go
 * through it.
 */
#include "media/KaMusic.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "media/KaSoundManager.h"

namespace {

// The wait between two streaming passes of run, so played buffers are unqueued and refilled at
// most this late.
const unsigned kPassMilliseconds = 50;

} // namespace

KaMusic::KaMusic()
{
    // Makes sure the sound manager exists before any music plays, since play and playSilently list
    // the music with it.
    KaSingleton<KaSoundManager>::instance();
}

KaMusic::~KaMusic()
{
    // Ends and joins the streaming thread and frees the OpenAL objects before the object goes
    // away.
    stop();
    // A music that outlives the sound manager must not bring it back.
    if (KaSoundManager* manager = KaSingleton<KaSoundManager>::existingInstance())
        manager->removeMusic(this);
}

bool KaMusic::isPlaying()
{
    KaMutexLocker lock(m_mutex);
    // A silent music ends by itself once the timers' clock reaches m_silentEnd. A repeating one
    // stays silent until stop clears the flag.
    if (m_silent && !m_repeat && KaTimer::now() >= m_silentEnd)
        m_silent = false;
    return m_playing || m_silent;
}

ALint KaMusic::sourceState()
{
    KaMutexLocker lock(m_mutex);
    // AL_STOPPED also stands for no source, so a silent music and one never played look alike to
    // callers.
    ALint state = AL_STOPPED;
    if (m_source != 0)
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

bool KaMusic::repeat()
{
    KaMutexLocker lock(m_mutex);
    return m_repeat;
}

void KaMusic::setRepeat(bool repeat)
{
    KaMutexLocker lock(m_mutex);
    m_repeat = repeat;
}

void KaMusic::volume(float value)
{
    KaMutexLocker lock(m_mutex);
    // Kept so that play can apply it to a source it creates later, through volume(m_volume).
    m_volume = value;
    if (m_source != 0)
        alSourcef(m_source, AL_GAIN, value);
}

void KaMusic::pause()
{
    KaMutexLocker lock(m_mutex);
    if (m_source == 0)
        return;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Only a playing or a paused source toggles. A stopped or initial source is left alone, and so
    // is a silent music, which has no source.
    if (state == AL_PLAYING)
        alSourcePause(m_source);
    else if (state == AL_PAUSED)
        alSourcePlay(m_source);
}

bool KaMusic::load(const KaString& path)
{
    // Loading the path already requested keeps the music as it is. An empty requested path never
    // matches, so the first load always goes through.
    if (m_requestedPath.size() != 0 && path == m_requestedPath)
        return true;
    stop();
    setName(path);
    m_requestedPath = KaPath(path);
    // The file actually streamed may differ from the requested path; play opens this one.
    m_streamingPath = KaSoundManager::soundFile(path);
    return true;
}

bool KaMusic::play()
{
    // A silent music counts as playing here too, so it is not restarted.
    if (isPlaying())
        return true;
    // The previous thread (if any) has finished its last pass: release what it
    // used, so that replaying never piles up OpenAL sources.
    join();
    releaseSource();
    m_decoder.close();

    {
        KaMutexLocker lock(m_mutex);
        m_silent = false;
    }
    if (!m_decoder.open(m_streamingPath))
        return false;
    // A format of 0 means OpenAL cannot take this channel count and sample size.
    m_format = KaSoundManager::formatFor(m_decoder.channels(), m_decoder.bitsPerSample());
    if (m_format == 0) {
        logMessage("[KaMusic::play()] file name : %s error : unsupported format (%d channels, %d bits)\n",
                   logValue(m_streamingPath).c_str(), int(m_decoder.channels()), int(m_decoder.bitsPerSample()));
        m_decoder.close();
        return false;
    }

    KaSoundManager* manager = KaSingleton<KaSoundManager>::instance();
    if (manager->hasDevice()) {
        // Clears any earlier error so that the check below reports only these two generations.
        alGetError();
        alGenBuffers(4, m_buffers);
        alGenSources(1, &m_source);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            logMessage("[KaMusic::play()] file name : %s error : %d\n", logValue(m_streamingPath).c_str(), error);
            // Deletes whatever was generated and leaves m_source at 0, so the music falls back to
            // playing silently below.
            releaseSource();
        }
    }
    // The ring of buffers starts at buffer 0 with none queued; refill picks and counts buffers
    // from these two.
    m_nextBuffer = 0;
    m_queued = 0;
    if (m_source == 0) {
        // Nothing can sound: the music keeps its time all the same.
        const uint64_t length = m_decoder.lengthMicroseconds();
        m_decoder.close();
        playSilently(length);
        return true;
    }
    manager->addMusic(this);
    volume(m_volume);
    {
        KaMutexLocker lock(m_mutex);
        // Set before start so that isPlaying is true as soon as play returns; run clears it when
        // the thread ends.
        m_playing = true;
        m_stopRequested = false;
    }
    // The source has nothing queued yet: the first pass of run queues buffers and starts it.
    start();
    return true;
}

bool KaMusic::playOrStandIn(uint64_t standInMicroseconds)
{
    if (play())
        return true;
    // The music still takes standInMicroseconds of time, so whoever waits for its end is not
    // released at once.
    playSilently(standInMicroseconds);
    return false;
}

void KaMusic::playSilently(uint64_t microseconds)
{
    {
        KaMutexLocker lock(m_mutex);
        m_silent = true;
        // Example: microseconds = 2,500,000 with now at 1,000,000 gives m_silentEnd = 3,500,000,
        // and isPlaying stays true until the clock reaches it.
        m_silentEnd = KaTimer::now() + microseconds;
    }
    KaSingleton<KaSoundManager>::instance()->addMusic(this);
}

void KaMusic::stop()
{
    {
        KaMutexLocker lock(m_mutex);
        // run checks this at the top and bottom of each pass; only play clears it again.
        m_stopRequested = true;
        m_silent = false;
    }
    // The streaming thread's pause between passes ends at once.
    requestStop();
    // join must come before releaseSource, because the thread uses the source until it exits.
    join();
    releaseSource();
    m_decoder.close();
}

void KaMusic::releaseSource()
{
    if (m_source != 0) {
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
        m_source = 0;
    }
    // Each entry is zeroed even when nothing was made, so a second release deletes nothing twice.
    for (ALuint& buffer : m_buffers) {
        if (buffer != 0)
            alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
}

// Called by run with m_mutex held. Example: after run unqueues three of four buffers, m_queued is
// 1, and the loop fills three buffers starting at m_nextBuffer before m_queued reaches 4.
void KaMusic::refill()
{
    while (m_queued != 4 && m_decoder.isOpen()) {
        unsigned char* data = nullptr;
        uint32_t count = 0;
        // End of stream, a read error and a format change all show as false. Closing the decoder
        // makes isOpen end this loop and later refills.
        if (!m_decoder.readBuffer(data, count)) {
            m_decoder.close();
            if (!m_repeat)
                break;
            // A file that yields nothing even from its start ends the music instead
            // of being reopened for ever.
            if (!m_decoder.open(m_streamingPath) || !m_decoder.readBuffer(data, count)) {
                m_decoder.close();
                break;
            }
        }
        // The decoder reuses its buffer on the next read, so the samples are copied into the
        // OpenAL buffer first.
        alBufferData(m_buffers[m_nextBuffer], m_format, data, ALsizei(count), m_decoder.sampleRate());
        alSourceQueueBuffers(m_source, 1, &m_buffers[m_nextBuffer]);
        ++m_queued;
        m_nextBuffer = (m_nextBuffer + 1) % 4;
    }
}

void KaMusic::run()
{
    // The mutex is held for the whole pass and let go only around the wait, so main-thread calls
    // wait at most one pass.
    m_mutex.Lock();
    for (;;) {
        if (m_stopRequested)
            break;
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        // An empty streaming path ends the thread, except while the player holds the source
        // paused.
        if (state != AL_PAUSED && m_streamingPath.size() == 0)
            break;

        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        // Never unqueue more than this music counts as queued, so m_queued cannot go negative and
        // done cannot overflow.
        if (processed > m_queued)
            processed = m_queued;
        if (processed > 0) {
            ALuint done[4];
            alSourceUnqueueBuffers(m_source, processed, done);
            m_queued -= processed;
        }

        refill();

        state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        // A source the player paused stays paused; one that ran dry (or never
        // started) is started again while something is queued.
        if (state != AL_PLAYING && state != AL_PAUSED) {
            // The source stopped with nothing left to queue, so the stream is over and the thread
            // ends.
            if (m_queued < 1)
                break;
            alSourcePlay(m_source);
        }
        if (m_stopRequested)
            break;
        m_mutex.Unlock();
        // The wait runs without the mutex, so stop, volume and pause can get in.
        pauseUnlessStopped(kPassMilliseconds);
        m_mutex.Lock();
    }
    // Cleared under the mutex as the thread ends, so isPlaying turns false only after the last
    // pass.
    m_playing = false;
    m_mutex.Unlock();
}
