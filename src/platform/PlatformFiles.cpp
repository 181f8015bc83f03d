#include "platform/PlatformFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of replaceFile for "<folder>/<name>" is "<folder>/.<name>" + kTemporaryMark +
// six letters or digits (mkstemp fills in the X's): a hidden name with a mark that no copy a
// person keeps of a file carries.
const char kTemporaryMark[] = ".in-writing-";
const char kTemporaryLetters[] = "XXXXXX";
const size_t kMarkLength = sizeof kTemporaryMark - 1;
const size_t kLettersLength = sizeof kTemporaryLetters - 1;

// Whether name is the name replaceFile gives the temporary file of a target whose name ends with
// targetSuffix (and holds something before it).
bool isLeftoverName(const std::string& name, const std::string& targetSuffix)
{
    const size_t fixed = 1 + kMarkLength + kLettersLength;
    if (name.size() <= fixed + targetSuffix.size() || name[0] != '.')
        return false;
    const size_t mark = name.size() - kLettersLength - kMarkLength;
    if (name.compare(mark, kMarkLength, kTemporaryMark) != 0 ||
        name.compare(mark - targetSuffix.size(), targetSuffix.size(), targetSuffix) != 0)
        return false;
    for (size_t i = mark + kMarkLength; i < name.size(); ++i) {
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

// What a file that is not a regular file is, for a reason given in a log line.
const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO";
    if (S_ISSOCK(mode))
        return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    return "it is not a regular file";
}

// Whether an errno of stat or open means that nothing is at the path.
bool meansMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

int PlatformFiles::openRegularFile(const std::string& path, Access access, bool& missing, std::string& why)
{
    missing = false;
    why.clear();
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        if (!meansMissing(errno) || access == Access::Read) {
            missing = meansMissing(errno);
            why = std::strerror(errno);
            return -1;
        }
    } else if (!S_ISREG(status.st_mode)) {
        why = kindOf(status.st_mode);
        return -1;
    }
    // Something else may take the name between the look and the open: the open does not wait for
    // it, and what was opened is looked at again.
    const int flags = access == Access::Read    ? O_RDONLY
                      : access == Access::Write ? O_WRONLY | O_CREAT | O_TRUNC
                                                : O_WRONLY | O_CREAT | O_APPEND;
    int descriptor;
    do
        descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        missing = access == Access::Read && meansMissing(errno);
        why = std::strerror(errno);
        return -1;
    }
    const bool looked = ::fstat(descriptor, &status) == 0;
    if (!looked || !S_ISREG(status.st_mode)) {
        why = looked ? kindOf(status.st_mode) : std::strerror(errno);
        ::close(descriptor);
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool PlatformFiles::replaceFile(const std::string& path, const std::string& bytes, std::string& error)
{
    if (path.empty()) {
        error = "no path";
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "/." + name + kTemporaryMark + kTemporaryLetters;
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
