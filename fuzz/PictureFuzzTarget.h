#pragma once

#include "FuzzInput.h"
#include "media/KaImage.h"

#include <cstddef>
#include <cstdint>

// Reads every pixel byte the picture claims, so that a buffer shorter than its format and size
// shows up under the sanitizers.
inline void touchPixels(const KaImage& picture)
{
    const unsigned char* pixels = picture.data();
    unsigned sum = 0;
    for (unsigned i = 0; pixels && i < picture.dataSize(); ++i)
        sum += pixels[i];
    volatile unsigned sink = sum;
    (void)sink;
}

// Decodes one input as a picture file with the codec the extension names, the way the picture
// loader reads a picture stored in a stream, then touches its pixels.
inline int fuzzPictureReader(const uint8_t* data, size_t size, const char* extension)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaString stream = fuzzInputStream(data, size);
    KaImage picture;
    picture.load(stream, KaString(extension));
    touchPixels(picture);
    return 0;
}
