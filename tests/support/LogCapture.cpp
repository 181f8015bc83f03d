/*
 * Points descriptor 1 at an anonymous temporary file while the object lives, then restores it.
 * stdout is flushed before each switch and each read so that buffered text lands on the right
 * side.
 */
#include "support/LogCapture.h"

#include <stdexcept>
#include <unistd.h>

namespace test {

LogCapture::LogCapture()
    : m_file(std::tmpfile())
    , m_savedOutput(-1)
{
    if (!m_file)
        throw std::runtime_error("LogCapture: tmpfile failed");
    std::fflush(stdout);
    m_savedOutput = dup(STDOUT_FILENO);
    if (m_savedOutput < 0 || dup2(fileno(m_file), STDOUT_FILENO) < 0)
        throw std::runtime_error("LogCapture: cannot redirect standard output");
}

LogCapture::~LogCapture()
{
    std::fflush(stdout);
    dup2(m_savedOutput, STDOUT_FILENO);
    close(m_savedOutput);
    std::fclose(m_file);
}

std::string LogCapture::text() const
{
    std::fflush(stdout);
    std::string bytes;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
        // pread leaves the shared file offset alone, so later writes still go after the captured
        // text.
        const ssize_t got = pread(fileno(m_file), chunk, sizeof chunk, offset);
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
        offset += got;
    }
    return bytes;
}

} // namespace test
