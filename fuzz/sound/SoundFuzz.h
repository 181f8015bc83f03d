#pragma once
// Shared body of the sound decoder fuzz targets: the input becomes a file with
// the decoder's extension, which is opened, streamed buffer by buffer and then
// decoded whole.
#include "foundation/KaString.h"
#include "media/KaISound.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void fuzzSoundDecoder(KaISound& decoder, const uint8_t* data, size_t size, const char* extension)
{
    static const std::string path = [extension] {
        const char* base = std::getenv("TMPDIR");
        return std::string(base && *base ? base : "/tmp") + "/ka-fuzz-" + std::to_string(getpid()) + "." + extension;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    const KaString name(path.c_str());
    decoder.setBufferLength(20);
    if (decoder.open(name)) {
        unsigned char* bytes = nullptr;
        uint32_t count = 0;
        volatile unsigned char sink = 0;
        for (int i = 0; i < 64 && decoder.readBuffer(bytes, count); ++i)
            sink = sink ^ bytes[count - 1];
        if (decoder.open(name)) {
            bytes = decoder.readAll(count);
            if (count != 0)
                sink = sink ^ bytes[count - 1];
        }
        decoder.close();
    }
    std::remove(path.c_str());
}
