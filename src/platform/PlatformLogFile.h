#pragma once
#include <cstddef>
#include <string>

// Sends the process's standard output and standard error to the end of a file, and back to
// where they went before. Everything printed in between lands in the file, appended.
//
// Every line of the program's log passes through write: it goes to standard output, and while
// no log file is open it is also kept, so that the lines of a start logged before the file
// could be opened still reach the file, first, when it opens. What is kept is bounded: past
// kKeptBound bytes further lines go to standard output only, and the file says how much it
// missed.
class PlatformLogFile {
public:
    static constexpr size_t kKeptBound = size_t(64) << 10;

    PlatformLogFile() = default;
    ~PlatformLogFile();
    PlatformLogFile(const PlatformLogFile&) = delete;
    PlatformLogFile& operator=(const PlatformLogFile&) = delete;

    // Appends both outputs to path (created when missing), then writes the lines kept since no
    // log was open. A file whose last line was cut (its last byte is no line break) is given its
    // line break first, so that the lines of this run start on lines of their own. False, with
    // both outputs left as they were and the kept lines still kept, when another log is already
    // open or the file cannot be opened; a path that is not a regular file (a FIFO, a device, a
    // folder) is refused without waiting on it.
    bool open(const std::string& path);
    // Why the last open failed ("it is a FIFO", "Permission denied", ...); empty after a success.
    const std::string& error() const { return m_error; }
    // Both outputs go back to where they went before open; nothing when none is open. Lines
    // are kept again from then on.
    void close();
    bool isOpen() const { return m_savedOutput >= 0; }

    // Writes size bytes of text to standard output and flushes at once, and keeps them while
    // no log is open. Safe from any thread.
    static void write(const char* text, size_t size);
    // True while a log file is open and everything written since it opened has reached it; false
    // when the log is on standard output, or when a write to the file failed (a full disk), since
    // the file then misses lines. Safe from any thread.
    static bool reachesFile();

private:
    int m_savedOutput = -1;
    int m_savedErrors = -1;
    std::string m_error;
};
