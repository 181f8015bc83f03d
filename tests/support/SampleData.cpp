/*
 * Copies sample data from the source tree's data folder into a temporary folder. copySample builds
 * one SampleCopy, asks it for the requested path, then asks the same object for the shared GUI
 * folder, but only when the first pass copied at least one Lua file; the Lua count is kept on the
 * object, so it covers both passes. A path that does not exist as given is looked up under each
 * subfolder of its parent, so a file kept per language is copied once under each language folder.
 */
#include "support/SampleData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

namespace {

const std::filesystem::path kSample = std::filesystem::path(KA_SOURCE_DIR) / "data";
const char* const kSharedGuiFolder = "GUI/Common";

// Copies one file or every file under one folder; counts the Lua files copied.
class SampleCopy {
public:
    explicit SampleCopy(const TempDir& folder) : m_folder(folder) {}

    bool tree(const std::filesystem::path& relative)
    {
        const std::filesystem::path source = kSample / relative;
        if (!std::filesystem::exists(source))
            return languageTwins(relative);
        if (!std::filesystem::is_directory(source))
            return file(relative);
        bool copied = true;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
            if (entry.is_regular_file())
                copied = file(std::filesystem::relative(entry.path(), kSample)) && copied;
        }
        return copied;
    }

    int luaFiles() const { return m_luaFiles; }

private:
    // A file the sample keeps only in language folders, as the program finds it: every
    // "<folder>/<language>/<name>" there is of it; false when there is none.
    bool languageTwins(const std::filesystem::path& relative)
    {
        const std::filesystem::path folder = kSample / relative.parent_path();
        if (!std::filesystem::is_directory(folder))
            return false;
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Example: relative "GUI/MainMenu.lua" and subfolder entry "GUI/en" give twin
            // "GUI/en/MainMenu.lua", which is copied only if that file exists.
            const std::filesystem::path twin = relative.parent_path() / entry.path().filename() / relative.filename();
            if (entry.is_directory() && std::filesystem::is_regular_file(kSample / twin))
                found = file(twin) || found;
        }
        return found;
    }

    bool file(const std::filesystem::path& relative)
    {
        std::ifstream in(kSample / relative, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        m_folder.write(relative.generic_string(), bytes.str());
        if (relative.extension() == ".lua")
            ++m_luaFiles;
        return true;
    }

    const TempDir& m_folder;
    int m_luaFiles = 0;
};

} // namespace

bool copySample(const TempDir& folder, const std::string& relative)
{
    SampleCopy copy(folder);
    if (!copy.tree(relative))
        return false;
    // The short-circuit skips the shared folder when no Lua file was copied, and a failure there
    // fails the whole copy.
    return copy.luaFiles() == 0 || copy.tree(kSharedGuiFolder);
}

} // namespace test
