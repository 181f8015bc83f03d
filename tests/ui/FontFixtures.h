#pragma once

#include "media/KaImage.h"

#include <cstdint>
#include <cstring>
#include <string>

// Byte images of ".font" files and blank pictures for the text tests.
namespace test {

inline void appendUnsigned(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

inline void appendFloat(std::string& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendUnsigned(bytes, bits);
}

// A picture record as KaImage writes it: flags, format 0, width, height, pixels.
inline std::string pictureRecord(int width, int height, const std::string& pixels)
{
    std::string bytes(2, '\0');
    appendUnsigned(bytes, 0);
    appendUnsigned(bytes, uint32_t(width));
    appendUnsigned(bytes, uint32_t(height));
    return bytes + pixels;
}

// A ".font" image: header, an empty palette, then the given picture records.
inline std::string bitmapFont(unsigned count, int height, const std::string& records)
{
    std::string bytes;
    bytes += char(count & 0xFF);
    bytes += char(count >> 8);
    bytes += char(height);
    bytes += '\0';
    appendUnsigned(bytes, 0);
    return bytes + records;
}

// A ".font" of 256 glyphs `height` rows high, every pixel of them mask value `ink`: the
// space is `space` wide, 'W' is `width` + 2 wide and every other character `width`.
inline std::string blockFont(int height, int width, int space, char ink = '\x01')
{
    std::string records;
    for (int c = 0; c < 256; ++c) {
        const int w = c == ' ' ? space : c == 'W' ? width + 2 : width;
        records += pictureRecord(w, height, std::string(size_t(w * height), ink));
    }
    return bitmapFont(256, height, records);
}

// A zeroed 8-bit picture whose zero bytes stay transparent under mask writes.
inline void blankPicture(KaImage& picture, int width, int height)
{
    create(0, picture, width, height, KaIntrusivePtr<KaPalette>());
    std::memset(picture.data(), 0, size_t(width) * size_t(height));
    picture.setTransparentZero(true);
}

inline int inkCount(const KaImage& picture)
{
    int ink = 0;
    for (int i = 0; i < picture.width() * picture.height(); ++i)
        ink += picture.data()[i] != 0;
    return ink;
}

} // namespace test
