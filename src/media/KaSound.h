#pragma once
#include "media/KaISound.h"

#include <memory>

class KaString;

// Owner of the decoder chosen for one sound file: Ogg Vorbis is tried first,
// then RIFF/WAVE. Empty (no decoder) until a file opens.
class KaSoundHolder {
public:
    void close() { m_decoder.reset(); }
    bool isOpen() const { return m_decoder != nullptr; }

    uint8_t channels() const { return m_decoder ? m_decoder->channels() : 0; }
    int32_t sampleRate() const { return m_decoder ? m_decoder->sampleRate() : 0; }
    int32_t bitsPerSample() const { return m_decoder ? m_decoder->bitsPerSample() : 0; }
    // Sample frames of the whole file, -1 when nothing is open or the file does not tell.
    int64_t frameCount() const { return m_decoder ? m_decoder->frameCount() : -1; }
    // How long the whole file plays, in microseconds; 0 when nothing is open or the file does
    // not tell.
    uint64_t lengthMicroseconds() const;

protected:
    // Opens the path with the first decoder that accepts it; when none does,
    // logs "[<caller>] can't open file : <path>. File type may not be supported.", and
    // a missing file "[<caller>] File <path> does not exist."
    bool openDecoder(const KaString& path, const char* caller);

    std::unique_ptr<KaISound> m_decoder;
};

// The holder of a sound decoded whole (an effect).
class KaSound : public KaSoundHolder {
public:
    // A missing file fails silently; a file no decoder accepts is logged.
    bool open(const KaString& path);
    unsigned char* readAll(uint32_t& count);
};
