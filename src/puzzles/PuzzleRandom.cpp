/*
 * Routes every draw to an injected Source when one is set, otherwise to rand; the source lives in
 * a function-local static.
 */
#include "puzzles/PuzzleRandom.h"

#include "game/Application.h"

#include <cstdlib>

namespace {

PuzzleRandom::Source& injected()
{
    static PuzzleRandom::Source source;
    return source;
}

} // namespace

void PuzzleRandom::seedFromClock()
{
    srand(unsigned(uint64_t(Application::instance()->clock().timeElapsed()) & 0xFFFFFFFFu));
}

int PuzzleRandom::next()
{
    return injected() ? injected()() : rand();
}

int PuzzleRandom::below(int count)
{
    if (count < 1)
        return 0;
    const int draw = next() % count;
    // A negative draw from an injected source leaves a negative remainder: -7 % 3 is -1, shifted
    // to 2.
    return draw < 0 ? draw + count : draw;
}

void PuzzleRandom::setSource(Source source)
{
    injected() = std::move(source);
}
