#include "foundation/KaString.h"

#include "foundation/KaArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string text(const KaString& s)
{
    return std::string(s.c_str(), s.size());
}

std::vector<std::string> pieces(const KaArray<KaString>& array)
{
    std::vector<std::string> out;
    for (const KaString& s : array)
        out.push_back(text(s));
    return out;
}

} // namespace

TEST(KaString, EmptyStringsHoldNoBufferAndAreInTextMode)
{
    const KaString made[] = {KaString(), KaString(static_cast<const char*>(nullptr)), KaString(""),
                             KaString(nullptr, 5), KaString("abc", 0)};
    for (const KaString& s : made) {
        EXPECT_STREQ(s.c_str(), "");
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(s.capacity(), 0u);
        EXPECT_TRUE(s == "");
        EXPECT_TRUE(s.isTextMode());
        EXPECT_TRUE(s.eof());
    }
}

TEST(KaString, ConstructorsSetTextAndPosition)
{
    const KaString fromData("ab\0cd", 5);
    EXPECT_EQ(text(fromData), std::string("ab\0cd", 5));
    EXPECT_EQ(fromData.tell(), 0u);

    KaString source("hello");
    source.setTextMode(false);
    source.seek(3);
    const KaString copy(source);
    EXPECT_STREQ(copy.c_str(), "hello");
    EXPECT_EQ(copy.tell(), 0u);
    EXPECT_TRUE(copy.isTextMode());
    EXPECT_NE(copy.c_str(), source.c_str()); // never shared

    const KaString number(42);
    EXPECT_STREQ(number.c_str(), "42");
    EXPECT_EQ(number.tell(), 2u);
    EXPECT_STREQ(KaString(INT_MIN).c_str(), "-2147483648");

    KaString reading("17x");
    EXPECT_EQ(reading.tell(), 0u);
    EXPECT_EQ(reading.readInt(), 17);

    KaString moved(std::move(source));
    EXPECT_STREQ(moved.c_str(), "hello");
    EXPECT_EQ(moved.tell(), 3u);
    EXPECT_EQ(source.size(), 0u);
    EXPECT_STREQ(source.c_str(), "");
}

TEST(KaString, GrowthIsExact)
{
    KaString s;
    s = "abc";
    EXPECT_EQ(s.capacity(), 3u);
    s += 'd';
    EXPECT_STREQ(s.c_str(), "abcd");
    EXPECT_EQ(s.capacity(), 5u); // one spare for a single character
    s += "ef";
    EXPECT_EQ(s.capacity(), 6u);
    s += KaString("ghi");
    EXPECT_EQ(s.capacity(), 9u);
    s = "x";
    EXPECT_EQ(s.capacity(), 9u); // never shrinks
    s.reserve(4);
    EXPECT_EQ(s.capacity(), 9u);
    EXPECT_STREQ(s.c_str(), "x");
}

TEST(KaString, AssigningEmptyTextToAStringWithoutBuffer)
{
    KaString a;
    a = ""; // no buffer to terminate: must not write through null
    EXPECT_EQ(a.size(), 0u);
    EXPECT_STREQ(a.c_str(), "");
    a.assign("xyz", 0);
    EXPECT_EQ(a.size(), 0u);
    a.assign(nullptr, 3);
    EXPECT_EQ(a.size(), 0u);

    KaString reservedEmpty;
    reservedEmpty.reserve(4); // a buffer holding no text
    KaString b;
    b = reservedEmpty;
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.capacity(), 0u);
}

