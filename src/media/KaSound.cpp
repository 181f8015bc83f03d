/*
 * Picks a decoder for a file by trying Ogg Vorbis, then WAVE, keeping the first whose open
 * succeeds, and reports lengths from it.
 */
#include "media/KaSound.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "media/KaOgg.h"
#include "media/KaWav.h"

bool KaSoundHolder::openDecoder(const KaString& path, const char* caller)
{
    if (!KaFile::Exists(path)) {
        logMessage("[%s] File %s does not exist.\n", caller, logValue(path).c_str());
        return false;
    }
    m_decoder.reset(new KaOgg);
    if (m_decoder->open(path))
        return true;
    m_decoder.reset(new KaWav);
    if (m_decoder->open(path))
        return true;
    m_decoder.reset();
    logMessage("[%s] can't open file : %s. File type may not be supported.\n", caller, logValue(path).c_str());
    return false;
}

uint64_t KaSoundHolder::lengthMicroseconds() const
{
    const int64_t frames = frameCount();
    if (frames <= 0 || sampleRate() <= 0)
        return 0;
    // Frames times a million over the rate: 441000 frames at 44100 Hz give 10000000 microseconds.
    return uint64_t(frames) * 1000000u / uint64_t(m_decoder->sampleRate());
}

bool KaSound::open(const KaString& path)
{
    m_decoder.reset();
    // Checked here as well, so a missing file returns before openDecoder can log it.
    if (!KaFile::Exists(path))
        return false;
    return openDecoder(path, "KaSound::open(const KaString& filename)");
}

unsigned char* KaSound::readAll(uint32_t& count)
{
    count = 0;
    return m_decoder ? m_decoder->readAll(count) : nullptr;
}
