/*
 * Draws UTF-8 text into sample pictures with FreeType. A Lettering owns a FreeType library and one
 * face, opened by its constructor; every measure and draw goes through forEachGlyph, which does
 * nothing when the face failed to open. width sums glyph advances, draw blends each glyph's
 * coverage bitmap into the picture, and drawFitted and paragraph build on both. checkedWords and
 * typographyFaults share one file-wide counter, so the count is only complete once all words are
 * checked.
 */
#include "Lettering.h"

#include "support/Typography.h"
#include "ui/KaFrenchSpacing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using test::codePoints;

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Coverage 0–255 mixes the pixel towards colour by coverage/255, so glyphs crossing the picture's
// edge are clipped. Pictures with alpha keep the larger of the old alpha and the coverage:
// coverage 128 over a pixel of alpha 0 gives alpha 128.
void blend(SamplePicture& picture, int x, int y, Rgb colour, uint8_t coverage)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || coverage == 0)
        return;
    const size_t channels = picture.alpha ? 4 : 3;
    uint8_t* pixel = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * channels];
    const Rgb over = mix(Rgb{pixel[0], pixel[1], pixel[2]}, colour, coverage / 255.0f);
    const uint8_t alpha = picture.alpha ? std::max(pixel[3], coverage) : 255;
    picture.set(x, y, over.r, over.g, over.b, alpha);
}

} // namespace

std::string sampleFontPath(const char* fileName)
{
    return std::string(kFontFolder) + fileName;
}

namespace {
int g_typographyFaults = 0;
}

const char* checkedWords(const char* words, const char* language)
{
    const std::string fault = test::typographyFault(words, std::string(language) == "fr");
    if (!fault.empty()) {
        std::fprintf(stderr, "make-sample-data: the %s words \"%s\" have %s\n", language, words, fault.c_str());
        ++g_typographyFaults;
    }
    return words;
}

int typographyFaults()
{
    return g_typographyFaults;
}

Lettering::Lettering(const char* fontFile)
{
    const std::string path = sampleFontPath(fontFile);
    // The face is only opened once the library has started.
    m_ok = FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, path.c_str(), 0, &m_face) == 0;
    if (!m_ok)
        std::fprintf(stderr, "make-sample-data: cannot open the font %s\n", path.c_str());
}

Lettering::~Lettering()
{
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

template <class Action>
void Lettering::forEachGlyph(const std::string& text, int pixelSize, Action action)
{
    if (!m_ok)
        return;
    // A width of 0 makes FreeType take the width from the height.
    FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixelSize));
    for (unsigned code : codePoints(text)) {
        // A character the face cannot load adds neither width nor ink.
        if (FT_Load_Char(m_face, code, FT_LOAD_RENDER) == 0)
            action(m_face->glyph);
    }
}

int Lettering::width(const std::string& text, int pixelSize)
{
    int pen = 0;
    // Advances are 26.6 fixed point and each is truncated on its own: 640 gives 10 pixels.
    forEachGlyph(text, pixelSize, [&](FT_GlyphSlot glyph) { pen += int(glyph->advance.x >> 6); });
    return pen;
}

void Lettering::draw(SamplePicture& picture, const std::string& text, int x, int baseline, int pixelSize, Rgb colour,
                     Align align)
{
    int pen = x;
    if (align != Align::Left) {
        const int w = width(text, pixelSize);
        // A 100-pixel line centred on x 240 starts at 190; a right-aligned one ends at x.
        pen -= align == Align::Centre ? w / 2 : w;
    }
    forEachGlyph(text, pixelSize, [&](FT_GlyphSlot glyph) {
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // bitmap_top counts rows above the baseline, and pitch is the bitmap's row stride,
                // which can exceed its width.
                blend(picture, pen + glyph->bitmap_left + int(column), baseline - glyph->bitmap_top + int(row), colour,
                      bitmap.buffer[row * unsigned(bitmap.pitch) + column]);
            }
        }
        pen += int(glyph->advance.x >> 6);
    });
}

int Lettering::drawFitted(SamplePicture& picture, const std::string& text, int centreX, int baseline, int pixelSize,
                          int maxWidth, Rgb colour)
{
    // Sizes drop one pixel at a time but never below 6, so the text can still be wider than
    // maxWidth; the returned width is then the real one.
    while (pixelSize > 6 && width(text, pixelSize) > maxWidth)
        --pixelSize;
    draw(picture, text, centreX, baseline, pixelSize, colour, Align::Centre);
    return width(text, pixelSize);
}

int Lettering::paragraph(SamplePicture& picture, const std::string& text, int x, int baseline, int width,
                         int pixelSize, int lineHeight, Rgb colour, Align align)
{
    // The words, a French mark set apart by a space kept whole with its word, as the game's own
    // text layout keeps it.
    const auto latin1 = [](unsigned code) { return static_cast<unsigned char>(code < 0x100 ? code : 0); };
    std::vector<std::string> words;
    size_t at = 0;
    // The `<=` makes text ending in a space give a final empty word, and empty text gives one
    // empty word.
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::vector<unsigned> codes = codePoints(word);
        const std::vector<unsigned> before = words.empty() ? std::vector<unsigned>() : codePoints(words.back());
        // Code points past Latin-1 are passed to the binding checks as 0.
        if (!words.empty()
            && ((!codes.empty() && bindsToWordBefore(latin1(codes.front())))
                || (!before.empty() && bindsToWordAfter(latin1(before.back())))))
            words.back() += " " + word;
        else
            words.push_back(word);
        at = end + 1;
    }
    const int anchor = align == Align::Left ? x : align == Align::Centre ? x + width / 2 : x + width;
    std::string line;
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // `this->` is needed because the parameter `width` hides the method. A first word wider
        // than the limit still gets a line of its own.
        if (!line.empty() && this->width(longer, pixelSize) > width) {
            draw(picture, line, anchor, baseline, pixelSize, colour, align);
            baseline += lineHeight;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        draw(picture, line, anchor, baseline, pixelSize, colour, align);
        baseline += lineHeight;
    }
    // Empty text draws nothing and returns the baseline it was given.
    return baseline;
}
