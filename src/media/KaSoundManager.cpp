/*
 * Keeps the OpenAL device and context for the whole program and three lists of what is sounding:
 * effects it created and deletes, effects only watched for their end, and musics. playSound adds
 * to the first list; update, called once a frame, takes out what has stopped and fires the
 * signals; the destructor stops and frees things in the order the context needs.
 */
#include "media/KaSoundManager.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "media/KaMusic.h"
#include "media/KaSFX.h"

KaSoundManager::KaSoundManager()
{
    create();
}

KaSoundManager::~KaSoundManager()
{
    // A music still streaming stops first: its thread ends, and its source and buffers go
    // while the context that made them exists.
    for (KaList<KaMusic*>::iterator it = m_musics.begin(); it != m_musics.end(); it++)
        (*it)->stop();
    // The sources and buffers of the one-shot effects go before the context that made them.
    for (KaList<KaSFX*>::iterator it = m_effects.begin(); it != m_effects.end(); it++)
        delete *it;
    m_effects.clear();
    m_registeredEffects.clear();
    m_musics.clear();
    // The context stops being current before it is destroyed, and the device closes only after its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    if (m_context)
        alcDestroyContext(m_context);
    if (m_device)
        alcCloseDevice(m_device);
    m_context = nullptr;
    m_device = nullptr;
}

void KaSoundManager::create()
{
    m_created = true;
    // Null asks for the default device; a missing device or context leaves the pointers null,
    // which hasDevice reports.
    m_device = alcOpenDevice(nullptr);
    if (m_device) {
        m_context = alcCreateContext(m_device, nullptr);
        if (m_context)
            alcMakeContextCurrent(m_context);
    }
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        logMessage("[KaSoundManager::create()] error : %d\n", error);
}

void KaSoundManager::playSound(const KaString& path)
{
    KaSFX* effect = new KaSFX;
    effect->load(KaPath(path));
    effect->play();
    // The effect is listed whatever load and play returned, so a failed one, not playing, is
    // deleted at the next update.
    m_effects.pushBack(effect);
}

void KaSoundManager::stopSound(const KaString& path)
{
    // The name is built from the path the same way playSound passes it to load, so the names
    // compare equal.
    const KaPath name(path);
    for (KaList<KaSFX*>::iterator it = m_effects.begin(); it != m_effects.end(); it++) {
        if ((*it)->name() == name)
            (*it)->stop();
    }
}

void KaSoundManager::update()
{
    // Each ended entry leaves its list before its signal fires, so a listener may
    // play, stop or delete sounds (this one included) while the walk goes on.
    for (KaList<KaSFX*>::iterator it = m_effects.begin(); it != m_effects.end(); it++) {
        KaSFX* effect = *it;
        if (effect->isPlaying())
            continue;
        m_effects.erase(it);
        const KaString name(effect->name());
        delete effect;
        soundFinished.call(name);
    }
    for (KaList<KaSFX*>::iterator it = m_registeredEffects.begin(); it != m_registeredEffects.end(); it++) {
        KaSFX* effect = *it;
        if (effect->isPlaying())
            continue;
        m_registeredEffects.erase(it);
        // The file name is cleared before finished fires; the effect itself is not deleted, since
        // this list does not own it.
        effect->clearFileName();
        effect->finished.call();
    }
    for (KaList<KaMusic*>::iterator it = m_musics.begin(); it != m_musics.end(); it++) {
        KaMusic* music = *it;
        // A repeating music stays listed even when it reads as not playing, so finished fires only
        // for one that has ended for good.
        if (music->isPlaying() || music->repeat())
            continue;
        m_musics.erase(it);
        music->finished.call();
    }
}

void KaSoundManager::addMusic(KaMusic* music)
{
    if (!hasMusic(music))
        m_musics.pushBack(music);
}

void KaSoundManager::removeMusic(KaMusic* music)
{
    m_musics.remove(music);
}

bool KaSoundManager::hasMusic(KaMusic* music)
{
    for (KaList<KaMusic*>::iterator it = m_musics.begin(); it != m_musics.end(); it++) {
        if (*it == music)
            return true;
    }
    return false;
}

KaPath KaSoundManager::soundFile(const KaString& path)
{
    // An empty path from the localized lookup means nothing was found there.
    const KaPath found = KaResourceManager::localizedPath(path);
    if (found.size() != 0)
        return found;
    const KaPath requested(path);
    return KaPath(requested.directory() + "en/" + requested.fileName());
}

ALenum KaSoundManager::formatFor(int channels, int bitsPerSample)
{
    if (bitsPerSample == 8) {
        if (channels == 1)
            return AL_FORMAT_MONO8;
        if (channels == 2)
            return AL_FORMAT_STEREO8;
        return 0;
    }
    if (bitsPerSample != 16)
        return 0;
    switch (channels) {
    case 1:
        return AL_FORMAT_MONO16;
    case 2:
        return AL_FORMAT_STEREO16;
    case 4:
        // The quad and 5.1 formats are looked up by name at run time instead of taken from header
        // constants.
        return alGetEnumValue("AL_FORMAT_QUAD16");
    case 6:
        return alGetEnumValue("AL_FORMAT_51CHN16");
    default:
        return 0;
    }
}
