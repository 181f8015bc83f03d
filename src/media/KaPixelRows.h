#pragma once

#include <cstddef>
#include <cstdint>

// Loops over rows of pixels written for the compiler's vectoriser: fixed-size blocks of whole
// pixels without branches or table look-ups, then the few pixels left one by one. Their file is
// built with the optimisation level at which the compiler vectorises such loops.

// Writes `count` alpha bytes into the fourth byte of `count` RGBA pixels, leaving R, G and B.
void insertAlphaRow(const uint8_t* alpha, uint8_t* rgba, size_t count);

// BT.601 studio-range YCbCr to RGB in integer arithmetic for two rows that share one row of
// chroma (4:2:0): pixel j of a row takes its luma byte and chroma sample j / 2 and gives
// R = (74 Y + 102 V - 14240) >> 6, G = (74 Y - 25 U - 52 V + 8672) >> 6 and
// B = (74 Y + 129 U - 17696) >> 6, each clamped to 0..255. Rows get 3 bytes per pixel (RGB) or
// 4 (RGBA, whose alpha is 0 where R, G and B are all below alphaBelow, else 255). A lone last
// row is passed as both rows.
void yuvToRgbRowPair(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb, const uint8_t* cr, size_t width,
                     uint8_t* out0, uint8_t* out1, int pixelBytes, int alphaBelow);
