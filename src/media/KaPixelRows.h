#pragma once

#include <cstddef>
#include <cstdint>

// Loops over rows of pixels written for the compiler's vectoriser: fixed-size blocks of whole
// pixels without branches or table look-ups, then the few pixels left one by one. Their file is
// built with the optimisation level at which the compiler vectorises such loops.

// Writes `count` alpha bytes into the fourth byte of `count` RGBA pixels, leaving R, G and B.
void insertAlphaRow(const uint8_t* alpha, uint8_t* rgba, size_t count);
