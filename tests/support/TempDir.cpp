/*
 * Creates a uniquely named folder with mkdtemp under TMPDIR, or under /tmp when TMPDIR is unset or
 * empty. file, write and read join a relative path onto it with "/", with no check or
 * normalisation of that path. The destructor removes the whole tree and ignores any error.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvendel.XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated
    // buffer rather than the string's own data.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("TempDir: mkdtemp failed");
    m_path = buffer.data();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::file(const std::string& relative) const
{
    return m_path + "/" + relative;
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const
{
    const std::string full = file(relative);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checking the stream after the write catches a failed open as well as a failed write.
    if (!out)
        throw std::runtime_error("TempDir: cannot write " + full);
    return full;
}

std::string TempDir::read(const std::string& relative) const
{
    const std::string full = file(relative);
    std::ifstream in(full, std::ios::binary);
    if (!in)
        throw std::runtime_error("TempDir: cannot read " + full);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace test
