// make-font FONT.ttf PIXEL_SIZE OUTPUT_BASE
//
// Renders the 256 codes of Latin-1 from a TrueType font at one pixel size and writes
// OUTPUT_BASE.font (one 8-bit mask picture per code, mask value 1 for ink, all of the font's
// height, as wide as the hinted advance less the one column the program puts between
// letters) and OUTPUT_BASE.tef (glyph metrics, the font's
// kerning pairs and a power-of-two RGBA atlas of white glyphs whose alpha is their coverage).
// Codes the font has no glyph for (the control codes among them) get empty glyphs.
#include "FontWriter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make-font FONT.ttf PIXEL_SIZE OUTPUT_BASE\n");
        return 2;
    }
    const int pixelSize = std::atoi(argv[2]);
    if (pixelSize < 4 || pixelSize > 200) {
        std::fprintf(stderr, "make-font: pixel size %s is not between 4 and 200\n", argv[2]);
        return 2;
    }
    const KaString base(argv[3]);
    if (!makeFontFiles(argv[1], pixelSize, base + ".font", base + ".tef")) {
        std::fprintf(stderr, "make-font: could not write %s.font and %s.tef\n", argv[3], argv[3]);
        return 1;
    }
    return 0;
}
