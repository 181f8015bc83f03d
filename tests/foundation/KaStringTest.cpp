/*
 * Tests KaString both as a text value and as a stream over its own bytes. The text() helper copies
 * by size(), so embedded NULs take part in comparisons, and pieces() flattens split() results into
 * std::string vectors. The tests pin down when a buffer exists at all (capacity 0 means none), how
 * capacity grows, and which operations reset or keep the stream position. They also cover
 * operations whose source lies inside the string's own buffer, byte-wise comparison and case
 * mapping, clamping in slice and substr, and how split treats separators at the ends.
 */
#include "foundation/KaString.h"

#include "foundation/KaArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Copies size() bytes, so a NUL inside the text survives.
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

// Null pointers, empty text and zero lengths all produce a string with no buffer (capacity 0) that
// is in text mode and at eof.
TEST(KaString, EmptyStringsHoldNoBufferAndAreInTextMode)
{
    const KaString made[] = {KaString(), KaString(static_cast<const char*>(nullptr)), KaString(""),
                             KaString(nullptr, 5), KaString("abc", 0)};
    for (const KaString& s : made) {
        EXPECT_EQ(text(s), "");
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(s.capacity(), 0u);
        EXPECT_TRUE(s == "");
        EXPECT_TRUE(s.isTextMode());
        EXPECT_TRUE(s.eof());
    }
}

// A copy starts at position 0 in text mode, whatever the source's mode and position. The int
// constructor leaves the position at the end (2 for "42"). The C-string constructor leaves it at
// 0, so the text can be read back at once. A move keeps the position (3) and leaves the source
// empty.
TEST(KaString, ConstructorsSetTextAndPosition)
{
    const KaString fromData("ab\0cd", 5);
    EXPECT_EQ(text(fromData), std::string("ab\0cd", 5));
    EXPECT_EQ(fromData.tell(), 0u);

    KaString source("hello");
    source.setTextMode(false);
    source.seek(3);
    const KaString copy(source);
    EXPECT_EQ(text(copy), "hello");
    EXPECT_EQ(copy.tell(), 0u);
    EXPECT_TRUE(copy.isTextMode());
    EXPECT_NE(copy.c_str(), source.c_str()); // never shared

    const KaString number(42);
    EXPECT_EQ(text(number), "42");
    EXPECT_EQ(number.tell(), 2u);
    EXPECT_EQ(text(KaString(INT_MIN)), "-2147483648");

    KaString reading("17x");
    EXPECT_EQ(reading.tell(), 0u);
    EXPECT_EQ(reading.readInt(), 17);

    KaString moved(std::move(source));
    EXPECT_EQ(text(moved), "hello");
    EXPECT_EQ(moved.tell(), 3u);
    EXPECT_EQ(source.size(), 0u);
    EXPECT_EQ(text(source), "");
}

// Worked capacities: "abc" gives exactly 3; appending one char grows to 5, one more than needed;
// appending "ef" grows exactly to 6; appending "ghi" grows exactly to 9. A shorter assignment or a
// smaller reserve leaves 9 in place.
TEST(KaString, GrowthIsExact)
{
    KaString s;
    s = "abc";
    EXPECT_EQ(s.capacity(), 3u);
    s += 'd';
    EXPECT_EQ(text(s), "abcd");
    EXPECT_EQ(s.capacity(), 5u); // one spare for a single character
    s += "ef";
    EXPECT_EQ(s.capacity(), 6u);
    s += KaString("ghi");
    EXPECT_EQ(s.capacity(), 9u);
    s = "x";
    EXPECT_EQ(s.capacity(), 9u); // never shrinks
    s.reserve(4);
    EXPECT_EQ(s.capacity(), 9u);
    EXPECT_EQ(text(s), "x");
}

TEST(KaString, AssigningEmptyTextToAStringWithoutBuffer)
{
    KaString a;
    a = ""; // no buffer to terminate: must not write through null
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(text(a), "");
    a.assign("xyz", 0);
    EXPECT_EQ(a.size(), 0u);
    a.assign(nullptr, 3);
    EXPECT_EQ(a.size(), 0u);

    KaString reservedEmpty;
    reservedEmpty.reserve(4); // a buffer holding no text
    // Assigning a string that has a buffer but no text allocates nothing, so b stays without a
    // buffer.
    KaString b;
    b = reservedEmpty;
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.capacity(), 0u);
}

