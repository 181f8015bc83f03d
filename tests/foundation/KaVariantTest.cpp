/*
 * Checks that a KaVariant answers each getter only for the tag it holds, with zero, false or an
 * empty string otherwise, and that every variant keeps its own string through copying, assignment
 * and self-assignment.
 */
#include "foundation/KaVariant.h"

#include <gtest/gtest.h>

TEST(KaVariant, GettersAnswerOnlyForTheirOwnTag)
{
    const KaVariant empty;
    const KaVariant flag(true);
    const KaVariant integer(int32_t(-42));
    const KaVariant single(1.5f);
    const KaVariant wide(2.25);
    const KaVariant text(KaString("hi"));

    // The tag numbers the constructors give: empty 0, bool 1, int32 2, float 6, double 7, string
    // 9.
    EXPECT_EQ(empty.type(), 0);
    EXPECT_EQ(flag.type(), 1);
    EXPECT_EQ(integer.type(), 2);
    EXPECT_EQ(single.type(), 6);
    EXPECT_EQ(wide.type(), 7);
    EXPECT_EQ(text.type(), 9);

    // Nothing converts across tags: the integer -42 gives false from toBool and 0 from toFloat.
    for (const KaVariant* v : {&empty, &flag, &integer, &single, &wide, &text}) {
        EXPECT_EQ(v->toBool(), v == &flag);
        EXPECT_EQ(v->toInt32(), v == &integer ? -42 : 0);
        EXPECT_EQ(v->toFloat(), v == &single ? 1.5f : 0.0f);
        EXPECT_EQ(v->toDouble(), v == &wide ? 2.25 : 0.0);
        EXPECT_STREQ(v->toString().c_str(), v == &text ? "hi" : ""); // no number-to-text
        // None of the six cases holds an unsigned or 64-bit value, so these getters give 0 for
        // every one.
        EXPECT_EQ(v->toUInt32(), 0u);
        EXPECT_EQ(v->toInt64(), 0);
        EXPECT_EQ(v->toUInt64(), 0u);
    }
}

TEST(KaVariant, StringsAreOwnedAndNeverShared)
{
    KaVariant first(KaString("scene"));
    {
        const KaVariant copy(first);
        EXPECT_STREQ(copy.toString().c_str(), "scene");
    }
    // The copy's destruction at the end of its scope leaves the original's string intact.
    EXPECT_STREQ(first.toString().c_str(), "scene");

    KaVariant second(KaString("other"));
    second = first; // frees "other", holds its own copy
    // Changing first after second was assigned from it must not reach second.
    first = KaVariant(int32_t(3));
    EXPECT_STREQ(second.toString().c_str(), "scene");
    EXPECT_EQ(first.toInt32(), 3);

    // Self-assignment keeps the string.
    second = second;
    EXPECT_STREQ(second.toString().c_str(), "scene");

    const KaVariant fromLiteral("name"); // a string, not a bool
    EXPECT_EQ(fromLiteral.type(), KaVariant::String);
    EXPECT_STREQ(fromLiteral.toString().c_str(), "name");
}
