/*
 * Shared helpers for the sound decoders: buffer sizing, clamping of the buffer length, and opening
 * a file with a logged reason on failure.
 */
#include "media/KaISound.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"

uint32_t KaISound::bufferBytes(uint32_t frameBytes, uint32_t sampleRate, int32_t lengthMs)
{
    if (frameBytes == 0)
        return 0;
    // 1000 / length uses integer division: 250 ms gives 4, so 4-byte frames at 44100 Hz make 44100
    // bytes, and 300 ms gives 3.
    const uint64_t divisor = uint64_t(1000 / clampBufferLength(lengthMs));
    uint64_t bytes = uint64_t(frameBytes) * sampleRate / divisor;
    if (bytes > kMaxBufferBytes)
        bytes = kMaxBufferBytes;
    // The size is rounded down to whole frames after the cap, then raised back to one frame if it
    // fell below that.
    bytes -= bytes % frameBytes;
    if (bytes < frameBytes)
        bytes = frameBytes;
    return uint32_t(bytes);
}

int32_t KaISound::clampBufferLength(int32_t milliseconds)
{
    if (milliseconds < 1)
        return 1;
    if (milliseconds > 1000)
        return 1000;
    return milliseconds;
}

bool KaISound::openFile(KaFile& file, const KaString& path, const char* caller)
{
    if (file.Open_2(path, KaFile::ModeRead))
        return true;
    if (KaFile::Exists(path))
        logMessage("%s File %s exist but can't be opened.\n", caller, logValue(path).c_str());
    else
        logMessage("%s File %s does not exist.\n", caller, logValue(path).c_str());
    return false;
}
