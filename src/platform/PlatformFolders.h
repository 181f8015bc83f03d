#pragma once
#include <string>

// Where the user's folders and the running program are on this system. Paths
// are absolute, use '/' and carry no trailing slash; empty means unknown.
class PlatformFolders {
public:
    // $HOME, or the password database's home folder when HOME is unset or empty.
    static std::string homeFolder();

    // The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in
    // ${XDG_CONFIG_HOME:-$HOME/.config} when it names a folder other than $HOME,
    // otherwise $HOME/Documents. The answer never depends on which folders exist
    // (the caller creates it when missing), so it stays the same from one start
    // to the next; it is never $HOME itself.
    static std::string documentsFolder();

    // The same rule for an explicit home folder and configuration folder (an
    // empty or relative configuration folder stands for home + "/.config").
    static std::string documentsFolderFor(const std::string& home, const std::string& configHome);

    // $HOME/Documents: the documents folder when user-dirs.dirs names none, and the one a
    // caller falls back on when the folder it names cannot hold what the caller keeps there.
    static std::string homeDocumentsFolder();

    // The full path of the running program's file, from /proc/self/exe.
    static std::string programPath();
};
