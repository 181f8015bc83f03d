/*
 * Manages the game's XML files in the user folder. Writes go through PlatformFiles::replaceFile.
 * Before a write or a removal, a file the game would not read back is moved to a "-unread" name,
 * so that neither step destroys it. missingOrUsable is the shared test: nothing there, or a
 * readable document that passes the caller's optional check. holdUserFolder locks the folder and
 * gives the lock the removal of save leftovers, and the two name checks keep ids and save names to
 * bare file names.
 */
#include "game/UserFiles.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaUserXml.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFolderLock.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

void beginGameDocument(TiXmlDocument& document)
{
    // The declaration goes first, then a GameVersion element with major 1 and minor 0.
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement version("GameVersion");
    version.SetAttribute("major", 1);
    version.SetAttribute("minor", 0);
    document.InsertEndChild(version);
}

namespace {

// Whether what is at path is nothing, or a file the game reads back as usable takes it.
bool missingOrUsable(const KaPath& path, UserDocumentCheck usable)
{
    // An unreadable path counts as not usable, so it is moved aside rather than written over or
    // deleted.
    switch (KaFile::realPathPresence(path)) {
    case KaFile::Presence::Missing:
        return true;
    case KaFile::Presence::Unreadable:
        return false;
    case KaFile::Presence::Readable:
        break;
    }
    TiXmlDocument read;
    // With no check given, any document that loads counts as usable.
    return loadUserXml(path, read) && (!usable || usable(read));
}

} // namespace

bool writeUserDocument(const KaString& fileName, const TiXmlDocument& document, UserDocumentCheck usable)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    const KaPath path = userFolderPath(KaPath(fileName));
    std::string error;
    // The chain stops at the first failure: no user folder, then a file that is neither missing
    // nor usable and cannot be moved aside, then replaceFile's own error. Only a replaced file
    // returns true; every other path logs once below.
    if (path.size() == 0)
        error = "no user folder";
    // What the game cannot read there is the player's still: it is kept before anything replaces it.
    else if (!missingOrUsable(path, usable) && !setAsideUnreadUserFile(fileName))
        error = std::string(path.c_str()) + " cannot be read and is kept as it is";
    else if (PlatformFiles::replaceFile(path.c_str(), printer.Str(), error))
        return true;
    // The line keeps the "ActionManager::Save" text whatever file was being written.
    logMessage("ActionManager::Save: error %s\n", error.c_str());
    return false;
}

bool removeUserDocument(const KaString& fileName, UserDocumentCheck usable)
{
    const KaPath path = userFolderPath(KaPath(fileName));
    if (path.size() == 0)
        return false;
    // A missing file already counts as removed.
    if (KaFile::realPathPresence(path) == KaFile::Presence::Missing)
        return true;
    // Something unusable is moved aside instead of deleted, and the result says whether the move
    // worked, so true still means the name is free.
    if (!missingOrUsable(path, usable))
        return setAsideUnreadUserFile(fileName);
    return KaFile::DeleteFile(path);
}

bool setAsideUnreadUserFile(const KaString& fileName)
{
    const std::string path = userFolderPath(KaPath(fileName)).c_str();
    // The last ".xml" is cut off; with none, npos makes substr keep the whole path. "save1.xml"
    // becomes "save1-unread.xml", and "save1" becomes "save1-unread.xml" as well.
    const size_t extension = path.rfind(".xml");
    const std::string aside = path.substr(0, extension) + "-unread.xml";
    std::string error;
    if (PlatformFiles::moveFile(path, aside, error)) {
        logMessage("[UserFiles] %s cannot be read: it is kept as %s, and written anew.\n", path.c_str(), aside.c_str());
        return true;
    }
    logMessage("[UserFiles] %s cannot be read, nor kept aside as %s (%s): it is left as it is, and not written "
               "over.\n", path.c_str(), aside.c_str(), error.c_str());
    return false;
}

void holdUserFolder(PlatformFolderLock& lock)
{
    std::string folder = userFolderPath(KaPath("")).c_str();
    // Trailing slashes are dropped but a lone "/" is kept; "/home/u/game//" becomes
    // "/home/u/game".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // An empty user-folder path locks nothing and logs nothing.
    if (folder.empty())
        return;
    // Every file of the user folder that the game writes is an XML document.
    const auto removeLeftovers = [&folder] {
        for (const std::string& name : PlatformFiles::removeLeftovers(folder, ".xml"))
            logMessage("[UserFiles] %s/%s was left by a save cut short: it is removed.\n", folder.c_str(), name.c_str());
    };
    std::string why;
    // All three outcomes let the run go on; only Shared and Failed add a log line.
    switch (lock.hold(folder, removeLeftovers, why)) {
    case PlatformFolderLock::Hold::Alone:
        break;
    case PlatformFolderLock::Hold::Shared:
        logMessage("[UserFiles] Another copy of the game is using %s: the files its saves are writing there are "
                   "left as they are.\n", folder.c_str());
        break;
    case PlatformFolderLock::Hold::Failed:
        logMessage("[UserFiles] %s cannot be locked for this run (%s): files of saves cut short there are left as "
                   "they are.\n", folder.c_str(), why.c_str());
        break;
    }
}

bool isSaveName(const KaString& name)
{
    const char* text = name.c_str();
    // Refuses an empty name, any slash or backslash, and ".." anywhere, so "a..b" is refused too.
    return *text != '\0' && !std::strchr(text, '/') && !std::strchr(text, '\\') && !std::strstr(text, "..");
}

bool isPlainName(const KaString& name)
{
    const size_t length = name.size();
    // The length is checked before the characters: "" and any name over 64 fail at once. Only
    // ASCII letters, digits, '_' and '-' pass, so "page-7" passes and "page 7" fails.
    if (length == 0 || length > 64)
        return false;
    for (const char* c = name.c_str(); *c; ++c) {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           *c == '_' || *c == '-';
        if (!plain)
            return false;
    }
    return true;
}
