#pragma once
#include "media/KaISound.h"

class KaCountedOgg;

// Ogg Vorbis decoder (through vorbisfile, reading the file with the engine's
// KaFile). Delivers 16-bit signed little-endian samples; six-channel streams come
// out in OpenAL's 5.1 order (left, right, centre, LFE, back left, back right).
class KaOgg : public KaISound {
public:
    KaOgg();
    ~KaOgg() override;
    KaOgg(const KaOgg&) = delete;
    KaOgg& operator=(const KaOgg&) = delete;

    bool open(const KaString& path) override;
    void close() override;
    uint8_t channels() override;
    int32_t sampleRate() override;
    int32_t bitsPerSample() override;
    void setBufferLength(int32_t milliseconds) override;
    int32_t bufferLength() override;
    bool readBuffer(unsigned char*& data, uint32_t& count) override;
    unsigned char* readAll(uint32_t& count) override;
    int64_t frameCount() override;

private:
    KaCountedOgg* m_impl;
};
