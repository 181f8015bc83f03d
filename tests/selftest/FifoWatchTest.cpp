// The FIFO watch of tests/support, checked against code that opens its FIFO as a faulty reader or
// writer would: each open, which waits for the other end, is let go, and the watch says so.
#include "support/FifoWatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TEST(FifoWatch, LetsGoOfAWaitingReaderOrWriterAndSaysItWasOpened)
{
    test::TempDir folder;
    struct Case {
        const char* what;
        int flags;
    };
    const Case cases[] = {{"a reader", O_RDONLY}, {"a writer", O_WRONLY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file(std::string(c.what) + ".fifo");
        test::FifoWatch watch(path);
        EXPECT_FALSE(watch.opened());
        // The open waits for the other end, which only the watch can give.
        const int descriptor = ::open(path.c_str(), c.flags);
        ASSERT_GE(descriptor, 0);
        if (c.flags == O_WRONLY) {
            // More than a pipe holds: the watch drains it.
            const std::string bytes(1 << 20, 'x');
            EXPECT_EQ(::write(descriptor, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        } else {
            char byte = 0;
            EXPECT_EQ(::read(descriptor, &byte, 1), 0) << "the reader meets the end of the file";
        }
        ::close(descriptor);
        EXPECT_TRUE(watch.opened());
    }
}

TEST(FifoWatch, WhatOnlyLooksAtTheFifoOrMovesItIsNoOpen)
{
    test::TempDir folder;
    const std::string path = folder.file("looked.fifo");
    test::FifoWatch watch(path);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // A regular file takes its name: the watch leaves it alone.
    ASSERT_EQ(::rename(path.c_str(), folder.file("moved.fifo").c_str()), 0);
    folder.write("looked.fifo", "a file");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(watch.opened());
    EXPECT_EQ(folder.read("looked.fifo"), "a file");
}
