#include "FontWriter.h"

#include "foundation/KaFile.h"
#include "foundation/KaPath.h"
#include "foundation/KaStream.h"
#include "media/KaImage.h"
#include "media/KaPalette.h"
#include "media/KaPng.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int kCodes = 256;
const int kAtlasWidth = 256;
// The columns the program's bitmap font puts between two letters of a word (KaFont's character
// spacing): a bitmap glyph's cell is its advance less these.
const int kBitmapLetterSpacing = 1;

struct Rendered {
    bool present = false;
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<unsigned char> coverage; // rows top first
    int atlasX = 0;
    int atlasY = 0; // of the bottom row, counted from the atlas's bottom row
};

int ceil26(long value) { return int((value + 63) >> 6); }

// A stream that keeps what is written to it, so the atlas's PNG can be trimmed before it goes
// into the font file.
class BufferStream : public KaStream {
public:
    unsigned write(const void* data, unsigned size) override
    {
        bytes.insert(bytes.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        return size;
    }
    unsigned read(void*, unsigned) override { return 0; }
    bool seek(unsigned) override { return false; }
    unsigned tell() const override { return unsigned(bytes.size()); }
    bool eof() const override { return true; }

    std::vector<unsigned char> bytes;
};

// The PNG without its modification time, so that writing the same font twice gives the same
// bytes. Every other chunk is kept as it is (a chunk's check sum covers only itself).
std::vector<unsigned char> withoutModificationTime(const std::vector<unsigned char>& png)
{
    const size_t kSignature = 8;
    if (png.size() < kSignature)
        return png;
    std::vector<unsigned char> kept(png.begin(), png.begin() + kSignature);
    size_t at = kSignature;
    while (at + 12 <= png.size()) {
        const size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) | (size_t(png[at + 2]) << 8) | png[at + 3];
        const size_t end = at + 12 + length;
        if (end > png.size())
            break;
        if (std::memcmp(&png[at + 4], "tIME", 4) != 0)
            kept.insert(kept.end(), png.begin() + long(at), png.begin() + long(end));
        at = end;
    }
    kept.insert(kept.end(), png.begin() + long(at), png.end());
    return kept;
}

void writeUnsigned(KaFile& file, uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    file.write(bytes, 4);
}

void writeFloat(KaFile& file, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeUnsigned(file, bits);
}

uint32_t powerOfTwo(uint32_t n)
{
    uint32_t size = 8;
    while (size < n)
        size <<= 1;
    return size;
}

// Where a bitmap glyph's ink starts in its cell and how wide the cell is. The hinter sets each
// letter's ink and the blank room either side of it on whole pixels, the same room beside every
// upright stem; the cell keeps that room, less the spacing the program adds after every letter but
// the last of a word. Two letters thus stand as far apart as the hinter sets them, stems facing
// stems always alike, rather than a pixel more, and clearly closer than words.
struct BitmapCell {
    int firstColumn = 0; // the rendering's first column with ink
    int inkWidth = 0;    // from it to its last column with ink
    int inkLeft = 0;     // where that first column goes in the cell
    int width = 0;
};

bool isInk(const Rendered& glyph, int row, int column)
{
    return glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(column)] >= 128;
}

BitmapCell bitmapCell(const Rendered& glyph, int code)
{
    BitmapCell cell;
    // A one-bit rendering may leave edge columns of its box blank.
    int first = glyph.width;
    int last = -1;
    for (int r = 0; r < glyph.rows; ++r)
        for (int c = 0; c < glyph.width; ++c)
            if (isInk(glyph, r, c)) {
                first = std::min(first, c);
                last = std::max(last, c);
            }
    if (last >= first) {
        cell.firstColumn = first;
        cell.inkWidth = last - first + 1;
    }
    // The space stands between words, where the program adds no letter spacing.
    const int spacing = code == ' ' ? 0 : kBitmapLetterSpacing;
    cell.width = std::max(0, glyph.advance - spacing);
    // Ink the hinter starts left of the pen starts at the cell's edge; ink wider than the cell, or
    // reaching into the next letter's room, widens it.
    cell.inkLeft = std::max(0, glyph.left + cell.firstColumn);
    cell.width = std::min(255, std::max(cell.width, cell.inkLeft + cell.inkWidth));
    return cell;
}

