#pragma once
// Text drawn into sample pictures with the sample's fonts (the DejaVu faces its font files are
// made from): single lines placed by their baseline and paragraphs wrapped to a width. Texts
// are UTF-8.
#include "Painting.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// The full path of one of the DejaVu font files the sample's fonts come from.
std::string sampleFontPath(const char* fileName);

// The words of a language ("en" or "fr") to be lettered into a picture, as they are. Words that
// break the typography of their language (test::typographyFault) are told on the error output
// and counted: the run fails.
const char* checkedWords(const char* words, const char* language);
// How many lettered words have broken the typography of their language.
int typographyFaults();

class Lettering {
public:
    enum class Align { Left, Centre, Right };

    // A face of the sample's fonts, by file name ("DejaVuSerif.ttf"); ok() says whether it opened.
    explicit Lettering(const char* fontFile);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    bool ok() const { return m_ok; }

    // The width in pixels of the text at that size.
    int width(const std::string& text, int pixelSize);

    // Writes one line with its baseline at row baseline (rows top first), placed on x by align.
    void draw(SamplePicture& picture, const std::string& text, int x, int baseline, int pixelSize, Rgb colour,
              Align align = Align::Left);

    // Writes one line centred on centreX, shrunk until it fits within maxWidth; returns the
    // width it takes.
    int drawFitted(SamplePicture& picture, const std::string& text, int centreX, int baseline, int pixelSize,
                    int maxWidth, Rgb colour);

    // Writes the text wrapped at spaces into lines of at most `width` pixels from x, the first
    // baseline at `baseline`, one line every `lineHeight` rows; returns the baseline after the
    // last line.
    int paragraph(SamplePicture& picture, const std::string& text, int x, int baseline, int width, int pixelSize,
                  int lineHeight, Rgb colour, Align align = Align::Left);

private:
    template <class Action>
    void forEachGlyph(const std::string& text, int pixelSize, Action action);

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
};
