#pragma once
// Shared body of the sound decoder fuzz targets: the input becomes a file with
// the decoder's extension, which is opened, measured, streamed buffer by buffer
// and then decoded whole.
#include "../FuzzInput.h"
#include "media/KaISound.h"

#include <cstdint>

inline void fuzzSoundDecoder(KaISound& decoder, const uint8_t* data, size_t size, const char* extension)
{
    const FuzzInputFile file(data, size, extension);
    const KaString name = file.path();
    decoder.setBufferLength(20);
    if (decoder.open(name)) {
        unsigned char* bytes = nullptr;
        uint32_t count = 0;
        volatile unsigned char sink = 0;
        volatile int64_t frames = decoder.frameCount();
        (void)frames;
        for (int i = 0; i < 64 && decoder.readBuffer(bytes, count); ++i)
            sink = sink ^ bytes[count - 1];
        if (decoder.open(name)) {
            bytes = decoder.readAll(count);
            if (count != 0)
                sink = sink ^ bytes[count - 1];
        }
        decoder.close();
    }
}
