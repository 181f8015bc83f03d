// Fuzz target of the picture record (KaImage::deserialize), which bitmap fonts are made of.
#include "../FuzzInput.h"
#include "media/KaImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaString stream = fuzzInputStream(data, size);
    KaImage picture;
    picture.deserialize(stream);
    picture.fill(1, 2, 3, 4);
    picture.fillBytes(5);
    const unsigned char mask[4] = {1, 0, 2, 3};
    picture.blitMask(-1, -1, mask, 2, 2, 9, 10);
    unsigned char block[64] = {};
    picture.setPixels(1, 1, block, 4, 4);
    picture.getPixels(0, 0, block, 4, 4);
    return 0;
}
