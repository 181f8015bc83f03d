#include "platform/PlatformFolders.h"

#include "platform/PlatformFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The text of a small settings file, read only when it is a regular file (a FIFO there would
// hold every start); empty when it cannot be read. A settings file of a few lines has no use for
// more than its first mebibyte.
std::string fileText(const std::string& path)
{
    const size_t kMostBytes = size_t(1) << 20;
    bool missing = false;
    std::string why;
    const int descriptor = PlatformFiles::openRegularFile(path, PlatformFiles::Access::Read, missing, why);
    std::string text;
    if (descriptor < 0)
        return text;
    char buffer[4096];
    while (text.size() < kMostBytes) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, size_t(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(descriptor);
    return text;
}

// The documents folder when none other is named: $HOME/Documents; empty when home is unknown.
std::string homeDocuments(const std::string& home)
{
    return home.empty() ? std::string() : home + "/Documents";
}

// The folder a user-dirs.dirs line of the form KEY="$HOME/x" or KEY="/x" names
// for the key XDG_DOCUMENTS_DIR; empty when the line is about something else or
// is not of one of those two forms. What follows the closing quote (a comment) is
// no part of the value.
std::string documentsEntry(const std::string& line, const std::string& home)
{
    static const std::string key = "XDG_DOCUMENTS_DIR";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0)
        return std::string();
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string::npos || line[i] != '=')
        return std::string();
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"')
        return std::string();

    // The value ends at the first quote not escaped: the file escapes '"', '\\', '`' and '$'
    // with a backslash.
    std::string value;
    size_t c = i + 1;
    for (; c < line.size() && line[c] != '"'; ++c) {
        if (line[c] == '\\' && c + 1 < line.size())
            ++c;
        value += line[c];
    }
    if (c == line.size())
        return std::string();

    static const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
        const std::string rest = value.substr(homeVariable.size());
        if (!rest.empty() && rest[0] != '/')
            return std::string();
        if (home.empty())
            return std::string();
        return withoutTrailingSlashes(home + rest);
    }
    if (!value.empty() && value[0] == '/')
        return withoutTrailingSlashes(value);
    return std::string();
}

} // namespace

std::string PlatformFolders::homeFolder()
{
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()))
            if (entry->pw_dir)
                home = entry->pw_dir;
    }
    return withoutTrailingSlashes(home);
}

std::string PlatformFolders::documentsFolder()
{
    return documentsFolderFor(homeFolder(), environment("XDG_CONFIG_HOME"));
}

std::string PlatformFolders::documentsFolderFor(const std::string& homeGiven, const std::string& configHome)
{
    const std::string home = withoutTrailingSlashes(homeGiven);
    std::string configFolder;
    if (!configHome.empty() && configHome[0] == '/')
        configFolder = withoutTrailingSlashes(configHome);
    else if (!home.empty())
        configFolder = home + "/.config";

    std::string named;
    if (!configFolder.empty()) {
        std::istringstream dirs(fileText(configFolder + "/user-dirs.dirs"));
        std::string line;
        while (std::getline(dirs, line)) {
            const std::string entry = documentsEntry(line, home);
            if (!entry.empty())
                named = entry;
        }
    }
    if (!named.empty() && named != home)
        return named;
    return homeDocuments(home);
}

std::string PlatformFolders::homeDocumentsFolder()
{
    return homeDocuments(homeFolder());
}

std::string PlatformFolders::programPath()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}
