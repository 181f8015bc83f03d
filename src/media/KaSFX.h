#pragma once
#include "foundation/KaResource.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "media/KaSound.h"

#include <AL/al.h>

// A short sound decoded whole into one OpenAL buffer and played on its own
// source. Its resource name is the path it was loaded from.
class KaSFX : public KaResource {
public:
    KaSFX();
    ~KaSFX() override;

    // Loads the file at the path, or the same file in the language sub-folder,
    // or in "en". False when no decoder could open it (the effect stays silent).
    bool load(const KaString& path) override;

    // Starts the sound from its beginning; false (logged) when OpenAL refuses.
    bool play();
    void stop();
    // True while the source plays; paused or stopped counts as not playing.
    bool isPlaying();

    const KaString& fileName() const { return m_fileName; }
    void clearFileName() { m_fileName = ""; }

    // Fired by the sound manager when this effect, registered with it, has ended.
    KaSignal0Param finished;

private:
    KaString m_fileName;
    KaSound m_decoder;
    ALuint m_buffer = 0;
    ALuint m_source = 0;
};