TEST(KaString, AssignmentRulesForPositionAndNull)
{
    KaString s("abcd");
    s.seek(2);
    s = static_cast<const char*>(nullptr); // ignored
    EXPECT_STREQ(s.c_str(), "abcd");
    EXPECT_EQ(s.tell(), 2u);
    s = s; // same buffer: nothing happens
    EXPECT_EQ(s.tell(), 2u);

    KaString none;
    KaString otherNone;
    none = otherNone; // two strings without buffer: nothing happens
    EXPECT_EQ(none.tell(), 0u);
    EXPECT_EQ(none.capacity(), 0u);

    s = KaString(); // different buffers: emptied, position 0, storage kept
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.tell(), 0u);
    EXPECT_EQ(s.capacity(), 4u);

    KaString t("wxyz");
    t.seek(4);
    t += "!";
    EXPECT_EQ(t.tell(), 4u); // appends leave the position
    t = "pq";
    EXPECT_EQ(t.tell(), 0u);

    KaArray<unsigned char> bytes;
    for (unsigned char b : {'o', '\0', 'k'})
        bytes.append(b);
    t.seek(1);
    t.assign(bytes);
    EXPECT_EQ(text(t), std::string("o\0k", 3));
    EXPECT_EQ(t.tell(), 0u);
}

TEST(KaString, OperationsOnItsOwnText)
{
    KaString s("abcdef");
    s += s;
    EXPECT_STREQ(s.c_str(), "abcdefabcdef");
    s += s.c_str() + 9; // a C string inside the growing buffer
    EXPECT_STREQ(s.c_str(), "abcdefabcdefdef");
    s = s.c_str() + 3;
    EXPECT_STREQ(s.c_str(), "defabcdefdef");
    s.assign(s.c_str() + 1, 2);
    EXPECT_STREQ(s.c_str(), "ef");
    s.seek(2);
    s.write(s.c_str(), 2);
    EXPECT_STREQ(s.c_str(), "efef");
}

TEST(KaString, EqualityFollowsTheTextsButInequalityAlsoTheLengths)
{
    KaString withNul("abc");
    withNul.seek(2);
    withNul.write("", 1); // "ab\0", length 3
    const KaString ab("ab");
    EXPECT_TRUE(withNul == ab);
    EXPECT_TRUE(withNul != ab); // both hold for an embedded NUL
    EXPECT_FALSE(KaString("ab") != ab);
    EXPECT_TRUE(KaString("ab") == "ab");
    EXPECT_FALSE(KaString("ab") != "ab");
    EXPECT_TRUE(KaString("ab") != "abc");
    EXPECT_FALSE(KaString("Ab") == "ab"); // case matters
}

TEST(KaString, OrderIsByUnsignedBytes)
{
    EXPECT_TRUE(KaString("B") < KaString("a"));
    EXPECT_FALSE(KaString("a") < KaString("B"));
    EXPECT_TRUE(KaString("z") < KaString("\xE9"));
    EXPECT_TRUE(KaString("") < KaString("a"));
    EXPECT_FALSE(KaString("a") < KaString("a"));
    EXPECT_EQ(KaString("abcX").compare(KaString("abcY"), 3), 0);
    EXPECT_LT(KaString("abcX").compare(KaString("abcY"), 4), 0);
}

TEST(KaString, CaseMappingTouchesAsciiLettersOnly)
{
    KaString s("aZ09\xE9\xC9-q");
    s.makeUpper();
    EXPECT_STREQ(s.c_str(), "AZ09\xE9\xC9-Q");
    s.makeLower();
    EXPECT_STREQ(s.c_str(), "az09\xE9\xC9-q");

    KaString stopsAtNul("ab\0cd", 5);
    stopsAtNul.makeUpper();
    EXPECT_EQ(text(stopsAtNul), std::string("AB\0cd", 5));

    const KaString original("MiXed");
    EXPECT_STREQ(original.upper().c_str(), "MIXED");
    EXPECT_STREQ(original.lower().c_str(), "mixed");
    EXPECT_STREQ(original.c_str(), "MiXed");
}

