/*
 * Checks three ways of reading a folder tree: listFolder, which fills a KaList with files and can
 * recurse; KaFolderIterator, which steps through one folder's entries; and variantLookup, which
 * finds a file in setting-named subfolders. SetUp builds a fresh tree under pics, with files
 * beside nested folders s and t/u, for each test. entries() turns a listing into Listed records
 * that gtest can compare and print. Expected order is byte-wise by name, so "10.png" comes before
 * "2.png", and digits come before letters.
 */
#include "foundation/KaCore.h"
#include "foundation/KaFolderIterator.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Plain copy of a FolderEntry's paths and kind, so whole entries compare with == in one
// expectation; files are expected to have kind 1.
struct Listed {
    std::string relative;
    std::string full;
    int kind;
    bool operator==(const Listed& o) const { return relative == o.relative && full == o.full && kind == o.kind; }
};

// Lets gtest print a Listed when an expectation on it fails.
std::ostream& operator<<(std::ostream& out, const Listed& l)
{
    return out << "{" << l.relative << ", " << l.full << ", " << l.kind << "}";
}

// Walks the list front to back, so the vector keeps the listing's order, including any entries
// that were already in the list.
std::vector<Listed> entries(const KaList<FolderEntry>& list)
{
    std::vector<Listed> out;
    for (auto it = list.begin(); it != list.end(); ++it)
        out.push_back({it->relativePath.c_str(), it->fullPath.c_str(), it->kind});
    return out;
}

// Files created in an order unlike their names, so that a listing that is
// not sorted shows up on every file system.
class KaFolderIteratorTest : public ::testing::Test {
protected:
    // Nesting t/u two levels deep checks that recursion goes past the first sub-level; s and t
    // sort after every file name.
    void SetUp() override
    {
        m_dir.write("pics/c.png", "c");
        m_dir.write("pics/s/c.png", "sc");
        m_dir.write("pics/b.png", "b");
        m_dir.write("pics/10.png", "10");
        m_dir.write("pics/a.png", "a");
        m_dir.write("pics/2.png", "2");
        m_dir.write("pics/t/u/deep.png", "d");
    }
    // Full path of pics with no trailing slash; callers add one where they want to check slash
    // handling.
    std::string pics() const { return m_dir.file("pics"); }

    test::TempDir m_dir;
};

} // namespace

// Without recursion only the five files directly in pics appear, and the folders s and t are
// neither listed nor entered.
TEST_F(KaFolderIteratorTest, ListsFilesInNameOrderWithoutEnteringSubFolders)
{
    KaList<FolderEntry> out;
    listFolder(pics().c_str(), out, false, "");
    const std::string f = pics();
    EXPECT_EQ(entries(out), (std::vector<Listed>{{"10.png", f + "/10.png", 1},
                                                 {"2.png", f + "/2.png", 1},
                                                 {"a.png", f + "/a.png", 1},
                                                 {"b.png", f + "/b.png", 1},
                                                 {"c.png", f + "/c.png", 1}}));
}

TEST_F(KaFolderIteratorTest, RecursiveListingPlacesSubFoldersWhereTheySort)
{
    KaList<FolderEntry> out;
    FolderEntry already;
    already.relativePath = "kept";
    out.pushBack(already);
    // With a trailing slash on the folder, full paths still join with a single slash, while
    // relative paths take the "x/" prefix and the sub-path.
    listFolder((pics() + "/").c_str(), out, true, "x/");
    const std::string f = pics();
    const std::vector<Listed> got = entries(out);
    // Eight is the kept entry plus five files plus one file each from s and t/u; folders add no
    // entries of their own, so the files of s follow c.png directly, since "s" sorts after it.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].relative, "kept"); // appended after what was there
    EXPECT_EQ(got[5], (Listed{"x/c.png", f + "/c.png", 1}));
    EXPECT_EQ(got[6], (Listed{"x/s/c.png", f + "/s/c.png", 1}));
    EXPECT_EQ(got[7], (Listed{"x/t/u/deep.png", f + "/t/u/deep.png", 1}));
}

TEST_F(KaFolderIteratorTest, MissingFolderListsNothing)
{
    KaList<FolderEntry> out;
    // Neither a missing path nor a path to a plain file adds entries, even with recursion on.
    listFolder(m_dir.file("nowhere").c_str(), out, true, "");
    listFolder(m_dir.file("pics/a.png").c_str(), out, true, ""); // a file, not a folder
    EXPECT_EQ(out.count(), 0u);
}

TEST_F(KaFolderIteratorTest, IteratorWalksEntriesInOrder)
{
    KaFolderIterator it;
    KaFolderIterator::Entry entry;
    // Before any open, next has nothing to return.
    EXPECT_FALSE(it.next(entry));
    EXPECT_FALSE(it.open(m_dir.file("nowhere").c_str()));
    ASSERT_TRUE(it.open((pics() + "/").c_str()));
    EXPECT_EQ(std::string(it.folder().c_str()), pics() + "/"); // kept as given
    std::vector<std::string> names;
    while (it.next(entry)) {
        EXPECT_TRUE(entry.valid);
        // Unlike listFolder, the iterator also yields folders and does not go into them; each
        // entry is exactly one of folder or file.
        names.push_back(std::string(entry.name().c_str()) + (entry.isFolder() ? "/" : ""));
        EXPECT_NE(entry.isFolder(), entry.isFile());
    }
    // The final failed next also marks the entry invalid.
    EXPECT_FALSE(entry.valid);
    EXPECT_EQ(names, (std::vector<std::string>{"10.png", "2.png", "a.png", "b.png", "c.png", "s/", "t/"}));
    it.close();
    // Once closed, the iterator yields nothing more.
    EXPECT_FALSE(it.next(entry));
}

TEST_F(KaFolderIteratorTest, VariantLookupFindsFilesInSettingFolders)
{
    m_dir.write("gui/other/menu.lua", "o");
    m_dir.write("gui/hd-language/menu.lua", "v");
    m_dir.write("gui/plain.lua", "p");
    const std::string plain = m_dir.file("gui/plain.lua");
    // A path that names an existing file comes back unchanged.
    EXPECT_EQ(std::string(variantLookup(plain.c_str()).c_str()), plain);
    // "language" is a setting of every core, "hd" and "other" are not.
    EXPECT_EQ(std::string(variantLookup(m_dir.file("gui/menu.lua").c_str()).c_str()),
              m_dir.file("gui/hd-language/menu.lua"));
    // An empty result means no variant was found.
    EXPECT_EQ(variantLookup(m_dir.file("gui/none.lua").c_str()).size(), 0u);
    EXPECT_EQ(variantLookup(m_dir.file("gui/hd-language").c_str()).size(), 0u); // a folder is no file
}
