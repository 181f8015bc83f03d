#pragma once
#include "foundation/KaList.h"
#include "foundation/KaPath.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"

#include <AL/al.h>
#include <AL/alc.h>

class KaMusic;
class KaSFX;

// Owner of the OpenAL device and context, and of what is sounding: one-shot
// effects it plays and deletes itself, effects whose end is to be signalled,
// and the musics that were started. Its update, first in every frame, drops
// what has finished and fires the matching signals on the main thread.
// Without a sound device everything stays silent and still ends. The single
// instance comes from KaSingleton<KaSoundManager>::instance; the program deletes it
// last, once every other sound is gone: deleting it stops the musics still listed,
// releases the one-shot effects, then the context, then the device.
class KaSoundManager {
public:
    KaSoundManager();
    virtual ~KaSoundManager();
    KaSoundManager(const KaSoundManager&) = delete;
    KaSoundManager& operator=(const KaSoundManager&) = delete;

    // Opens the default device and makes a context current on it; a failure is
    // logged once and leaves the manager silent.
    void create();

    // Plays the file once and forgets it when it has ended; a file that cannot
    // be opened is silent and dropped at the next update.
    void playSound(const KaString& path);

    // Stops every one-shot effect played from the path; they are dropped at the
    // next update.
    void stopSound(const KaString& path);

    // Once a frame: drops finished one-shot effects (firing soundFinished with
    // their names), signals ended registered effects, and fires finished for
    // every music that has ended without repeating.
    void update();

    // True when a device and context exist, so sources can really play.
    bool hasDevice() const { return m_context != nullptr; }

    // Effects whose finished signal the update fires when they end (not owned).
    KaList<KaSFX*>& registeredEffects() { return m_registeredEffects; }

    // Music registration, kept by KaMusic itself; a music is listed at most once.
    void addMusic(KaMusic* music);
    void removeMusic(KaMusic* music);
    bool hasMusic(KaMusic* music);

    // The file a sound loads for the requested path: the path itself, else the
    // same file in the language sub-folder beside it, else the one in "en"
    // (taken untested, so that its failure is reported like a missing file).
    static KaPath soundFile(const KaString& path);

    // The OpenAL format for samples of this shape, or 0 when OpenAL has none:
    // mono and stereo in 8 or 16 bits, quad and 5.1 in 16 bits.
    static ALenum formatFor(int channels, int bitsPerSample);

    // Fired by update with the name of each one-shot effect that has ended.
    KaSignal1Param<KaString> soundFinished;

private:
    bool m_created = false;
    KaList<KaSFX*> m_effects;
    KaList<KaSFX*> m_registeredEffects;
    KaList<KaMusic*> m_musics;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};
