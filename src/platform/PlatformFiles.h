#pragma once
#include <string>

// Whole-file operations that must survive a crash halfway.
class PlatformFiles {
public:
    // Writes bytes to a temporary file in the same folder as path, flushes it to the disk and
    // renames it over path, so path holds either its old contents or all of the new ones.
    // False when any step fails; error then says which and why, and path is untouched.
    static bool replaceFile(const std::string& path, const std::string& bytes, std::string& error);
};
