#pragma once
#include <cstdio>
#include <string>

namespace test {

// Catches everything the program writes to standard output (where logMessage
// writes) while the object lives, for byte-exact checks of log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything written since the capture began.
    std::string text() const;

private:
    std::FILE* m_file;
    int m_savedOutput;
};

} // namespace test
