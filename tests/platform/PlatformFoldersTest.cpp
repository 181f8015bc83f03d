#include "platform/PlatformFolders.h"

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct DirsCase {
    const char* userDirs;   // contents of user-dirs.dirs, or null for no file
    bool documentsExists;   // whether $HOME/Documents exists
    const char* expected;   // "~" stands for the home folder here and in userDirs
};

std::string expand(const std::string& text, const std::string& home)
{
    std::string expanded;
    for (char c : text)
        expanded += c == '~' ? home : std::string(1, c);
    return expanded;
}

} // namespace

TEST(PlatformFolders, DocumentsFolderFollowsUserDirsElseHomeDocuments)
{
    const DirsCase cases[] = {
        {nullptr, false, "~/Documents"},                                    // no file: Documents, whether it exists or not
        {nullptr, true, "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, "~/Dokumente"},  // relative to home, need not exist
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", true, "/srv/papers"},      // absolute, trailing slash dropped
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", false, "~/Documents"},           // documents disabled: never home itself
        {"XDG_DOCUMENTS_DIR=\"~/\"\n", false, "~/Documents"},               // home spelt as an absolute path
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", true, "~/Documents"},  // comment, other key
        {"XDG_DOCUMENTS_DIR=\"Papers\"\n", false, "~/Documents"},           // neither $HOME/ nor absolute: ignored
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", false, "~/Documents"},        // $HOME must be followed by '/'
        {"  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\"\"\n", false, "~/My \"Docs\""},  // spaces, escaped quotes
        {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", false, "~/B"},  // the last line wins
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\" # was \"$HOME/Old\"\n", false, "~/Docs"},  // a comment after the value
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\"\n", false, "~/Docs"},        // the value ends at its first quote
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", false, "~/Documents"},        // no closing quote: ignored
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\\\"\n", false, "~/Documents"},  // its only quote after it escaped
        {"", true, "~/Documents"},                                          // empty file
    };
    for (const DirsCase& c : cases) {
        test::TempDir home;
        if (c.userDirs)
            home.write(".config/user-dirs.dirs", expand(c.userDirs, home.path()));
        if (c.documentsExists)
            std::filesystem::create_directory(home.file("Documents"));
        EXPECT_EQ(PlatformFolders::documentsFolderFor(home.path(), ""), expand(c.expected, home.path()))
            << (c.userDirs ? c.userDirs : "(no user-dirs.dirs)");
    }
}

TEST(PlatformFolders, ConfigurationFolderComesFromXdgConfigHomeWhenAbsolute)
{
    test::TempDir home, config;
    config.write("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromConfigHome\"\n");
    home.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromDotConfig\"\n");
    EXPECT_EQ(PlatformFolders::documentsFolderFor(home.path(), config.path()), home.path() + "/FromConfigHome");
    EXPECT_EQ(PlatformFolders::documentsFolderFor(home.path(), "relative/config"), home.path() + "/FromDotConfig");
}

TEST(PlatformFolders, DocumentsFolderReadsTheEnvironment)
{
    test::TempDir home;
    std::filesystem::create_directory(home.file("Documents"));
    test::ScopedEnvironment environment;
    environment.set("HOME", home.path() + "/");
    environment.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(PlatformFolders::homeFolder(), home.path());
    EXPECT_EQ(PlatformFolders::documentsFolder(), home.path() + "/Documents");

    test::TempDir config;
    config.write("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    environment.set("XDG_CONFIG_HOME", config.path());
    EXPECT_EQ(PlatformFolders::documentsFolder(), home.path() + "/Papers");
}

TEST(PlatformFolders, HomeFallsBackToThePasswordDatabase)
{
    test::ScopedEnvironment environment;
    environment.unset("HOME");
    const std::string home = PlatformFolders::homeFolder();
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(home[0], '/');
}

TEST(PlatformFolders, ProgramPathIsTheRunningTestProgram)
{
    const std::string path = PlatformFolders::programPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    EXPECT_EQ(std::filesystem::path(path).filename(), "test_platform");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}
