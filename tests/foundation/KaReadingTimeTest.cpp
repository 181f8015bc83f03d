#include "foundation/KaReadingTime.h"

#include <gtest/gtest.h>

// A second and 60 ms for each character shown, at least the least time given. The texts are in
// the games' encoding: one byte a character, accented letters included.
TEST(KaReadingTime, ASecondAnd60MsForEachCharacterShownAndAtLeastTheLeastTime)
{
    struct Case {
        const char* markup;
        uint64_t least;
        uint64_t expected;
    };
    const Case cases[] = {
        {"", 0, 1000000},
        {"Hello", 0, 1300000},
        // "Été à la mer" in Latin-1: twelve characters, each accent counted once.
        {"\xC9t\xE9 \xE0 la mer", 0, 1720000},
        // The tags are not read.
        {"<section style=\"left\"/><font file=\"Common/Fonts/Arial_r_16.tef\"/>Hello", 0, 1300000},
        {"<t color=2 hAlign=center vAlign=center>Hello</t>", 0, 1300000},
        {"Hello", 3000000, 3000000},
        {"A line long enough to outlast its least time", 2000000, 1000000 + 60000 * 44},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingMicroseconds(KaString(c.markup), c.least), c.expected) << c.markup;
}
