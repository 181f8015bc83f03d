#pragma once
#include <atomic>
#include <csignal>
#include <string>
#include <thread>

namespace test {

// A FIFO made at a path for the code under test to meet, and a thread that watches it: whatever
// opens it, to read or to write, is noticed and let go at once (a reader meets the end of the
// file, what a writer writes is drained), so that code which would wait on the FIFO for ever
// fails its test instead of hanging it. A broken pipe is ignored while the watch lives. The
// FIFO is followed by its path; whatever replaces it there is not looked at.
class FifoWatch {
public:
    // Makes the FIFO; throws when it cannot.
    explicit FifoWatch(const std::string& path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    // Whether anything has opened the FIFO so far.
    bool opened() const { return m_opened.load(); }

private:
    void watch();
    // A descriptor of the FIFO opened without waiting with the flags, or -1 when the path no
    // longer names it.
    int openOurs(int flags) const;

    std::string m_path;
    unsigned long m_inode = 0;
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_stop{false};
    struct sigaction m_savedPipeAction {};
    std::thread m_thread;
};

} // namespace test
