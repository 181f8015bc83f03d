#pragma once
#include <string>

namespace test {

// A fresh, empty folder under the system's temporary folder, removed with all
// its contents when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + relative
    std::string file(const std::string& relative) const;
    // Writes bytes to path() + "/" + relative, creating the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const;
    // The bytes of path() + "/" + relative; throws when the file cannot be read.
    std::string read(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace test
