#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaResource.h"
#include "media/Ka3DTexture.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class KaImage;
class KaStream;

// Metrics of one texture-font glyph, in pixels: the eleven floats of a glyph record.
struct KaFontGlyph {
    float width = 0.0f;
    float height = 0.0f;
    float bearingX = 0.0f; // left edge relative to the pen
    float bearingY = 0.0f; // top edge relative to the base line
    float advance = 0.0f;
    float reserved[3] = {0.0f, 0.0f, 0.0f};
    float atlasX = 0.0f;
    float atlasY = 0.0f; // counted from the atlas's bottom row
    float unused = 0.0f;
};

// Kerning offset of a character pair.
struct KaFontKerning {
    float dx = 0.0f;
    float dy = 0.0f;
    float dz = 0.0f;
};

// Texture font of a ".tef" file: glyph metrics, an optional kerning table and one atlas
// picture uploaded as a texture (white glyphs whose alpha is their coverage, so that a
// GL_MODULATE draw shows them in the vertex colour). A character at or above the glyph
// count has no glyph: all its metrics are 0.
class KaFont2 : public KaResource
{
public:
    KaFont2();
    ~KaFont2() override;

    // Loads from the language sub-folder beside the path, else the path, else the "en"
    // sub-folder, and uploads the atlas (which needs a current GL context). The texture is
    // named after the requested path with ".3dtex" and registered with the resource manager.
    bool load(const KaString& path) override;
    // The font of path as the resource manager shares it. A font found nowhere (at the path, in
    // the language sub-folder beside it or in "en") is null and logged once per path for the
    // run, since every text set in it shows nothing.
    static KaIntrusivePtr<KaFont2> shared(const KaString& path);
    // Reads a ".tef" image from the stream's position into the font and decodes its atlas
    // into `atlas`, uploading nothing. Counts are bounded by the bytes the stream holds: a
    // cut-short file leaves what lies beyond its end at 0 and is logged under `name`.
    void read(KaStream& stream, unsigned streamSize, KaImage& atlas, const KaString& name);

    unsigned glyphCount() const { return unsigned(m_glyphs.size()); }
    KaFontGlyph glyph(unsigned char character) const;
    // The stored offset of exactly this pair, else (0, 0, 0).
    KaFontKerning kerning(uint32_t previous, uint32_t current) const;
    bool hasKerning() const { return m_kerningFlag; }
    unsigned kerningPairCount() const { return unsigned(m_kerning.size()); }
    uint32_t glyphCode(unsigned char character) const
    {
        return character < m_codes.size() ? m_codes[character] : 0;
    }

    int32_t headerValue1() const { return m_headerValue1; }
    int32_t headerValue2() const { return m_headerValue2; }
    float headerFloat() const { return m_headerFloat; }
    float baseLineOffset() const { return m_baseLineOffset; }
    float lineHeight() const { return m_lineHeight; }
    Ka3DTexture* texture() const { return m_texture.get(); }
    const KaIntrusivePtr<Ka3DTexture>& textureRef() const { return m_texture; }

    // The path a ".tef" is read from: <folder><language>/<file>, else the path, else
    // <folder>en/<file>; empty when none exists.
    static KaPath resolvePath(const KaString& path);

private:
    void clear();

    KaIntrusivePtr<Ka3DTexture> m_texture;
    std::vector<KaFontGlyph> m_glyphs;
    std::vector<uint32_t> m_codes;
    int32_t m_headerValue1 = 0;
    int32_t m_headerValue2 = 0;
    float m_headerFloat = 0.0f;
    float m_baseLineOffset = 0.0f;
    float m_lineHeight = 0.0f;
    bool m_kerningFlag = false;
    std::map<std::pair<uint32_t, uint32_t>, KaFontKerning> m_kerning;
};
