#include "platform/PlatformFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What replaceFile appends to the path for its temporary file; mkstemp fills in the X's.
const char kTemporarySuffix[] = ".XXXXXX";
const size_t kTemporaryLength = sizeof kTemporarySuffix - 1;

// Whether name is "<target>" + kTemporarySuffix as mkstemp fills it, for a target ending with
// targetSuffix.
bool isLeftoverName(const std::string& name, const std::string& targetSuffix)
{
    if (name.size() <= kTemporaryLength + targetSuffix.size())
        return false;
    const size_t dot = name.size() - kTemporaryLength;
    if (name[dot] != '.' || name.compare(dot - targetSuffix.size(), targetSuffix.size(), targetSuffix) != 0)
        return false;
    for (size_t i = dot + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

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
    std::string temporary = path + kTemporarySuffix;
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

bool PlatformFiles::moveFile(const std::string& from, const std::string& to, std::string& error)
{
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = failure("cannot rename", from);
    return false;
}

std::vector<std::string> PlatformFiles::removeLeftovers(const std::string& folder, const std::string& targetSuffix)
{
    std::vector<std::string> removed;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return removed;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isLeftoverName(name, targetSuffix))
            continue;
        const std::string path = folder + "/" + name;
        struct stat status;
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::unlink(path.c_str()) == 0)
            removed.push_back(name);
    }
    ::closedir(listing);
    return removed;
}
