#pragma once
#include <string>

// Sends the process's standard output and standard error to the end of a file, and back to
// where they went before. Everything printed in between lands in the file, appended.
class PlatformLogFile {
public:
    PlatformLogFile() = default;
    ~PlatformLogFile();
    PlatformLogFile(const PlatformLogFile&) = delete;
    PlatformLogFile& operator=(const PlatformLogFile&) = delete;

    // Appends both outputs to path (created when missing). False, with both outputs left as
    // they were, when the file cannot be opened or another log is already open.
    bool open(const std::string& path);
    // Both outputs go back to where they went before open; nothing when none is open.
    void close();
    bool isOpen() const { return m_savedOutput >= 0; }

private:
    int m_savedOutput = -1;
    int m_savedErrors = -1;
};