TEST(KaString, SliceAndSubstrStayInsideTheText)
{
    struct Case {
        bool slice;
        unsigned a, b;
        const char* expected;
    };
    const Case cases[] = {
        {true, 1, 3, "bcd"},
        {true, 4, 100, "ef"},
        {true, 6, 9, ""},
        {true, 3, 1, ""},
        {true, 0, UINT_MAX, "abcdef"},
        {false, 2, 100, "cdef"},
        {false, 6, 1, ""},
        {false, 0, 0, ""},
        {false, 2, UINT_MAX, "cdef"}, // start + count would wrap around
        {false, 9, 2, ""},            // start beyond the end
        {false, UINT_MAX, 2, ""},
    };
    const KaString s("abcdef");
    for (const Case& c : cases) {
        const KaString piece = c.slice ? s.slice(c.a, c.b) : s.substr(c.a, c.b);
        EXPECT_STREQ(piece.c_str(), c.expected) << (c.slice ? "slice " : "substr ") << c.a << "," << c.b;
        EXPECT_EQ(piece.tell(), c.slice ? 0u : piece.size());
    }
    EXPECT_STREQ(KaString().slice(0, 3).c_str(), "");
    EXPECT_STREQ(KaString().substr(0, 3).c_str(), "");
}

TEST(KaString, SplitReturnsThePiecesBetweenSeparators)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a--b--", "--", {"a", "b", ""}},
        {"a,b", ",", {"a", "b"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"abc", "", {"abc"}}, // an empty separator never matches
        {"", ",", {}},        // no buffer: no pieces
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieces(KaString(c.text).split(c.separator)), c.expected) << c.text << " by " << c.separator;

    KaString emptyWithBuffer("x");
    emptyWithBuffer.assign("y", 0);
    EXPECT_EQ(pieces(emptyWithBuffer.split(",")), std::vector<std::string>{""});
}

TEST(KaString, StreamViewWritesAtThePosition)
{
    KaString s("abcd");
    ASSERT_TRUE(s.seek(1));
    EXPECT_EQ(s.write("XY", 2), 2u);
    EXPECT_STREQ(s.c_str(), "aXYd");
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.tell(), 3u);

    KaString t("abcd");
    t.seek(2);
    t.write("XYZW", 4);
    EXPECT_STREQ(t.c_str(), "abXYZW");
    EXPECT_EQ(t.size(), 6u);

    EXPECT_FALSE(t.seek(7));
    EXPECT_TRUE(t.seek(6));
    EXPECT_TRUE(t.eof());
    char buffer[8] = {};
    t.seek(4);
    EXPECT_EQ(t.read(buffer, 8), 2u);
    EXPECT_STREQ(buffer, "ZW");
    EXPECT_EQ(t.read(buffer, 8), 0u);

    KaString fresh;
    fresh << int32_t(-7);
    fresh << int32_t(42);
    EXPECT_STREQ(fresh.c_str(), "-742");
}

TEST(KaString, FormatReplacesTheWholeText)
{
    KaString s("previous text that is long");
    s.seek(3);
    s.format("Exit_%02d", 7);
    EXPECT_STREQ(s.c_str(), "Exit_07");
    EXPECT_EQ(s.size(), 7u);
    EXPECT_EQ(s.tell(), 7u);
    s.format("%s", "");
    EXPECT_EQ(s.size(), 0u);
    EXPECT_STREQ(s.c_str(), "");
}

TEST(KaString, Concatenation)
{
    const KaString dir("2D/Menus/");
    EXPECT_STREQ((dir + KaString("back.png")).c_str(), "2D/Menus/back.png");
    EXPECT_STREQ((dir + "x").c_str(), "2D/Menus/x");
    EXPECT_STREQ(("<" + dir).c_str(), "<2D/Menus/");
    EXPECT_STREQ((KaString() + KaString()).c_str(), "");
    EXPECT_EQ(KaString("ab").charAt(1), 'b');
    EXPECT_EQ(KaString("ab").charAt(2), '\0');
    EXPECT_EQ(KaString().charAt(0), '\0');
}
