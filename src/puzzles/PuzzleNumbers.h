#pragma once

#include "foundation/KaQuaternion.h"
#include "foundation/KaVariant.h"

// Numbers the Lua-GUI puzzles read from their GUI files' globals (a global that is not a
// number reads as 0), and the turns they give their layouts.

// The number as a double: 0 for anything else, NaN included.
double puzzleNumber(const KaVariant& value);
// The number truncated toward zero and held to the range of int.
int puzzleInteger(const KaVariant& value);
// A double truncated toward zero and held to the range of int; NaN gives 0.
int truncatedToInt(double value);
// The rotation of degrees about Z: (0, 0, sin(t / 2), cos(t / 2)), t = degrees x 3.1415927 / 180.
KaQuaternion zRotation(float degrees);