bool writeBitmapFont(const std::vector<Rendered>& glyphs, int ascent, int descent, const KaString& path)
{
    const int height = ascent + descent;
    if (height > 255) {
        std::fprintf(stderr, "make-font: a font %d pixels high does not fit a .font height byte\n", height);
        return false;
    }
    KaIntrusivePtr<KaPalette> palette(new KaPalette);
    palette->create(3);
    palette->setColor(0, KaColor(0, 0, 0, 0));
    palette->setColor(1, KaColor(0, 0, 0, 255));
    palette->setColor(2, KaColor(255, 255, 255, 255));

    KaFile file;
    if (!file.Open_2(path, KaFile::ModeWrite))
        return false;
    file.setTextMode(false);
    const unsigned char header[4] = {kCodes & 0xFF, kCodes >> 8, static_cast<unsigned char>(height), 0};
    file.write(header, 4);
    palette->serialize(file);
    for (int code = 0; code < kCodes; ++code) {
        const Rendered& glyph = glyphs[size_t(code)];
        const BitmapCell cell = bitmapCell(glyph, code);
        KaImage picture;
        create(0, picture, cell.width, height, palette);
        if (picture.data())
            std::memset(picture.data(), 0, size_t(cell.width) * size_t(height));
        for (int r = 0; r < glyph.rows; ++r) {
            const int row = descent + glyph.top - 1 - r;
            if (row < 0 || row >= height)
                continue;
            for (int c = cell.firstColumn; c < cell.firstColumn + cell.inkWidth; ++c) {
                const int x = cell.inkLeft + c - cell.firstColumn;
                if (isInk(glyph, r, c))
                    picture.data()[size_t(row) * size_t(cell.width) + size_t(x)] = 1;
            }
        }
        picture.serialize(file);
    }
    file.Close();
    return true;
}

bool writeTextureFont(std::vector<Rendered>& glyphs, FT_Face face, int pixelSize, int ascent, int descent,
                      const KaString& path)
{
    // Shelf packing, one pixel apart, top row first.
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (Rendered& glyph : glyphs) {
        if (glyph.width == 0 || glyph.rows == 0)
            continue;
        if (x + glyph.width + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        glyph.atlasX = x;
        glyph.atlasY = y; // top row from the top for now
        x += glyph.width + 1;
        shelf = std::max(shelf, glyph.rows);
    }
    const uint32_t atlasHeight = powerOfTwo(uint32_t(y + shelf + 1));
    KaImage atlas;
    create(6, atlas, kAtlasWidth, int(atlasHeight), KaIntrusivePtr<KaPalette>());
    std::memset(atlas.data(), 0, size_t(kAtlasWidth) * atlasHeight * 4);
    for (Rendered& glyph : glyphs) {
        if (glyph.width == 0 || glyph.rows == 0) {
            glyph.atlasX = glyph.atlasY = 0;
            continue;
        }
        const int bottom = int(atlasHeight) - glyph.atlasY - glyph.rows;
        for (int r = 0; r < glyph.rows; ++r) {
            unsigned char* row = atlas.data() + (size_t(bottom + glyph.rows - 1 - r) * kAtlasWidth + size_t(glyph.atlasX)) * 4;
            for (int c = 0; c < glyph.width; ++c) {
                row[4 * c] = row[4 * c + 1] = row[4 * c + 2] = 255;
                row[4 * c + 3] = glyph.coverage[size_t(r) * size_t(glyph.width) + size_t(c)];
            }
        }
        glyph.atlasY = bottom;
    }

    std::vector<uint32_t> pairs;
    std::vector<float> offsets;
    if (FT_HAS_KERNING(face)) {
        for (int previous = 32; previous < kCodes; ++previous) {
            for (int current = 32; current < kCodes; ++current) {
                if (!glyphs[size_t(previous)].present || !glyphs[size_t(current)].present)
                    continue;
                FT_Vector delta;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(previous)),
                                   FT_Get_Char_Index(face, FT_ULong(current)), FT_KERNING_DEFAULT, &delta) != 0
                    || delta.x == 0)
                    continue;
                pairs.push_back(uint32_t(previous));
                pairs.push_back(uint32_t(current));
                offsets.push_back(float(delta.x) / 64.0f);
                offsets.push_back(float(delta.y) / 64.0f);
            }
        }
    }

    KaFile file;
    if (!file.Open_2(path, KaFile::ModeWrite))
        return false;
    file.setTextMode(false);
    file.write("TEF1", 4);
    writeUnsigned(file, kCodes);
    writeUnsigned(file, uint32_t(pixelSize));
    writeUnsigned(file, 0);
    writeFloat(file, float(ascent));
    writeFloat(file, float(descent));
    writeFloat(file, float(ceil26(face->size->metrics.height)));
    const unsigned char kerningFlag = pairs.empty() ? 0 : 1;
    file.write(&kerningFlag, 1);
    if (kerningFlag) {
        writeUnsigned(file, uint32_t(pairs.size() / 2));
        for (size_t i = 0; i < pairs.size() / 2; ++i) {
            writeUnsigned(file, pairs[2 * i]);
            writeUnsigned(file, pairs[2 * i + 1]);
            writeFloat(file, offsets[2 * i]);
            writeFloat(file, offsets[2 * i + 1]);
        }
    }
    for (int code = 0; code < kCodes; ++code) {
        const Rendered& glyph = glyphs[size_t(code)];
        const float values[10] = {float(glyph.width), float(glyph.rows), float(glyph.left), float(glyph.top),
                                  float(glyph.advance), 0.0f, 0.0f, 0.0f, float(glyph.atlasX), float(glyph.atlasY)};
        for (float value : values)
            writeFloat(file, value);
        writeUnsigned(file, uint32_t(code));
    }
    KaPng png;
    BufferStream encoded;
    bool saved = png.Save(atlas, encoded);
    if (saved) {
        const std::vector<unsigned char> trimmed = withoutModificationTime(encoded.bytes);
        saved = file.write(trimmed.data(), unsigned(trimmed.size())) == trimmed.size();
    }
    file.Close();
    return saved;
}



