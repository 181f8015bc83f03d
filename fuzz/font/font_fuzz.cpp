// Fuzz target of the bitmap font reader (".font"): reads the font, then measures and draws
// every character byte into a small paletted picture.
#include "../FuzzInput.h"
#include "media/KaImage.h"
#include "ui/KaFont.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaString stream = fuzzInputStream(data, size);
    KaFont font;
    font.read(stream, KaString("fuzz.font"));
    KaImage target;
    create(0, target, 40, 20, KaIntrusivePtr<KaPalette>());
    std::memset(target.data(), 0, 40 * 20);
    unsigned sum = 0;
    for (int ch = 0; ch < 256; ++ch) {
        sum += font.glyphWidth(static_cast<unsigned char>(ch));
        font.drawGlyph(target, static_cast<unsigned char>(ch), ch % 50 - 10, ch % 30 - 10, 3, 1);
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
