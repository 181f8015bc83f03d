/*
 * Checks that puzzle draws come from an injectable source or, when none is set, from the C
 * library's rand, and are reduced into [0, n). It also checks how script globals become integers
 * and how zRotation builds a quaternion.
 */
#include "puzzles/PuzzleRandom.h"

#include "puzzles/PuzzleNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

class PuzzleRandomTest : public ::testing::Test {
protected:
    // An empty source puts the rand fallback back, so one test's draw list never reaches the next
    // test.
    void TearDown() override { PuzzleRandom::setSource(PuzzleRandom::Source()); }
};

TEST_F(PuzzleRandomTest, DrawsComeFromTheInjectedSourceHeldToTheirRange)
{
    int draws[] = {7, -3, INT_MIN, 12};
    int next = 0;
    PuzzleRandom::setSource([&] { return draws[next++]; });
    // 7 stays 7, -3 gives 5 (which is -3 modulo 8), and INT_MIN gives 0. below(0) takes no draw,
    // so next() returns the fourth value unchanged.
    EXPECT_EQ(PuzzleRandom::below(8), 7);
    EXPECT_EQ(PuzzleRandom::below(8), 5) << "a negative draw is made non-negative";
    EXPECT_EQ(PuzzleRandom::below(8), 0);
    EXPECT_EQ(PuzzleRandom::below(0), 0) << "no range draws nothing";
    EXPECT_EQ(next, 3);
    EXPECT_EQ(PuzzleRandom::next(), 12);
}

TEST_F(PuzzleRandomTest, WithoutASourceTheDrawsComeFromTheCLibrarysGeneratorInRange)
{
    std::srand(7);
    int expected[100];
    for (int& draw : expected)
        draw = std::rand() % 5;
    // Reseeding replays the sequence recorded above, which shows that the draws are std::rand() %
    // 5.
    std::srand(7);
    bool varied = false;
    for (int i = 0; i < 100; ++i) {
        const int draw = PuzzleRandom::below(5);
        EXPECT_EQ(draw, expected[i]) << i;
        varied = varied || draw != expected[0];
    }
    EXPECT_TRUE(varied) << "a hundred draws in [0, 5) are not all alike";
}

TEST(PuzzleNumbers, GlobalsThatAreNotNumbersReadAsZeroAndNumbersTruncateTowardZero)
{
    struct Case {
        KaVariant value;
        int integer;
    };
    // Doubles past the int range saturate at INT_MAX or INT_MIN.
    const Case cases[] = {
        {KaVariant(2.9), 2},         {KaVariant(-2.9), -2},   {KaVariant(int32_t(7)), 7},
        {KaVariant("8"), 0},         {KaVariant(true), 0},    {KaVariant(), 0},
        {KaVariant(1e12), INT_MAX},  {KaVariant(-1e12), INT_MIN}, {KaVariant(std::nan("")), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(puzzleInteger(c.value), c.integer) << c.value.type();
}

TEST(PuzzleNumbers, ZRotationTurnsAboutZByDegrees)
{
    // The quaternion holds the sine and cosine of half the angle, so 90 degrees gives z = w =
    // sqrt(0.5).
    const KaQuaternion quarter = zRotation(90.0f);
    EXPECT_FLOAT_EQ(quarter.x, 0.0f);
    EXPECT_FLOAT_EQ(quarter.y, 0.0f);
    EXPECT_NEAR(quarter.z, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(quarter.w, std::sqrt(0.5f), 1e-6);
    const KaQuaternion none = zRotation(0.0f);
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

} // namespace
