/*
 * Decodes RIFF/WAVE PCM files: open checks the extension, then readHeader walks the chunks, checks
 * the "fmt " chunk and stops on the first sample byte of "data", recording where that chunk's
 * bytes end. readBuffer and readAll then read through readSamples into one growing buffer, which
 * the returned pointer refers to until the next read or close. close resets every field to its
 * defaults, so frameBytes stays nonzero even when no file is open.
 */
#include "media/KaWav.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"

#include <cstring>

namespace {

const char* const kCorrupted = "File is corrupted or truncated.";

// The highest sample rate a file may declare.
const uint32_t kMaxSampleRate = 384000;

// Channel layouts the sound output plays (mono, stereo, quad, 5.1) and sample sizes in bytes
// that a decoded sound may have (8 and 16 bits play; 24 bits are read).
bool isHandledLayout(uint16_t channels, uint16_t bitsPerSample)
{
    const bool channelsHandled = channels == 1 || channels == 2 || channels == 4 || channels == 6;
    const bool bitsHandled = bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24;
    return channelsHandled && bitsHandled;
}

} // namespace

KaWav::~KaWav()
{
    close();
}

bool KaWav::open(const KaString& path)
{
    close();
    // The extension is lowered first, so "WAV" passes as well.
    if (KaPath(path).extension().lower() != "wav")
        return false;
    if (!openFile(m_file, path, "[KaWav::open(const KaString& filename)]"))
        return false;
    if (const char* error = readHeader()) {
        logMessage("[KaWav::open(const KaString& filename)] file name : %s error : %s\n",
                   logValue(path).c_str(), error);
        close();
        return false;
    }
    m_bufferBytes = bufferBytes(frameBytes(), m_sampleRate, m_bufferLength);
    return true;
}

bool KaWav::readU16(uint16_t& value)
{
    unsigned char b[2];
    if (m_file.read(b, 2) != 2)
        return false;
    // Little-endian: bytes 0x44 then 0xAC give 0xAC44, that is 44100.
    value = uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool KaWav::readU32(uint32_t& value)
{
    unsigned char b[4];
    if (m_file.read(b, 4) != 4)
        return false;
    value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}

const char* KaWav::readHeader()
{
    const uint32_t fileSize = m_file.GetFileSize();
    if (m_file.read(m_riffHeader, 12) != 12 || std::memcmp(m_riffHeader, "RIFF", 4) != 0)
        return "Only RIFF type reconized.";
    if (std::memcmp(m_riffHeader + 8, "WAVE", 4) != 0)
        return "Only WAVE format reconized.";

    bool formatKnown = false;
    for (;;) {
        char id[4];
        uint32_t size = 0;
        if (m_file.read(id, 4) != 4 || !readU32(size))
            return kCorrupted;
        const uint32_t start = m_file.tell();
        // Bytes from the chunk's body to the end of the file; 0 if the position is already beyond
        // it.
        const uint32_t left = start <= fileSize ? fileSize - start : 0;

        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || size > left)
                return kCorrupted;
            if (!readU16(m_audioFormat))
                return kCorrupted;
            if (m_audioFormat != 1)
                return "Only PCM format reconized.";
            if (!readU16(m_channels) || !readU32(m_sampleRate) || !readU32(m_byteRate) || !readU16(m_blockAlign)
                || !readU16(m_bitsPerSample))
                return kCorrupted;
            // A format without whole-byte samples, channels or rate has no frames to play.
            if (m_channels == 0 || m_channels > 255 || m_bitsPerSample < 8 || m_bitsPerSample > 64
                || m_sampleRate == 0)
                return kCorrupted;
            if (m_sampleRate > kMaxSampleRate)
                return "Sample rate above 384000 Hz.";
            if (!isHandledLayout(m_channels, m_bitsPerSample))
                return "Only 1, 2, 4 or 6 channels of 8, 16 or 24 bits are handled.";
            m_fmtSize = size;
            formatKnown = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!formatKnown)
                return kCorrupted;
            m_dataSize = size;
            m_dataStart = start;
            // A chunk claiming more than the file holds ends at the end of the file. Example: a
            // size of 1000 with 600 bytes left gives an end of fileSize.
            m_dataEnd = size < left ? start + size : fileSize;
            return nullptr;
        } else if (size > left) {
            return kCorrupted;
        }
        // Chunks are padded to an even size; the pad byte may be missing at the very end.
        uint64_t next = uint64_t(start) + size + (size & 1);
        if (next > fileSize)
            next = fileSize;
        if (!m_file.seek(uint32_t(next)))
            return kCorrupted;
    }
}

uint32_t KaWav::readSamples(uint32_t limit)
{
    const uint32_t position = m_file.tell();
    const uint32_t left = position < m_dataEnd ? m_dataEnd - position : 0;
    uint32_t wanted = limit < left ? limit : left;
    const uint32_t frame = frameBytes();
    // Example: stereo 16-bit frames are 4 bytes, so a limit of 4098 becomes 4096.
    wanted -= wanted % frame;
    // The buffer only grows here; it shrinks back only in close.
    if (m_buffer.size() < wanted)
        m_buffer.resize(wanted);
    if (wanted == 0)
        return 0;
    uint32_t got = m_file.read(m_buffer.data(), wanted);
    // A short read is cut to whole frames too.
    return got - got % frame;
}

bool KaWav::readBuffer(unsigned char*& data, uint32_t& count)
{
    data = nullptr;
    count = 0;
    if (!m_file.IsOpen())
        return false;
    // m_bufferBytes was derived at open from the frame size, the rate and the buffer length then
    // set.
    count = readSamples(m_bufferBytes);
    data = m_buffer.data();
    return count != 0;
}

unsigned char* KaWav::readAll(uint32_t& count)
{
    count = 0;
    if (!m_file.IsOpen())
        return nullptr;
    count = readSamples(0xFFFFFFFFu);
    return count != 0 ? m_buffer.data() : nullptr;
}

int64_t KaWav::frameCount()
{
    if (!m_file.IsOpen())
        return -1;
    // Counts whole frames. Example: 1000 data bytes of stereo 24-bit (6-byte frames) give 166.
    return m_dataEnd > m_dataStart ? int64_t((m_dataEnd - m_dataStart) / frameBytes()) : 0;
}

void KaWav::close()
{
    m_file.Close();
    std::vector<unsigned char>().swap(m_buffer);
    std::memset(m_riffHeader, 0, sizeof m_riffHeader);
    m_fmtSize = 0;
    m_audioFormat = 1;
    m_channels = 2;
    m_sampleRate = 44100;
    m_byteRate = 0;
    m_blockAlign = 0;
    m_bitsPerSample = 16;
    m_dataSize = 0;
    m_dataStart = 0;
    m_dataEnd = 0;
    m_bufferBytes = 0;
}
