#include "media/KaPixelRows.h"

#include <cstring>

void insertAlphaRow(const uint8_t* alpha, uint8_t* rgba, size_t count)
{
    size_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const size_t kBlock = 16;
    for (; x + kBlock <= count; x += kBlock) {
        uint32_t pixels[kBlock];
        std::memcpy(pixels, rgba + 4 * x, sizeof pixels);
        for (size_t k = 0; k < kBlock; ++k)
            pixels[k] = (pixels[k] & 0x00FFFFFFu) | (uint32_t(alpha[x + k]) << 24);
        std::memcpy(rgba + 4 * x, pixels, sizeof pixels);
    }
#endif
    for (; x < count; ++x)
        rgba[4 * x + 3] = alpha[x];
}
