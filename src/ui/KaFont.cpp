/*
 * Loads a bitmap font of palette-indexed glyph pictures and draws single glyphs into an image.
 * load opens a file and hands it to read, which fills the glyph list and the shared palette.
 * glyph, glyphWidth and drawGlyph then look glyphs up by character code.
 */
#include "ui/KaFont.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaStream.h"

#include <algorithm>

KaFont::KaFont() = default;

KaFont::~KaFont() = default;

void KaFont::clear()
{
    m_glyphs.clear();
    m_palette = nullptr;
    m_height = 0;
    m_secondHeaderByte = 0;
    m_characterSpacing = 1;
    m_lineSpacing = 0;
}

bool KaFont::load(const KaString& path)
{
    clear();
    KaFile file;
    if (!file.Open_2(path, KaFile::ModeRead)) {
        logMessage("Echec de l'ouverture du fichier : %s\n", logValue(path).c_str());
        return false;
    }
    const bool read = this->read(file, path);
    // The name is set whether or not reading succeeded.
    setName(path);
    return read;
}

bool KaFont::read(KaStream& stream, const KaString& name)
{
    clear();
    unsigned char header[4];
    if (stream.read(header, 4) != 4) {
        logMessage("[KaFont::load] %s is shorter than a font header.\n", logValue(name).c_str());
        return false;
    }
    // The glyph count is little-endian in the first two bytes: bytes 0x2C 0x01 give 44 + 256 =
    // 300.
    const unsigned count = unsigned(header[0]) | (unsigned(header[1]) << 8);
    m_height = header[2];
    m_secondHeaderByte = header[3];
    KaIntrusivePtr<KaPalette> palette(new KaPalette);
    // A palette that reads nothing ends the load with no glyphs and no palette.
    if (palette->deserialize(stream) == 0) {
        logMessage("[KaFont::load] %s: damaged palette.\n", logValue(name).c_str());
        return false;
    }
    // Pictures are read one at a time, so a count the data does not hold allocates nothing.
    m_glyphs.reserve(std::min(count, 256u));
    for (unsigned i = 0; i < count; ++i) {
        std::unique_ptr<KaImage> picture(new KaImage);
        if (picture->deserialize(stream) == 0) {
            logMessage("[KaFont::load] %s: glyph %u of %u is damaged.\n", logValue(name).c_str(), i, count);
            m_glyphs.clear();
            return false;
        }
        // All glyphs share the one palette; the font keeps it only once every glyph has been read.
        picture->setPalette(palette);
        m_glyphs.push_back(std::move(picture));
    }
    m_palette = palette;
    return true;
}

const KaImage* KaFont::glyph(unsigned char character) const
{
    // Codes at or beyond the glyph count have no glyph.
    return character < m_glyphs.size() ? m_glyphs[character].get() : nullptr;
}

unsigned char KaFont::glyphWidth(unsigned char character) const
{
    const KaImage* picture = glyph(character);
    // Only the low byte of the width counts: a 300-pixel glyph measures 44.
    return picture ? static_cast<unsigned char>(picture->width() & 0xFF) : 0;
}

void KaFont::drawGlyph(KaImage& target, unsigned char character, int x, int y, unsigned char colour,
                       unsigned char background) const
{
    const KaImage* picture = glyph(character);
    // Only one-byte-per-pixel pictures are drawn; other formats draw nothing.
    if (!picture || !picture->data() || KaImage::coarseBytesPerPixel(picture->format()) != 1)
        return;
    const int columns = glyphWidth(character);
    // Rows stop at the font height even when the picture is taller.
    const int rows = std::min(m_height, picture->height());
    // Row by row: the picture's own width is the stride even when the measured width wrapped.
    for (int row = 0; row < rows; ++row)
        target.blitMask(x, y + row, picture->data() + size_t(row) * size_t(picture->width()), columns, 1,
                        background, colour);
}