// Assigning a null pointer changes nothing. Self-assignment and assignment between two bufferless
// strings also change nothing. Assigning different text, or byte-array contents, resets the
// position to 0. Appending keeps the position, and emptying keeps the capacity (4 here).
TEST(KaString, AssignmentRulesForPositionAndNull)
{
    KaString s("abcd");
    s.seek(2);
    s = static_cast<const char*>(nullptr); // ignored
    EXPECT_EQ(text(s), "abcd");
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

// Each source pointer points into the buffer being changed. Worked: "abcdefabcdef" plus its tail
// from offset 9 ("def") gives 15 bytes. Assigning from offset 3 drops "abc". assign(offset 1, 2)
// keeps "ef". Writing "ef" at position 2 gives "efef".
TEST(KaString, OperationsOnItsOwnText)
{
    KaString s("abcdef");
    s += s;
    EXPECT_EQ(text(s), "abcdefabcdef");
    s += s.c_str() + 9; // a C string inside the growing buffer
    EXPECT_EQ(text(s), "abcdefabcdefdef");
    s = s.c_str() + 3;
    EXPECT_EQ(text(s), "defabcdefdef");
    s.assign(s.c_str() + 1, 2);
    EXPECT_EQ(text(s), "ef");
    s.seek(2);
    s.write(s.c_str(), 2);
    EXPECT_EQ(text(s), "efef");
}

// withNul holds "ab\0" (length 3). == compares only up to the NUL and finds "ab" equal. != also
// compares lengths, so both operators return true for the same pair.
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

// Bytes compare unsigned: 'B' (0x42) sorts before 'a' (0x61), and 0xE9 sorts after 'z'. compare
// with a count looks at only that many bytes, so "abcX" and "abcY" are equal over 3.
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

// makeUpper stops at the first NUL, leaving "cd" after it lowercase. upper() and lower() return
// changed copies and leave the original alone.
TEST(KaString, CaseMappingTouchesAsciiLettersOnly)
{
    KaString s("aZ09\xE9\xC9-q");
    s.makeUpper();
    EXPECT_EQ(text(s), "AZ09\xE9\xC9-Q");
    s.makeLower();
    EXPECT_EQ(text(s), "az09\xE9\xC9-q");

    KaString stopsAtNul("ab\0cd", 5);
    stopsAtNul.makeUpper();
    EXPECT_EQ(text(stopsAtNul), std::string("AB\0cd", 5));

    const KaString original("MiXed");
    EXPECT_EQ(text(original.upper()), "MIXED");
    EXPECT_EQ(text(original.lower()), "mixed");
    EXPECT_EQ(text(original), "MiXed");
}

// slice(a, b) takes indices a to b inclusive, with b clamped to the last byte; a start beyond the
// end, or a start after b, gives "". substr(start, count) clamps the count to the text. In the
// UINT_MAX row, 2 + UINT_MAX wraps to 1 in unsigned arithmetic, yet "cdef" must still come back. A
// slice is positioned at 0 and a substr at its end.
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
        EXPECT_EQ(text(piece), c.expected) << (c.slice ? "slice " : "substr ") << c.a << "," << c.b;
        EXPECT_EQ(piece.tell(), c.slice ? 0u : piece.size());
    }
    EXPECT_EQ(text(KaString().slice(0, 3)), "");
    EXPECT_EQ(text(KaString().substr(0, 3)), "");
}

TEST(KaString, SplitReturnsThePiecesBetweenSeparators)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> expected;
    };
    // A separator at either end produces an empty piece on that side; "a--b--" gives a trailing
    // "".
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

    // Unlike the bufferless "" row, a string with a buffer but no text splits into one empty
    // piece.
    KaString emptyWithBuffer("x");
    emptyWithBuffer.assign("y", 0);
    EXPECT_EQ(pieces(emptyWithBuffer.split(",")), std::vector<std::string>{""});
}

// write overwrites at the position and extends the text once it passes the end. Worked: writing
// "XYZW" at position 2 of "abcd" gives "abXYZW", with size 6. Seeking to 7 fails, seeking to 6
// lands at eof, and reading 8 bytes at position 4 returns only the 2 that remain.
TEST(KaString, StreamViewWritesAtThePosition)
{
    KaString s("abcd");
    ASSERT_TRUE(s.seek(1));
    EXPECT_EQ(s.write("XY", 2), 2u);
    EXPECT_EQ(text(s), "aXYd");
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.tell(), 3u);

    KaString t("abcd");
    t.seek(2);
    t.write("XYZW", 4);
    EXPECT_EQ(text(t), "abXYZW");
    EXPECT_EQ(t.size(), 6u);

    EXPECT_FALSE(t.seek(7));
    EXPECT_TRUE(t.seek(6));
    EXPECT_TRUE(t.eof());
    char buffer[8] = {};
    t.seek(4);
    EXPECT_EQ(t.read(buffer, 8), 2u);
    EXPECT_STREQ(buffer, "ZW");
    EXPECT_EQ(t.read(buffer, 8), 0u);

    // A default-constructed string is in text mode, so << writes decimal with no separator.
    KaString fresh;
    fresh << int32_t(-7);
    fresh << int32_t(42);
    EXPECT_EQ(text(fresh), "-742");
}

// format replaces the whole text whatever the position (3 here), shrinks the size to the new
// length, and leaves the position at the end.
TEST(KaString, FormatReplacesTheWholeText)
{
    KaString s("previous text that is long");
    s.seek(3);
    s.format("Exit_%02d", 7);
    EXPECT_EQ(text(s), "Exit_07");
    EXPECT_EQ(s.size(), 7u);
    EXPECT_EQ(s.tell(), 7u);
    s.format("%s", "");
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(text(s), "");
}

TEST(KaString, Concatenation)
{
    const KaString dir("2D/Menus/");
    EXPECT_EQ(text((dir + KaString("back.png"))), "2D/Menus/back.png");
    EXPECT_EQ(text((dir + "x")), "2D/Menus/x");
    EXPECT_EQ(text(("<" + dir)), "<2D/Menus/");
    EXPECT_EQ(text((KaString() + KaString())), "");
    // charAt returns NUL past the end, and for a string without a buffer.
    EXPECT_EQ(KaString("ab").charAt(1), 'b');
    EXPECT_EQ(KaString("ab").charAt(2), '\0');
    EXPECT_EQ(KaString().charAt(0), '\0');
}
