#include "platform/PlatformFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string failure(const char* step, const std::string& path)
{
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

// Writes every byte, retrying writes cut short by a signal or a partial transfer.
bool writeAll(int descriptor, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

} // namespace

bool PlatformFiles::replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    if (path.empty()) {
        error = "no path";
        return false;
    }
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) {
        error = failure("cannot create", temporary);
        return false;
    }
    fchmod(descriptor, 0644);
    bool ok = writeAll(descriptor, bytes);
    if (!ok)
        error = failure("cannot write", temporary);
    if (ok && fsync(descriptor) != 0) {
        error = failure("cannot sync", temporary);
        ok = false;
    }
    if (::close(descriptor) != 0 && ok) {
        error = failure("cannot close", temporary);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("cannot rename onto", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry (best effort).
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}
