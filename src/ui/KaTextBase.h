#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaObject.h"
#include "foundation/KaString.h"
#include "media/KaMesh.h"
#include "ui/KaFont2.h"

#include <map>
#include <vector>

// What measuring one line found: where its text stops, where the next line starts and how
// it is spaced.
struct KaTextLine {
    unsigned end = 0;
    unsigned nextStart = 0;
    float height = 0.0f;
    float spaceCount = 0.0f;
    float advanceHeight = 0.0f;
    float totalSpaceWidth = 0.0f;
    float width = 0.0f;
};

// A block of 8-bit text drawn with a texture font: runs of colour and font keyed by
// character position, forced line breaks, a width to wrap in, an alignment and an
// interline. It breaks the text into lines lazily and fills one mesh with a textured quad
// per character, the font's white atlas glyphs taking each character's colour (GL_MODULATE).
// Only the font stored at position 0 measures and draws. Every line takes at least one
// character, and only the first 16383 characters (what 16-bit indices address) get quads.
// This base lays text out with y pointing up from the font's base-line offset.
class KaTextBase : public KaObject
{
public:
    enum Alignment { Left = 0, Right = 1, Justify = 2, Center = 3 };
    // Characters a 16-bit index mesh can hold at four vertices each.
    static constexpr unsigned kMaxCharacters = 16383;

    KaTextBase();
    KaTextBase(const KaTextBase& other);
    KaTextBase& operator=(const KaTextBase& other);
    ~KaTextBase() override;

    // Stores the text, sizes the mesh for it and asks for a rebuild.
    void setText(const KaString& text);
    const KaString& text() const { return m_text; }
    void addForcedBreak(unsigned position) { m_forcedBreaks.push_back(position); }
    virtual void setColorAt(unsigned position, const KaColor& color) { m_colors[position] = color; }
    virtual void setFontAt(unsigned position, const KaIntrusivePtr<KaFont2>& font) { m_fonts[position] = font; }
    // Builds when needed, then gives the computed width and height.
    void size(int& width, int& height);
    // Builds when needed and draws the mesh, when there is text and room for it.
    void draw();
    // Moves the mesh to the position rounded to whole pixels.
    void setPosition(float x, float y, float z);

    int lineCount() const { return m_lineCount; }
    const KaMesh& mesh() const { return m_mesh; }
    KaMesh& mesh() { return m_mesh; }

    // Written directly by the widget, which then sets the rebuild flag.
    bool rebuild = true;
    int layoutWidth = 0;
    int layoutHeight = 0;
    float interline = 0.0f;
    int alignment = Left;

protected:
    // The y-down variant (KaTextBase2) of the layout rules.
    explicit KaTextBase(bool downward);

    void build();
    unsigned measureLine(unsigned start, KaTextLine& line);
    void countGaps(KaTextLine& line, unsigned start) const;
    void emitLine(const KaTextLine& line, unsigned start, float y);
    KaColor colorAt(unsigned position) const;
    float kerningX(unsigned char previous, unsigned char current) const;
    KaFontKerning kerning(unsigned char previous, unsigned char current) const;
    bool hasBreakAt(unsigned position) const;
    unsigned breaksAt(unsigned position) const;
    unsigned quadCount() const;
    void emptyQuad(unsigned index);

    bool m_downward;
    bool m_kerning = true;
    KaColor m_baseColor = KaColor(255, 255, 255, 255);
    int m_computedWidth = 0;
    int m_computedHeight = 0;
    int m_lineCount = 0;
    KaString m_text;
    KaMesh m_mesh;
    std::vector<unsigned> m_forcedBreaks;
    std::map<unsigned, KaIntrusivePtr<KaFont2>> m_fonts;
    std::map<unsigned, KaColor> m_colors;
    const KaFont2* m_font = nullptr; // the font at position 0 during a build
};

// The block of text layouts: y points down, a base colour tints every run, a kerning flag
// gates every kerning term, and every setter but addForcedBreak asks for a rebuild.
class KaTextBase2 : public KaTextBase
{
public:
    KaTextBase2();

    void setColorAt(unsigned position, const KaColor& color) override;
    void setFontAt(unsigned position, const KaIntrusivePtr<KaFont2>& font) override;
    // Empties the forced breaks, fonts and colours.
    void clearRuns();
    // Also empties the text.
    void clearAll();
    void setAlignment(int value);
    void setBaseColor(const KaColor& color);
    void setInterline(float value);
    void setLayoutSize(int width, int height);
    void setKerning(bool on);
    bool kerningOn() const { return m_kerning; }
};
