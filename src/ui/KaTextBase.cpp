/*
 * Lays a string out into a mesh with one quad per character, up to kMaxCharacters. Each quad has
 * four vertices and six indices. build takes the font registered at position 0 and empties every
 * quad. It then repeats three steps per line: measureLine finds where the line ends and how wide
 * it is, countGaps counts its gaps when justifying, and emitLine writes the glyph quads. The
 * results give m_computedWidth and m_computedHeight. Changing the text or a layout setting sets
 * rebuild, and size and draw rebuild lazily. KaTextBase2 is the downward variant: its lines go
 * down from 0, colours multiply a base colour, and kerning can be turned off.
 */
#include "ui/KaTextBase.h"

#include "ui/KaFrenchSpacing.h"

#include <algorithm>
#include <cmath>

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

KaTextBase::KaTextBase() : KaTextBase(false) {}

KaTextBase::KaTextBase(bool downward) : m_downward(downward)
{
    m_mesh.setConf(0, 0, 5);
}

KaTextBase::KaTextBase(const KaTextBase& other) = default;

KaTextBase& KaTextBase::operator=(const KaTextBase& other) = default;

KaTextBase::~KaTextBase() = default;

// Characters past kMaxCharacters are still measured but get no quad.
unsigned KaTextBase::quadCount() const
{
    return std::min(m_text.size(), kMaxCharacters);
}

void KaTextBase::setText(const KaString& text)
{
    m_text = text;
    // The mesh is resized here, at four vertices and six indices per character, and build fills
    // it.
    m_mesh.setConf(4 * quadCount(), 6 * quadCount(), 5);
    rebuild = true;
}

void KaTextBase::setPosition(float x, float y, float z)
{
    m_mesh.setPosition(KaVector3f32(std::floor(x + 0.5f), std::floor(y + 0.5f), std::floor(z + 0.5f)));
}

void KaTextBase::size(int& width, int& height)
{
    if (rebuild)
        build();
    width = m_computedWidth;
    height = m_computedHeight;
}

void KaTextBase::draw()
{
    // An empty text or a width of zero or less draws nothing and does not build.
    if (m_text.size() == 0 || layoutWidth <= 0)
        return;
    if (rebuild)
        build();
    if (m_mesh.texture)
        m_mesh.render();
}

// Takes the colour set at the last position at or before position: with colours at 0 and 5,
// position 3 takes the one at 0. Before any set colour it is opaque black, or the base colour in
// the downward variant. That variant multiplies each channel with the base colour: base red 128
// and stored red 128 give 64.
KaColor KaTextBase::colorAt(unsigned position) const
{
    KaColor color = m_downward ? m_baseColor : KaColor(0, 0, 0, 255);
    auto found = m_colors.upper_bound(position);
    if (found == m_colors.begin())
        return color;
    const KaColor& stored = std::prev(found)->second;
    if (!m_downward)
        return stored;
    return KaColor(uint8_t(color.r * stored.r / 255), uint8_t(color.g * stored.g / 255),
                   uint8_t(color.b * stored.b / 255), uint8_t(color.a * stored.a / 255));
}

KaFontKerning KaTextBase::kerning(unsigned char previous, unsigned char current) const
{
    // With kerning off, the downward variant returns a default-constructed kerning and does not
    // ask the font.
    if (m_downward && !m_kerning)
        return KaFontKerning();
    return m_font->kerning(previous, current);
}

float KaTextBase::kerningX(unsigned char previous, unsigned char current) const
{
    return kerning(previous, current).dx;
}

unsigned KaTextBase::breaksAt(unsigned position) const
{
    // A position may appear more than once in m_forcedBreaks, and each copy counts: two entries at
    // 10 give 2, and build then moves the next line down by two line advances.
    return unsigned(std::count(m_forcedBreaks.begin(), m_forcedBreaks.end(), position));
}

