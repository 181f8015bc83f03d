// Fuzz target of the texture font reader (".tef"): reads the metrics, kerning table and atlas
// picture without uploading it, then looks up every glyph and a few kerning pairs.
#include "../PictureFuzzTarget.h"
#include "media/KaImage.h"
#include "ui/KaFont2.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaString stream = fuzzInputStream(data, size);
    KaFont2 font;
    KaImage atlas;
    font.read(stream, unsigned(size), atlas, KaString("fuzz.tef"));
    float sum = 0.0f;
    for (int ch = 0; ch < 256; ++ch) {
        const KaFontGlyph glyph = font.glyph(static_cast<unsigned char>(ch));
        sum += glyph.width + glyph.advance + glyph.atlasY + font.kerning(uint32_t(ch), 'A').dx;
    }
    touchPixels(atlas);
    volatile float sink = sum;
    (void)sink;
    return 0;
}
