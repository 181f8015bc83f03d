#include "media/KaISound.h"

uint32_t KaISound::bufferBytes(uint32_t frameBytes, uint32_t sampleRate, int32_t lengthMs)
{
    if (frameBytes == 0)
        return 0;
    const uint64_t divisor = uint64_t(1000 / clampBufferLength(lengthMs));
    uint64_t bytes = uint64_t(frameBytes) * sampleRate / divisor;
    if (bytes > kMaxBufferBytes)
        bytes = kMaxBufferBytes;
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