bool KaTextBase::hasBreakAt(unsigned position) const
{
    return std::find(m_forcedBreaks.begin(), m_forcedBreaks.end(), position) != m_forcedBreaks.end();
}

// Walks from start, adding kerning and glyph advances to pen. It remembers in line.end and
// line.width the last white space where a break is allowed. It returns how many line steps lie
// between this line and the next: the number of forced breaks where it stops, else 1. It adds that
// number to m_lineCount.
unsigned KaTextBase::measureLine(unsigned start, KaTextLine& line)
{
    const unsigned length = m_text.size();
    auto at = [&](unsigned i) { return static_cast<unsigned char>(m_text.charAt(i)); };
    line = KaTextLine();
    line.end = line.nextStart = start;
    float pen = 0.0f;
    for (unsigned c = start; c < length; ++c) {
        const KaFontGlyph glyph = m_font->glyph(at(c));
        if (c != start) {
            if (const unsigned breaks = breaksAt(c)) {
                line.end = line.nextStart = c;
                m_lineCount += int(breaks);
                line.width = pen - m_font->glyph(at(c - 1)).bearingX;
                return breaks;
            }
            // The first character of a line is never checked, so every line takes one.
            if (pen + kerningX(at(c - 1), at(c)) + glyph.bearingX + glyph.width > float(layoutWidth)) {
                // When no break point has been passed since start, the end moves forward to the
                // next white space or forced break, so the word is never split and sticks out past
                // layoutWidth.
                if (line.end == start) {
                    // An overlong word measures whole, from the line's start.
                    line.width = pen - m_font->glyph(at(c - 1)).bearingX;
                    unsigned end = c;
                    for (; end < length && !hasBreakAt(end) && !isWhite(m_text.charAt(end)); ++end) {
                        const KaFontGlyph overflowing = m_font->glyph(at(end));
                        pen += overflowing.advance;
                        line.width = pen - overflowing.bearingX;
                    }
                    line.end = end;
                }
                // White space after the break is skipped, so the next line starts at a visible
                // character; the skipped characters still fall inside this line, up to nextStart.
                unsigned next = line.end;
                while (next < length && isWhite(m_text.charAt(next)))
                    ++next;
                line.nextStart = next;
                m_lineCount += 1;
                return 1;
            }
        }
        // A white space is a break point unless bindsToWordBefore holds for the next character or
        // bindsToWordAfter for the previous one, so such pairs stay on one line.
        if (isWhite(m_text.charAt(c)) && !(c + 1 < length && bindsToWordBefore(at(c + 1))) &&
            !(c > 0 && bindsToWordAfter(at(c - 1)))) {
            line.end = c;
            line.width = pen - (c > 0 ? m_font->glyph(at(c - 1)).bearingX : 0.0f);
        }
        pen += kerningX(c > 0 ? at(c - 1) : 0, at(c));
        // Each line that has a character gets the font's line height plus interline as both its
        // height and its advance.
        if (line.height < m_font->lineHeight() + interline)
            line.height = line.advanceHeight = m_font->lineHeight() + interline;
        pen += glyph.advance;
    }
    line.end = line.nextStart = length;
    line.width = length > start ? pen - m_font->glyph(at(length - 1)).bearingX : pen;
    return 1;
}

// Counts the runs of white space that have a visible character after them before nextStart; a run
// that ends the line is no gap. Example: for "ab  cd " it finds one gap. totalSpaceWidth prices
// each gap at one space advance.
void KaTextBase::countGaps(KaTextLine& line, unsigned start) const
{
    int gaps = 0;
    unsigned c = start;
    while (c < line.nextStart) {
        if (!isWhite(m_text.charAt(c))) {
            ++c;
            continue;
        }
        unsigned runEnd = c;
        while (runEnd < line.nextStart && isWhite(m_text.charAt(runEnd)))
            ++runEnd;
        if (runEnd < line.nextStart)
            ++gaps;
        c = runEnd;
    }
    line.spaceCount = float(gaps);
    line.totalSpaceWidth = float(gaps) * m_font->glyph(' ').advance;
}

