#pragma once
#include "media/KaISound.h"
#include "foundation/KaFile.h"

#include <vector>

// RIFF/WAVE PCM decoder. Reads only the "data" chunk, never past its end nor
// past the end of the file, and always delivers whole sample frames.
class KaWav : public KaISound {
public:
    KaWav() = default;
    ~KaWav() override;
    KaWav(const KaWav&) = delete;
    KaWav& operator=(const KaWav&) = delete;

    bool open(const KaString& path) override;
    void close() override;
    uint8_t channels() override { return uint8_t(m_channels); }
    int32_t sampleRate() override { return int32_t(m_sampleRate); }
    int32_t bitsPerSample() override { return m_bitsPerSample; }
    void setBufferLength(int32_t milliseconds) override { m_bufferLength = clampBufferLength(milliseconds); }
    int32_t bufferLength() override { return m_bufferLength; }
    bool readBuffer(unsigned char*& data, uint32_t& count) override;
    unsigned char* readAll(uint32_t& count) override;
    int64_t frameCount() override;

private:
    // Reads the RIFF header and walks the chunks up to "data"; returns the error
    // text, or null when the file stands on the first sample byte.
    const char* readHeader();
    bool readU16(uint16_t& value);
    bool readU32(uint32_t& value);
    uint32_t frameBytes() const { return uint32_t(m_channels) * (m_bitsPerSample / 8); }
    // Reads at most limit bytes of samples into m_buffer, cut down to whole frames.
    uint32_t readSamples(uint32_t limit);

    KaFile m_file;
    int32_t m_bufferLength = kDefaultBufferLength;
    unsigned char m_riffHeader[12] = {};
    uint32_t m_fmtSize = 0;
    uint16_t m_audioFormat = 1;
    uint16_t m_channels = 2;
    uint32_t m_sampleRate = 44100;
    uint32_t m_byteRate = 0;
    uint16_t m_blockAlign = 0;
    uint16_t m_bitsPerSample = 16;
    uint32_t m_dataSize = 0;
    // Offset of the first sample byte.
    uint32_t m_dataStart = 0;
    // Offset just past the last sample byte: the end of the "data" chunk, or the
    // end of the file when the chunk claims more than the file holds.
    uint32_t m_dataEnd = 0;
    std::vector<unsigned char> m_buffer;
    uint32_t m_bufferBytes = 0;
};
