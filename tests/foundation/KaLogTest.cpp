#include "foundation/KaLog.h"
#include "foundation/KaString.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

TEST(KaLog, WritesTheFormattedTextAsWholeLines)
{
    int first = 0;
    int second = 0;
    std::string text;
    {
        test::LogCapture log;
        first = logMessage("[KaFile::Open_2] Le fichier %s n'existe pas.\n", "a.png");
        second = logMessage("no newline ");
        logMessage("%d%%\n", 50);
        logMessage("%s", "100% data\n"); // data goes through "%s"
        logMessage("BI_RLE8 n'est pas g\xE9r\xE9.\n");
        text = log.text();
    }
    EXPECT_EQ(text, "[KaFile::Open_2] Le fichier a.png n'existe pas.\n"
                    "no newline \n"
                    "50%\n"
                    "100% data\n"
                    "BI_RLE8 n'est pas g\xE9r\xE9.\n");
    EXPECT_EQ(first, 48);
    EXPECT_EQ(second, 11);
}

// Every message ends with exactly one line break, whatever its text ended with, so that the
// next line never runs on from it.
TEST(KaLog, EachMessageEndsWithExactlyOneLineBreak)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::string x510(510, 'x');
    const Case cases[] = {
        {"without one", "Remove globals condition ", "Remove globals condition \n"},
        {"with one", "left 1, right 2\n", "left 1, right 2\n"},
        {"several inside", "first\n\tsecond", "first\n\tsecond\n"},
        {"several inside and one at the end", "\nmedallon = 4 \n", "\nmedallon = 4 \n"},
        {"two at the end", "a blank line follows\n\n", "a blank line follows\n\n"},
        {"a line break alone", "\n", "\n"},
        {"a carriage return at the end", "from a script\r", "from a script\r\n"},
        {"empty", "", ""},
        // Around the formatting buffer's size, where the added break may not fit the text's place.
        {"510 bytes", x510, x510 + "\n"},
        {"511 bytes", x510 + "y", x510 + "y\n"},
        {"512 bytes", x510 + "yz", x510 + "yz\n"},
        {"511 bytes with their break", x510 + "\n", x510 + "\n"},
        {"a long text", std::string(5000, 'l'), std::string(5000, 'l') + "\n"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(logMessage("%s", c.in.c_str()), int(c.in.size())) << c.what;
        EXPECT_EQ(log.text(), c.out) << c.what;
    }
}

// Threads log at once: a line of one never comes between another's text and its line break.
TEST(KaLog, LinesOfThreadsLoggingAtOnceStayWhole)
{
    const int kLines = 2000;
    std::string text;
    {
        test::LogCapture log;
        std::thread other([] {
            for (int i = 0; i < kLines; ++i)
                logMessage("other thread %d", i);
        });
        for (int i = 0; i < kLines; ++i)
            logMessage("main thread %d", i);
        other.join();
        text = log.text();
    }
    std::istringstream lines(text);
    int count = 0;
    const std::regex whole("(main|other) thread [0-9]+");
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    EXPECT_EQ(count, 2 * kLines);
}

TEST(KaLog, TextIsInTheFileWhenTheProcessDiesRightAfter)
{
    test::TempDir dir;
    const std::string path = dir.file("logs.txt");
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As the program does at start-up: standard output appended to the log file.
        if (!std::freopen(path.c_str(), "a+", stdout))
            _exit(2);
        logMessage("first");
        logMessage("second\n");
        raise(SIGKILL); // no exit handlers, no stdio flush
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "first\nsecond\n");
}

TEST(KaLog, ALongValueIsQuotedByItsEndsAndItsLength)
{
    const std::string a100(100, 'a');
    const std::string z100(100, 'z');
    const std::string e = "\xC3\xA9";     // two bytes
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    const std::string cut = "\xE2\x80\xA6";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"short", "Sounds/a.ogg", "Sounds/a.ogg"},
        {"empty", "", ""},
        {"at the bound", a100 + z100, a100 + z100},
        {"one past the bound", a100 + "m" + z100, a100 + cut + z100 + " (201 bytes)"},
        // The head's last character and the tail's first would be split at 100 bytes from each end.
        {"characters across both cuts", std::string(99, 'a') + e + std::string(100, 'b') + euro + std::string(98, 'c'),
         std::string(99, 'a') + cut + std::string(98, 'c') + " (302 bytes)"},
        {"a million bytes", a100 + std::string(999800, 'm') + z100, a100 + cut + z100 + " (1000000 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logValue(c.in), c.out) << c.what;
    EXPECT_EQ(logValue(nullptr), "");
    EXPECT_EQ(logValue(KaString((a100 + "m" + z100).c_str())), logValue(a100 + "m" + z100));
}
