#pragma once

#include <cstdint>
#include <functional>

// The random numbers the puzzles draw. By default they come from the C library's generator,
// which a puzzle seeds from the application's clock when it opens; a test puts its own source
// in, so no test depends on the library's sequence. Main thread only.
class PuzzleRandom {
public:
    // A draw: any int; callers take it modulo their own range.
    using Source = std::function<int()>;

    // Seeds the C library's generator with the low 32 bits of the elapsed microseconds of the
    // application's clock.
    static void seedFromClock();
    // The next draw of the source in use.
    static int next();
    // A draw in [0, count), never negative; 0 when count is below 1.
    static int below(int count);
    // Replaces the source; an empty one restores the C library's generator.
    static void setSource(Source source);
};
