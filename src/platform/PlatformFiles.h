#pragma once
#include <string>
#include <vector>

// Whole-file operations that must survive a crash halfway, and opens that never wait.
class PlatformFiles {
public:
    // How openRegularFile opens a file: for reading, for writing from nothing, or for writing at
    // its end; a file to write is created when missing.
    enum class Access { Read, Write, Append };

    // Opens path (links followed) only when it names a regular file, or to write when nothing is
    // there: a FIFO, a device, a socket or a folder is refused before anything opens it, since
    // opening a FIFO waits for the other end for ever and opening a device may act on it; the open
    // itself never waits either. The descriptor (closed on exec, in blocking mode), or -1 with
    // why saying what is wrong ("it is a FIFO", "Permission denied", ...); for Read, missing
    // tells a path where nothing is (nor can be) from one that holds something unreadable.
    static int openRegularFile(const std::string& path, Access access, bool& missing, std::string& why);

    // Writes bytes to a temporary file in the same folder as path, flushes it to the disk and
    // renames it over path, so path holds either its old contents or all of the new ones. The
    // temporary file has a hidden name with a fixed mark, ".<name>.in-writing-XXXXXX" for a path
    // ending in "<name>", which no copy a person keeps of a file is given.
    // False when any step fails; error then says which and why, and path is untouched.
    static bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);

    // Gives the file at from the name to (in the same file system), replacing a file there. False
    // when it cannot; error then says why, and both names are as they were.
    static bool moveFile(const std::string& from, const std::string& to, std::string& error);

    // Removes the temporary files replaceFile left in folder when the process ended before their
    // rename: the regular files with the name and mark replaceFile gives them, for a name that
    // ends with targetSuffix. Nothing else is touched. A write of another process may still be
    // under way in such a file: the caller makes sure none is (see PlatformFolderLock). The names
    // of the files removed.
    static std::vector<std::string> removeLeftovers(const std::string& folder, const std::string& targetSuffix);
};
