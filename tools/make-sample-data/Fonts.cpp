#include "SampleData.h"

#include "FontWriter.h"

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The game's three fonts: the file names are the ones the screens ask for, the glyphs DejaVu's.
struct SampleFont {
    const char* source;
    int pixelSize;
    const char* bitmapFont;   // ".font", or empty
    const char* textureFont;  // ".tef", or empty
};
const SampleFont kFonts[] = {
    {"DejaVuSans.ttf", 16, "", "Common/Fonts/Arial_r_16.tef"},
    {"DejaVuSerif.ttf", 24, "", "Common/Fonts/Colaborate-Regular_r_24.tef"},
    {"DejaVuSans.ttf", 12, "Common/Fonts/Typo1.font", ""},
};

KaString pathOf(SampleOutput& output, const char* relative)
{
    return *relative ? KaString(output.prepare(relative).c_str()) : KaString();
}

} // namespace

bool writeFonts(SampleOutput& output)
{
    bool ok = true;
    for (const SampleFont& font : kFonts) {
        const std::string source = std::string(kFontFolder) + font.source;
        ok = makeFontFiles(source.c_str(), font.pixelSize, pathOf(output, font.bitmapFont),
                           pathOf(output, font.textureFont))
             && ok;
    }
    return ok;
}