// The glyphs of the 256 codes rendered with loadFlags, their coverage one byte a pixel (255
// for the ink of a one-bit rendering).
std::vector<Rendered> renderGlyphs(FT_Face face, FT_Int32 loadFlags)
{
    std::vector<Rendered> glyphs(kCodes);
    for (int code = 32; code < kCodes; ++code) {
        if (code >= 127 && code < 160)
            continue;
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (index == 0 || FT_Load_Glyph(face, index, loadFlags) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const bool oneBit = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        Rendered& glyph = glyphs[size_t(code)];
        glyph.present = true;
        glyph.width = int(slot->bitmap.width);
        glyph.rows = int(slot->bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = int(std::lround(double(slot->advance.x) / 64.0));
        glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
        for (int r = 0; r < glyph.rows; ++r) {
            const unsigned char* row = slot->bitmap.buffer + r * slot->bitmap.pitch;
            for (int c = 0; c < glyph.width; ++c)
                glyph.coverage[size_t(r) * size_t(glyph.width) + size_t(c)] =
                    oneBit ? ((row[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0) : row[c];
        }
    }
    return glyphs;
}

} // namespace

bool makeFontFiles(const char* fontPath, int pixelSize, const KaString& bitmapPath, const KaString& texturePath)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "make-font: FreeType does not start\n");
        return false;
    }
    if (FT_New_Face(library, fontPath, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        std::fprintf(stderr, "make-font: cannot read %s at %d pixels\n", fontPath, pixelSize);
        FT_Done_FreeType(library);
        return false;
    }
    const int ascent = ceil26(face->size->metrics.ascender);
    const int descent = ceil26(-face->size->metrics.descender);

    // The bitmap font's ink is one bit deep: its glyphs are hinted and rendered for one-bit ink,
    // so that stems fall on whole pixels and the gaps between letters stay even.
    std::vector<Rendered> mono;
    if (bitmapPath.size() != 0)
        mono = renderGlyphs(face, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
    std::vector<Rendered> glyphs;
    if (texturePath.size() != 0)
        glyphs = renderGlyphs(face, FT_LOAD_RENDER);

    const bool bitmapWritten = bitmapPath.size() == 0 || writeBitmapFont(mono, ascent, descent, bitmapPath);
    const bool textureWritten =
        texturePath.size() == 0 || writeTextureFont(glyphs, face, pixelSize, ascent, descent, texturePath);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (bitmapWritten && textureWritten)
        std::printf("make-font: wrote %s %s (%d pixels, ascent %d, descent %d)\n", bitmapPath.c_str(),
                    texturePath.c_str(), pixelSize, ascent, descent);
    return bitmapWritten && textureWritten;
}
