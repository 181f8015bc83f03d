// Fuzz target of the texture font reader (".tef"): reads the metrics, kerning table and atlas
// picture without uploading it, then looks up every glyph and a few kerning pairs.
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "ui/KaFont2.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (16u << 20))
        return 0;
    KaString stream(reinterpret_cast<const char*>(data), unsigned(size));
    stream.setTextMode(false);
    KaFont2 font;
    KaImage atlas;
    font.read(stream, unsigned(size), atlas, KaString("fuzz.tef"));
    float sum = 0.0f;
    for (int ch = 0; ch < 256; ++ch) {
        const KaFontGlyph glyph = font.glyph(static_cast<unsigned char>(ch));
        sum += glyph.width + glyph.advance + glyph.atlasY + font.kerning(uint32_t(ch), 'A').dx;
    }
    const unsigned char* pixels = atlas.data();
    for (unsigned i = 0; pixels && i < atlas.dataSize(); ++i)
        sum += pixels[i];
    volatile float sink = sum;
    (void)sink;
    return 0;
}
