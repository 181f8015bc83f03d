#include "foundation/KaLog.h"
#include "foundation/KaString.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

TEST(KaLog, WritesExactlyTheFormattedText)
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
                    "no newline 50%\n"
                    "100% data\n"
                    "BI_RLE8 n'est pas g\xE9r\xE9.\n");
    EXPECT_EQ(first, 48);
    EXPECT_EQ(second, 11);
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
        logMessage("first ");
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
    EXPECT_EQ(content.str(), "first second\n");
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
