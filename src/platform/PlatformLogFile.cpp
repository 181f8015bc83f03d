#include "platform/PlatformLogFile.h"

#include "platform/PlatformFiles.h"

#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines logged while no log file is open, for the next one that opens.
struct KeptLines {
    std::mutex mutex;
    std::string text;
    size_t leftOut = 0; // bytes past the bound, which reached standard output only
    int openLogs = 0;
    bool lost = false; // some text written while a log was open did not reach it
};

KeptLines& kept()
{
    static KeptLines* lines = new KeptLines; // outlives every static destructor that may log
    return *lines;
}

// False when the text did not all reach standard output (a full disk under the log).
bool writeOutput(const char* text, size_t size)
{
    const bool written = std::fwrite(text, 1, size, stdout) == size;
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed)
        return true;
    std::clearerr(stdout);
    return false;
}

// True when the log opened at path (file, opened to append only) holds bytes and the last is no
// line break: a run before this one was cut in the middle of a line, by a full disk or a kill.
// The last byte is read through a second descriptor, of the same file only; a log that cannot
// be read counts as whole.
bool endsInsideALine(int file, const std::string& path)
{
    struct stat appended;
    if (::fstat(file, &appended) != 0 || appended.st_size == 0)
        return false;
    bool missing = false;
    std::string why;
    const int reader = PlatformFiles::openRegularFile(path, PlatformFiles::Access::Read, missing, why);
    if (reader < 0)
        return false;
    struct stat read;
    char last = '\n';
    const bool same = ::fstat(reader, &read) == 0 && read.st_dev == appended.st_dev && read.st_ino == appended.st_ino;
    const bool got = same && ::pread(reader, &last, 1, appended.st_size - 1) == 1;
    ::close(reader);
    return got && last != '\n';
}

} // namespace

PlatformLogFile::~PlatformLogFile()
{
    close();
}

void PlatformLogFile::write(const char* text, size_t size)
{
    KeptLines& lines = kept();
    std::lock_guard<std::mutex> lock(lines.mutex);
    const bool written = writeOutput(text, size);
    if (lines.openLogs > 0) {
        lines.lost = lines.lost || !written;
        return;
    }
    // Once one line did not fit, the later ones are left out too: what is kept has no gap.
    if (lines.leftOut == 0 && lines.text.size() + size <= kKeptBound)
        lines.text.append(text, size);
    else
        lines.leftOut += size;
}

bool PlatformLogFile::open(const std::string& path)
{
    if (isOpen()) {
        m_error = "a log is open already";
        return false;
    }
    if (path.empty()) {
        m_error = "no path";
        return false;
    }
    bool missing = false;
    const int file = PlatformFiles::openRegularFile(path, PlatformFiles::Access::Append, missing, m_error);
    if (file < 0)
        return false;
    const bool cut = endsInsideALine(file, path);
    KeptLines& lines = kept();
    std::lock_guard<std::mutex> lock(lines.mutex);
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOutput = ::dup(STDOUT_FILENO);
    m_savedErrors = ::dup(STDERR_FILENO);
    if (m_savedOutput < 0 || m_savedErrors < 0 || ::dup2(file, STDOUT_FILENO) < 0
        || ::dup2(file, STDERR_FILENO) < 0) {
        m_error = "cannot redirect the outputs";
        ::close(file);
        if (m_savedOutput >= 0)
            ::dup2(m_savedOutput, STDOUT_FILENO);
        if (m_savedErrors >= 0)
            ::dup2(m_savedErrors, STDERR_FILENO);
        for (int* saved : {&m_savedOutput, &m_savedErrors}) {
            if (*saved >= 0)
                ::close(*saved);
            *saved = -1;
        }
        return false;
    }
    ::close(file);
    if (cut)
        writeOutput("\n", 1);
    lines.lost = !writeOutput(lines.text.data(), lines.text.size());
    if (lines.leftOut > 0) {
        std::fprintf(stdout, "[PlatformLogFile] %zu more bytes were logged before this log opened; they went to "
                             "standard output only.\n",
                     lines.leftOut);
        if (std::fflush(stdout) != 0)
            lines.lost = true;
    }
    lines.text.clear();
    lines.text.shrink_to_fit();
    lines.leftOut = 0;
    ++lines.openLogs;
    m_error.clear();
    return true;
}

bool PlatformLogFile::reachesFile()
{
    KeptLines& lines = kept();
    std::lock_guard<std::mutex> lock(lines.mutex);
    return lines.openLogs > 0 && !lines.lost;
}

void PlatformLogFile::close()
{
    if (!isOpen())
        return;
    KeptLines& lines = kept();
    std::lock_guard<std::mutex> lock(lines.mutex);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_savedOutput, STDOUT_FILENO);
    ::close(m_savedOutput);
    if (m_savedErrors >= 0) {
        ::dup2(m_savedErrors, STDERR_FILENO);
        ::close(m_savedErrors);
    }
    m_savedOutput = -1;
    m_savedErrors = -1;
    --lines.openLogs;
}
