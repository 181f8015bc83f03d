#include "platform/PlatformLogFile.h"

#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void write(const std::string& text)
{
    PlatformLogFile::write(text.data(), text.size());
}

class PlatformLogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What the process logged before this test went to a log of its own.
        PlatformLogFile drain;
        ASSERT_TRUE(drain.open(dir.file("before-the-test.txt")));
    }

    test::TempDir dir;
};

TEST_F(PlatformLogFileTest, LinesLoggedWhileNoLogIsOpenReachTheNextOneFirst)
{
    dir.write("logs.txt", "earlier run\n");
    PlatformLogFile log;
    std::string printed;
    {
        test::LogCapture output;
        write("options kept aside\n");
        write("a leftover removed\n");
        // A log that cannot be opened loses nothing of what waits for one.
        EXPECT_FALSE(log.open(dir.file("no-such-folder/logs.txt")));
        write("the user folder cannot be created\n");
        ASSERT_TRUE(log.open(dir.file("logs.txt")));
        write("while open\n");
        log.close();
        write("after the end\n");
        printed = output.text();
    }
    EXPECT_EQ(printed, "options kept aside\na leftover removed\nthe user folder cannot be created\nafter the end\n")
        << "standard output has every line while no log is open";
    EXPECT_EQ(dir.read("logs.txt"),
              "earlier run\noptions kept aside\na leftover removed\nthe user folder cannot be created\nwhile open\n");

    // Lines are kept again once the log is closed, and only those.
    ASSERT_TRUE(log.open(dir.file("next.txt")));
    log.close();
    EXPECT_EQ(dir.read("next.txt"), "after the end\n");
}

// A run cut short in the middle of a line (a full disk, a kill) leaves a log whose last byte is
// no line break: the next run's first line starts on a line of its own all the same.
TEST_F(PlatformLogFileTest, TheFirstLineOfARunStartsOnANewLineAfterALogCutShort)
{
    struct Case {
        const char* what;
        const char* before; // the log the runs before left, "" for none
        const char* after;
    };
    const Case cases[] = {
        {"cut short", "earlier run\n[Save] The game could not be sa", "earlier run\n[Save] The game could not be sa\n"},
        {"a last line whole", "earlier run\n", "earlier run\n"},
        {"a byte cut after its carriage return", "earlier run\r", "earlier run\r\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write(std::string(c.what) + ".txt", c.before);
        {
            test::LogCapture output;
            write("kept for the log\n");
        }
        PlatformLogFile log;
        ASSERT_TRUE(log.open(path));
        write("this run\n");
        log.close();
        EXPECT_EQ(dir.read(std::string(c.what) + ".txt"), std::string(c.after) + "kept for the log\nthis run\n");
    }
}

TEST_F(PlatformLogFileTest, WhatIsKeptForTheLogIsBounded)
{
    // A run whose log never opens writes many lines: standard output has them all, the log that
    // opens at last the lines that fitted, with no gap, and how much it missed.
    const std::string line = std::string(1000, 'x') + "\n";
    const size_t fitting = PlatformLogFile::kKeptBound / line.size();
    const size_t lines = fitting * 3;
    std::string printed;
    {
        test::LogCapture output;
        for (size_t i = 0; i < lines; ++i)
            write(i == fitting + 1 ? std::string("short\n") : line);
        printed = output.text();
    }
    EXPECT_EQ(printed.size(), (lines - 1) * line.size() + 6);

    PlatformLogFile log;
    ASSERT_TRUE(log.open(dir.file("logs.txt")));
    log.close();
    std::string expected;
    for (size_t i = 0; i < fitting; ++i)
        expected += line;
    expected += "[PlatformLogFile] " + std::to_string((lines - fitting - 1) * line.size() + 6) +
                " more bytes were logged before this log opened; they went to standard output only.\n";
    EXPECT_EQ(dir.read("logs.txt"), expected);
}

} // namespace

// The log reaches its file only while one is open and nothing written since it opened was lost (a
// full disk): a message may then send the reader to the file for what the log says.
TEST_F(PlatformLogFileTest, ReachesItsFileOnlyWhileOneIsOpenAndNothingWasLost)
{
    EXPECT_FALSE(PlatformLogFile::reachesFile()) << "on standard output";
    PlatformLogFile log;
    ASSERT_TRUE(log.open(dir.file("logs.txt")));
    write("fits\n");
    EXPECT_TRUE(PlatformLogFile::reachesFile());
    {
        test::FileSizeLimit full(8);
        ASSERT_TRUE(full.held());
        write("past the end of the disk\n");
    }
    EXPECT_FALSE(PlatformLogFile::reachesFile());
    write("room again\n");
    EXPECT_FALSE(PlatformLogFile::reachesFile()) << "the file still misses a line";
    log.close();
    EXPECT_FALSE(PlatformLogFile::reachesFile());

    ASSERT_TRUE(log.open(dir.file("next.txt")));
    EXPECT_TRUE(PlatformLogFile::reachesFile());
    log.close();
}
