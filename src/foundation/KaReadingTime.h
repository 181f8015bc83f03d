#pragma once
#include "foundation/KaString.h"

#include <cstdint>

// How long a text of the tag markup takes to read, in microseconds: a second and 60 ms for
// each character shown (the tags between '<' and '>' left out), and at least `least`. The
// text is in the games' encoding, one byte a character (the fonts' codes, Latin-1), so an
// accented letter counts once. It is the time a spoken line or a strip page stays when its
// sound cannot be played, and the data tools make voices and narrations last as long.
uint64_t readingMicroseconds(const KaString& markup, uint64_t least);
