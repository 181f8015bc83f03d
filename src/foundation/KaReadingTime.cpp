/*
 * Counts the characters outside '<'...'>' tags and turns the count into microseconds.
 */
#include "foundation/KaReadingTime.h"

namespace {

const uint64_t kBaseMicroseconds = 1000000;
const uint64_t kCharacterMicroseconds = 60000;

} // namespace

uint64_t readingMicroseconds(const KaString& markup, uint64_t least)
{
    uint64_t shown = 0;
    bool inTag = false;
    for (const char* c = markup.c_str(); *c; ++c) {
        if (*c == '<' || *c == '>')
            inTag = *c == '<';
        else if (!inTag)
            ++shown;
    }
    // Example: "<b>Hi</b>" shows 2, giving 1000000 + 120000 = 1120000.
    const uint64_t reading = kBaseMicroseconds + kCharacterMicroseconds * shown;
    return reading > least ? reading : least;
}