// Turns the quad of character index into a zero-size black quad and writes its indices as the
// triangles (first, first+1, first+2) and (first+2, first+3, first).
void KaTextBase::emptyQuad(unsigned index)
{
    static const uint8_t kBlack[4] = {0, 0, 0, 255};
    for (unsigned v = 4 * index; v < 4 * index + 4; ++v) {
        m_mesh.setVertex(v, 0.0f, 0.0f, 0.0f);
        m_mesh.setTextureCoordinate(v, 0.0f, 0.0f);
        m_mesh.setNormal(v, 0.0f, 0.0f, 1.0f);
        m_mesh.setColor(v, kBlack);
    }
    const uint16_t first = uint16_t(4 * index);
    const uint16_t indices[6] = {first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 2),
                                 uint16_t(first + 3), first};
    for (unsigned i = 0; i < 6; ++i)
        m_mesh.setIndex(6 * index + i, indices[i]);
}

void KaTextBase::emitLine(const KaTextLine& line, unsigned start, float y)
{
    const unsigned length = m_text.size();
    const unsigned stop = std::min(line.nextStart, quadCount());
    unsigned c = start;
    for (; c < stop && isWhite(m_text.charAt(c)); ++c)
        emptyQuad(c);

    const float d = float(layoutWidth) - line.width;
    float x = alignment == Center ? d * 0.5f : alignment == Right ? d : 0.0f;
    // Only a line that is neither the last nor ended by a forced break is stretched; inside it
    // each white character advances x by perGap and gets an empty quad.
    const bool justified =
        alignment == Justify && line.nextStart != length && !hasBreakAt(line.nextStart);
    const float perGap =
        line.spaceCount > 0.0f ? (float(layoutWidth) - (line.width - line.totalSpaceWidth)) / line.spaceCount : 0.0f;
    // Without a texture the divisor is 1, so texture coordinates are the raw atlas positions.
    const float textureWidth = m_mesh.texture ? float(m_mesh.texture->width()) : 1.0f;
    const float textureHeight = m_mesh.texture ? float(m_mesh.texture->height()) : 1.0f;
    float z = 0.0f;

    for (; c < stop; ++c) {
        const unsigned char character = static_cast<unsigned char>(m_text.charAt(c));
        if (justified && isWhite(char(character))) {
            x += perGap;
            emptyQuad(c);
            continue;
        }
        const unsigned char previous = c > start ? static_cast<unsigned char>(m_text.charAt(c - 1)) : 0;
        const KaFontKerning offset = kerning(previous, character);
        x += offset.dx;
        y += offset.dy;
        z += offset.dz;
        const KaFontGlyph g = m_font->glyph(character);
        float corners[4][2];
        // The upward layout rounds its left and bottom edges and adds the glyph size to them; the
        // downward layout rounds each corner separately, with the top at y minus the bearing.
        if (!m_downward) {
            const float left = std::floor(x + g.bearingX + 0.5f);
            const float bottom = std::floor(y - (g.height - g.bearingY) + 0.5f);
            const float quad[4][2] = {{left, bottom}, {left + g.width, bottom}, {left + g.width, bottom + g.height},
                                      {left, bottom + g.height}};
            std::copy(&quad[0][0], &quad[0][0] + 8, &corners[0][0]);
        } else {
            const float left = x + g.bearingX;
            const float top = y - g.bearingY;
            const float quad[4][2] = {{left, top + g.height}, {left + g.width, top + g.height}, {left + g.width, top},
                                      {left, top}};
            for (int v = 0; v < 4; ++v)
                for (int k = 0; k < 2; ++k)
                    corners[v][k] = std::floor(quad[v][k] + 0.5f);
        }
        const float s0 = g.atlasX / textureWidth;
        const float s1 = (g.atlasX + g.width) / textureWidth;
        const float t0 = g.atlasY / textureHeight;
        const float t1 = (g.atlasY + g.height) / textureHeight;
        const float coordinates[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
        const KaColor color = colorAt(c);
        const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
        // Writes the indices and normals; positions, texture coordinates and colours are
        // overwritten below.
        emptyQuad(c); // indices and normals
        for (unsigned v = 0; v < 4; ++v) {
            m_mesh.setVertex(4 * c + v, corners[v][0], corners[v][1], z);
            m_mesh.setTextureCoordinate(4 * c + v, coordinates[v][0], coordinates[v][1]);
            m_mesh.setColor(4 * c + v, rgba);
        }
        x += g.advance;
    }
}

void KaTextBase::build()
{
    auto found = m_fonts.find(0);
    // Without a font at position 0, or with a width of zero or less, rebuild stays set, so a later
    // size or draw tries again.
    if (found == m_fonts.end() || !found->second || layoutWidth <= 0)
        return;
    // m_font is borrowed only for the duration of the build and cleared at its end.
    m_font = found->second.get();
    rebuild = false;
    m_mesh.texture = found->second->textureRef();
    m_computedWidth = m_computedHeight = m_lineCount = 0;
    for (unsigned i = 0; i < quadCount(); ++i)
        emptyQuad(i);

    const unsigned length = m_text.size();
    float y = m_downward ? 0.0f : m_font->baseLineOffset();
    unsigned n = m_downward ? 0 : 1;
    bool first = true;
    for (unsigned start = 0; start < length;) {
        KaTextLine line;
        const unsigned next = measureLine(start, line);
        if (alignment == Justify)
            countGaps(line, start);
        if (m_downward) {
            if (first)
                y += line.height;
            y += line.advanceHeight * float(n);
        } else {
            y -= line.advanceHeight * float(n);
        }
        first = false;
        n = next;
        emitLine(line, start, y);
        const bool widened = alignment == Justify && line.spaceCount > 0.0f && line.nextStart != length
                             && !hasBreakAt(line.nextStart);
        // A stretched justified line counts as layoutWidth wide, any other line as its measured
        // width; the width is rounded up.
        const float width = widened ? float(layoutWidth) : line.width;
        m_computedWidth = std::max(m_computedWidth, int(std::ceil(width)));
        start = line.nextStart;
    }
    // With interline 0, both examples above give a height of 60.
    m_computedHeight = m_downward ? int(std::ceil(interline + y))
                                  : -int(std::ceil(interline + y - m_font->baseLineOffset()));
    m_font = nullptr;
}

KaTextBase2::KaTextBase2() : KaTextBase(true) {}

void KaTextBase2::setColorAt(unsigned position, const KaColor& color)
{
    KaTextBase::setColorAt(position, color);
    rebuild = true;
}

void KaTextBase2::setFontAt(unsigned position, const KaIntrusivePtr<KaFont2>& font)
{
    KaTextBase::setFontAt(position, font);
    rebuild = true;
}

void KaTextBase2::clearRuns()
{
    // The text stays, but with no font at position 0 build then does nothing until a font is set
    // again.
    m_forcedBreaks.clear();
    m_fonts.clear();
    m_colors.clear();
    rebuild = true;
}

void KaTextBase2::clearAll()
{
    clearRuns();
    // Emptying the text also resizes the mesh to no quads.
    setText(KaString());
}

void KaTextBase2::setAlignment(int value)
{
    alignment = value;
    rebuild = true;
}

void KaTextBase2::setBaseColor(const KaColor& color)
{
    m_baseColor = color;
    rebuild = true;
}

void KaTextBase2::setInterline(float value)
{
    interline = value;
    rebuild = true;
}

void KaTextBase2::setLayoutSize(int width, int height)
{
    layoutWidth = width;
    layoutHeight = height;
    rebuild = true;
}

void KaTextBase2::setKerning(bool on)
{
    m_kerning = on;
    rebuild = true;
}
