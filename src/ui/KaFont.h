#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaResource.h"
#include "media/KaImage.h"
#include "media/KaPalette.h"

#include <cstdint>
#include <memory>
#include <vector>

class KaStream;

// Bitmap font of a ".font" file: one 8-bit picture per character byte, whose non-zero bytes
// are mask values, sharing one palette. Used to measure and print the tag markup into
// paletted pictures. A character at or above the glyph count has no glyph: it measures 0
// and draws nothing.
class KaFont : public KaResource
{
public:
    KaFont();
    ~KaFont() override;

    // Reads the file at `path`. False, with a log line, when it cannot be opened or is damaged;
    // the font then holds no glyphs.
    bool load(const KaString& path) override;
    // Reads a ".font" image from the stream's position (raw byte order). False, with a log
    // line naming `name`, when the data is cut short or damaged; the font then holds no glyphs.
    bool read(KaStream& stream, const KaString& name);

    unsigned glyphCount() const { return unsigned(m_glyphs.size()); }
    int height() const { return m_height; }
    int secondHeaderByte() const { return m_secondHeaderByte; }
    int characterSpacing() const { return m_characterSpacing; }
    void setCharacterSpacing(int spacing) { m_characterSpacing = spacing; }
    int lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(int spacing) { m_lineSpacing = spacing; }
    KaPalette* palette() const { return m_palette.get(); }

    // The picture of a character, or null when the font has none for it.
    const KaImage* glyph(unsigned char character) const;
    // Width of a character's picture, low 8 bits; 0 without a glyph.
    unsigned char glyphWidth(unsigned char character) const;
    // Writes the glyph into an 8-bit target with its lower-left corner at (x, y): mask value v
    // becomes colour + v - 1, and 0 becomes background unless the target keeps zero
    // transparent. At most the font height's rows and the glyph width's columns are written,
    // never more than the glyph picture holds; parts outside the target are clipped.
    void drawGlyph(KaImage& target, unsigned char character, int x, int y, unsigned char colour,
                   unsigned char background) const;

private:
    void clear();

    std::vector<std::unique_ptr<KaImage>> m_glyphs;
    int m_height = 0;
    int m_secondHeaderByte = 0;
    KaIntrusivePtr<KaPalette> m_palette;
    int m_characterSpacing = 1;
    int m_lineSpacing = 0;
};
