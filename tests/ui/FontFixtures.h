#pragma once

#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "ui/KaFont2.h"

#include <cstdint>
#include <cstring>
#include <string>

// Byte images of ".font" files, a synthetic texture font and blank pictures for the text tests.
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

// A texture font without atlas: every glyph 6 wide, 8 high, top at the base line + 8,
// advancing 7; the space advances 3 and draws nothing. Line height 10, base-line offset 2.
inline KaIntrusivePtr<KaFont2> blockFont2(float kerningAV = 0.0f)
{
    std::string bytes = "TEF1";
    appendUnsigned(bytes, 256);
    appendUnsigned(bytes, 0);
    appendUnsigned(bytes, 0);
    appendFloat(bytes, 0.0f);
    appendFloat(bytes, 2.0f);
    appendFloat(bytes, 10.0f);
    bytes += char(1);
    appendUnsigned(bytes, 1);
    appendUnsigned(bytes, 'A');
    appendUnsigned(bytes, 'V');
    appendFloat(bytes, kerningAV);
    appendFloat(bytes, 0.0f);
    for (int c = 0; c < 256; ++c) {
        const bool space = c == ' ';
        const float values[10] = {space ? 0.0f : 6.0f, space ? 0.0f : 8.0f, 0.0f, space ? 0.0f : 8.0f,
                                  space ? 3.0f : 7.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        for (float value : values)
            appendFloat(bytes, value);
        appendUnsigned(bytes, uint32_t(c));
    }
    KaIntrusivePtr<KaFont2> font(new KaFont2);
    KaString stream(bytes.data(), unsigned(bytes.size()));
    stream.setTextMode(false);
    KaImage atlas;
    font->read(stream, unsigned(bytes.size()), atlas, KaString("block.tef"));
    return font;
}

inline int inkCount(const KaImage& picture)
{
    int ink = 0;
    for (int i = 0; i < picture.width() * picture.height(); ++i)
        ink += picture.data()[i] != 0;
    return ink;
}

} // namespace test
