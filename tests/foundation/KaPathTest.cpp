/*
 * Checks how KaPath rewrites backslashes as forward slashes and collapses runs of separators,
 * which inherited string and stream operations apply that rewriting, and how a path is split into
 * file name, directory and extension. The table-driven tests build one KaPath per case and compare
 * its text and its size with the expected output. The operations test shows three behaviours: a C
 * string assigned through the base string keeps its backslashes, while appends, the path's own
 * assignments, assign() and streamed writes normalise the whole text.
 */
#include "foundation/KaPath.h"

#include "foundation/KaArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const KaString& s)
{
    // Builds from the pointer and size rather than from c_str() alone, so stray bytes kept after
    // an embedded NUL would make the comparison fail instead of being hidden.
    return std::string(s.c_str(), s.size());
}

} // namespace

TEST(KaPath, NormalisesSeparators)
{
    // The input is a std::string so that the last two cases can carry an embedded NUL, built with
    // explicit lengths of 9 and 3.
    struct Case {
        std::string in;
        const char* out;
    };
    // Worked case: "a\\b//c" first has its backslash turned into '/', giving "a/b//c", and the run
    // "//" then collapses to one '/', giving "a/b/c". In "\\\\x" the source holds two backslashes:
    // the first stays as it is and the second becomes '/'.
    const Case cases[] = {
        {"a\\b//c", "a/b/c"},
        {"C:\\dir\\\\file", "C:/dir/file"},
        {"//x", "//x"},            // the first character always stays
        {"\\\\x", "\\/x"},
        {"dir//", "dir/"},         // a trailing run leaves one separator
        {"a/\\/\\b", "a/b"},       // mixed runs
        {"/", "/"},
        {"", ""},
        {std::string("a//b\0c//d", 9), "a/b"}, // dropped after an embedded NUL
        {std::string("\0ab", 3), ""},
    };
    for (const Case& c : cases) {
        // Passes the explicit length so the NUL cases reach the constructor whole; the expected
        // outputs show that everything from the NUL on is dropped.
        const KaPath path(c.in.data(), static_cast<unsigned>(c.in.size()));
        EXPECT_EQ(text(path), c.out) << c.in;
        // The size is checked on its own so that the stored length must match the shortened text,
        // not just its C-string prefix.
        EXPECT_EQ(path.size(), std::string(c.out).size()) << c.in;
    }
    EXPECT_STREQ(KaPath(static_cast<const char*>(nullptr)).c_str(), "");
    EXPECT_STREQ(KaPath(KaString("x\\\\y")).c_str(), "x/y");
    EXPECT_TRUE(KaPath().isTextMode());
}

TEST(KaPath, WhichOperationsNormalise)
{
    KaPath path;
    path = "a\\b"; // a C string through the string's assignment: as it comes
    EXPECT_STREQ(path.c_str(), "a\\b");
    // The append rewrites the whole text, not only the new character: the earlier backslash
    // becomes '/' too, giving "a/bx".
    path += 'x';
    EXPECT_STREQ(path.c_str(), "a/bx");

    KaPath copy(path);
    copy = "p\\\\q";
    // The base-class reference reaches KaString's own assignment, which is the one form that
    // leaves the text as it comes.
    KaString& asString = copy;
    asString = KaString("m\\\\n"); // through a KaString reference: unchanged
    EXPECT_STREQ(copy.c_str(), "m\\\\n");
    copy = KaString("m\\\\n"); // the path's own assignment normalises
    EXPECT_STREQ(copy.c_str(), "m/n");
    KaPath raw;
    raw = "r\\\\s";
    // Assigning another KaPath that still holds raw backslashes normalises as well: r, two
    // backslashes, s becomes "r/s".
    copy = raw;
    EXPECT_STREQ(copy.c_str(), "r/s");

    asString += "\\\\t"; // appends are replaced even through the base
    EXPECT_STREQ(copy.c_str(), "r/s/t");
    copy += KaString("//u");
    EXPECT_STREQ(copy.c_str(), "r/s/t/u");
    // The length 4 covers v, the two backslashes and w.
    copy.assign("v\\\\w", 4);
    EXPECT_STREQ(copy.c_str(), "v/w");
    // Fills a byte array with "x//y" to cover the array overload of assign.
    KaArray<unsigned char> bytes;
    for (char c : std::string("x//y"))
        bytes.append(static_cast<unsigned char>(c));
    copy.assign(bytes);
    EXPECT_STREQ(copy.c_str(), "x/y");

    // Streamed writes normalise; the position never stands past the text.
    KaPath written("dir/");
    // Seeking to 4, the length of "dir/", makes the write append; "dir//file" then collapses to
    // "dir/file", which is shorter than the written bytes.
    written.seek(4);
    KaStream& stream = written;
    stream << "/file";
    EXPECT_STREQ(written.c_str(), "dir/file");
    EXPECT_LE(written.tell(), written.size());
    // Landing right after "file" shows the position was left at the end of the shortened text.
    stream << "x";
    EXPECT_STREQ(written.c_str(), "dir/filex");

    // Copies made by the string operations are plain strings.
    EXPECT_STREQ(KaPath("A\\B").lower().c_str(), "a/b");
}

TEST(KaPath, FileNameAndDirectory)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* directory;
    };
    // The name is whatever follows the last separator, and ':' counts as one, as "C:file" shows;
    // the directory keeps everything up to and including that separator. So "dir/" gives an empty
    // name.
    const Case cases[] = {
        {"2D/Menus/back.png", "back.png", "2D/Menus/"},
        {"C:file", "file", "C:"},
        {"dir/", "", "dir/"},
        {"back.png", "back.png", ""},
        {"/opt/x/demo", "demo", "/opt/x/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const KaPath path(c.path);
        EXPECT_STREQ(path.fileName().c_str(), c.fileName) << c.path;
        EXPECT_STREQ(path.directory().c_str(), c.directory) << c.path;
    }
    KaPath unnormalised;
    unnormalised = "a\\b"; // '\\' still counts as a separator
    EXPECT_STREQ(unnormalised.fileName().c_str(), "b");
}

TEST(KaPath, ExtensionOperations)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* withPng;
        const char* stripped;
    };
    // The extension is the text after the last '.', searched across separators. setExtension
    // replaces that text, or adds "." and the new extension when there is no dot, and strip
    // removes the dot and everything after it. "trailing." keeps its single dot and gains "png".
    const Case cases[] = {
        {"a.tar.gz", "gz", "a.tar.png", "a.tar"},
        {"Makefile", "", "Makefile.png", "Makefile"},
        {"dir.old/file", "old/file", "dir.png", "dir"}, // the dot search ignores separators
        {"Sounds/x.ogg", "ogg", "Sounds/x.png", "Sounds/x"},
        {"Sounds/x", "", "Sounds/x.png", "Sounds/x"},
        {"x.jpg.zlib", "zlib", "x.jpg.png", "x.jpg"},
        {"trailing.", "", "trailing.png", "trailing"},
        {"", "", ".png", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(KaPath(c.path).extension().c_str(), c.extension) << c.path;
        KaPath renamed(c.path);
        EXPECT_STREQ(renamed.setExtension("png").c_str(), c.withPng) << c.path;
        KaPath stripped(c.path);
        EXPECT_STREQ(stripped.strip().c_str(), c.stripped) << c.path;
    }
    KaPath slashy("a.b");
    // "a." plus two backslashes and c gives "a.", a backslash run, then "c"; the run collapses to
    // one '/'.
    EXPECT_STREQ(slashy.setExtension("\\\\c").c_str(), "a./c"); // the result is normalised
}
