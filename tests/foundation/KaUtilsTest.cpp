/*
 * Checks the small helpers of KaUtils against chosen edge cases: negative and zero operands,
 * repeated or absent flags, negative zero, values outside the int32 range, NaN, and texts that
 * only look like numbers.
 */
#include "foundation/KaUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(KaUtils, PositiveModulo)
{
    // The result always lies in [0, 5): -1 gives 4, not the -1 of C++'s %, and -10 gives 0, not 5.
    EXPECT_EQ(positiveModulo(-1, 5), 4);
    EXPECT_EQ(positiveModulo(7, 5), 2);
    EXPECT_EQ(positiveModulo(-10, 5), 0);
    EXPECT_EQ(positiveModulo(0, 3), 0);
}

TEST(KaUtils, FlagWordsAndAbsoluteValue)
{
    uint32_t flags = 0;
    setFlag(flags, 0x4);
    // Setting a flag twice leaves one bit set, so 0x4 and 0x1 give 0x5.
    setFlag(flags, 0x4);
    setFlag(flags, 0x1);
    EXPECT_EQ(flags, 0x5u);
    clearFlag(flags, 0x4);
    // Clearing a bit that is not set changes nothing.
    clearFlag(flags, 0x8);
    EXPECT_EQ(flags, 0x1u);
    // Replaces the whole word: 0x1 becomes 0xF0, not 0xF1.
    assignFlags(flags, 0xF0);
    EXPECT_EQ(flags, 0xF0u);

    EXPECT_EQ(absoluteValue(-2.5f), 2.5f);
    EXPECT_EQ(absoluteValue(3.0f), 3.0f);
    // Negative zero comes back as positive zero.
    EXPECT_FALSE(std::signbit(absoluteValue(-0.0f)));
}

TEST(KaUtils, TruncationToInt32IsHeldToItsRange)
{
    EXPECT_EQ(truncateToInt32(12.9), 12);
    EXPECT_EQ(truncateToInt32(-12.9), -12);
    // Values outside the int32 range clamp to its limits, infinity included, and NaN gives 0.
    EXPECT_EQ(truncateToInt32(1e12), INT32_MAX);
    EXPECT_EQ(truncateToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(truncateToInt32(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(truncateToInt32(std::nan("")), 0);
}

TEST(KaUtils, TextFlagsAreTrueOnlyAboveZero)
{
    const struct {
        const char* text;
        bool flag;
    } cases[] = {{"1", true}, {"2", true}, {" 7", true}, {"1.5x", true}, {"0", false},  {"-1", false},
                 {"", false}, {"true", false}, {"yes", false}, {"0x1", false}, {nullptr, false}};
    // A text is true only if it reads as a number above zero: a leading space and trailing letters
    // after "1.5" are accepted, while words, hex and a null pointer are false.
    for (const auto& c : cases)
        EXPECT_EQ(textFlag(c.text), c.flag) << (c.text ? c.text : "(missing)");
}
