#pragma once
#include "foundation/KaString.h"

// Renders the 256 codes of Latin-1 from a TrueType font at one pixel size and writes a bitmap
// font to bitmapPath (one 8-bit mask picture per code, mask value 1 for ink, all of the font's
// height, its glyphs hinted and rendered for one-bit ink, each in a cell as wide as the
// hinted advance less the program's one column between letters) and a texture font to
// texturePath (glyph metrics, the font's kerning pairs and a power-of-two RGBA atlas of white
// glyphs whose alpha is their coverage). An empty path skips that file. Codes the font has no
// glyph for (the control codes among them) get empty glyphs. False, with a message on standard error, on failure.
bool makeFontFiles(const char* fontPath, int pixelSize, const KaString& bitmapPath, const KaString& texturePath);
