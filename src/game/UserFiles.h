#pragma once

#include "foundation/KaString.h"

class PlatformFolderLock;
class TiXmlDocument;

// The files the game writes in the user folder (the options file and the saves), always in
// one piece: a failed write leaves the previous file as it was.

// Starts a document of the game's files: the XML declaration and the game's version.
void beginGameDocument(TiXmlDocument& document);

// Whether a document read from the user folder is one the game can use as what its name holds.
using UserDocumentCheck = bool (*)(const TiXmlDocument& document);

// Writes the document to the file of that name in the user folder: the whole text goes to a
// temporary file beside it, which then replaces the file. A file there the game would not read
// back (a file without permission, a folder, a FIFO, a damaged document, or one usable refuses)
// is first kept aside as setAsideUnreadUserFile keeps it, and nothing is written when it cannot
// be. False, with the line "ActionManager::Save: error <reason>", when any step fails.
bool writeUserDocument(const KaString& fileName, const TiXmlDocument& document, UserDocumentCheck usable = nullptr);

// Removes the file of that name from the user folder when it is a document the game reads back
// as usable takes it (one the game wrote); anything else there (a damaged or unreadable file, a
// folder, a FIFO) is the player's still and is kept aside as setAsideUnreadUserFile keeps it.
// True when nothing of that name is left for a write to replace.
bool removeUserDocument(const KaString& fileName, UserDocumentCheck usable = nullptr);

// Keeps a file of the user folder that cannot be read out of the way of the next write of its
// name, which would replace it: "<name>.xml" becomes "<name>-unread.xml" (replacing an older one),
// which the game never reads, so the player can still mend it by hand. One log line says where it
// went, or why it could not be moved. False when it could not: the file is then the only copy,
// which nothing may write over.
bool setAsideUnreadUserFile(const KaString& fileName);

// Holds the user folder in lock for the run, a hold shared with the other running copies of the
// game. When no other copy holds it, first removes the temporary files that writes of
// writeUserDocument left there when the game was killed before they replaced their file, one log
// line each; nothing else is touched. While another copy holds it, that copy's writes may be
// under way: nothing is removed, and one line says so.
void holdUserFolder(PlatformFolderLock& lock);

// Whether name can name a save: a bare file name, with no folder part and no "..".
bool isSaveName(const KaString& name);

// Whether name may be read back from a save as an id (an object, a document or a book page):
// 1 to 64 letters, digits, '_' and '-'. Such ids become file names, so nothing else is taken.
bool isPlainName(const KaString& name);
