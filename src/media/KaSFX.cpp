/*
 * Plays one decoded sound through an OpenAL buffer and source that the object holds from
 * construction to destruction. load fills the buffer with the whole file and leaves the source
 * detached; play attaches the buffer again before starting.
 */
#include "media/KaSFX.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"

KaSFX::KaSFX()
{
    // The manager is reached first so that the device and context its constructor opens are there
    // when the buffer and source are made.
    KaSingleton<KaSoundManager>::instance();
    alGenBuffers(1, &m_buffer);
    alGenSources(1, &m_source);
}

KaSFX::~KaSFX()
{
    // The source goes before the buffer, because OpenAL does not delete a buffer a source still
    // uses.
    alSourceStop(m_source);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(1, &m_buffer);
}

bool KaSFX::load(const KaString& path)
{
    alSourceStop(m_source);
    // A buffer still attached to the source cannot take new samples.
    alSourcei(m_source, AL_BUFFER, 0);
    const KaPath candidate = KaSoundManager::soundFile(path);
    // The resource name is the requested path, not the file found, so stopSound matches the name
    // the caller gave.
    setName(path);
    m_fileName = path;
    if (!m_decoder.open(candidate))
        return false;

    const ALenum format = KaSoundManager::formatFor(m_decoder.channels(), m_decoder.bitsPerSample());
    if (format == 0) {
        logMessage("[KaSFX::load(const KaString& path)] file name : %s error : %s\n", logValue(path).c_str(),
                   "Unsupported sample format.");
        m_decoder.close();
        return false;
    }
    uint32_t count = 0;
    unsigned char* samples = m_decoder.readAll(count);
    if (count != 0)
        alBufferData(m_buffer, format, samples, ALsizei(count), m_decoder.sampleRate());
    else
        logMessage("[KaSFX::load(const KaString& path)] file name : %s error : %s\n",
                   logValue(path).c_str(), "Decoding failed.");
    m_decoder.close();
    return true;
}

bool KaSFX::play()
{
    // Without a device the manager has already said so once; the effect is silent.
    if (!KaSingleton<KaSoundManager>::instance()->hasDevice())
        return false;
    // load detached the buffer, so it is attached here on every play.
    alSourcei(m_source, AL_BUFFER, ALint(m_buffer));
    alSourcePlay(m_source);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        logMessage("[KaSFX::play()] file name : %s error : %d\n", logValue(m_fileName).c_str(), error);
        return false;
    }
    return true;
}

void KaSFX::stop()
{
    alSourceStop(m_source);
}

bool KaSFX::isPlaying()
{
    // Starts as stopped so a failed query counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
