#pragma once
#include "foundation/KaList.h"
#include "foundation/KaPath.h"

#include <string>
#include <vector>

// One file of a folder listing.
struct FolderEntry {
    enum Kind { Other = 0, File = 1, Folder = 2 };

    // Relative to the folder first listed, built from the prefix given to listFolder.
    KaPath relativePath;
    // The folder argument of listFolder (unresolved) + "/" + the entry's name.
    KaPath fullPath;
    int kind = Other;
};

// Walks the entries of one folder in byte-wise name order ("." and ".." are
// not listed), so that every run sees the same order on every file system.
class KaFolderIterator {
public:
    static const unsigned kSubFolder = 0x10;
    static const unsigned kArchive = 0x20;
    static const unsigned kReadOnly = 0x01;

    struct Entry {
        bool valid = false;
        // kSubFolder for a folder, kArchive for a regular file, 0 for anything else.
        unsigned attributes = 0;
        std::string fileName;

        KaString name() const { return KaString(fileName.c_str()); }
        bool isFolder() const { return (attributes & kSubFolder) != 0; }
        bool isFile() const { return (attributes & (kArchive | kReadOnly)) != 0; }
    };

    KaFolderIterator() = default;
    ~KaFolderIterator() { close(); }
    KaFolderIterator(const KaFolderIterator&) = delete;
    KaFolderIterator& operator=(const KaFolderIterator&) = delete;

    // Starts walking the folder, used as given (not resolved); a trailing '/'
    // makes no difference. True when the folder could be read.
    bool open(const KaPath& folder);
    // The next entry; false when there are no more.
    bool next(Entry& out);
    void close();

    const KaPath& folder() const { return m_folder; }

private:
    bool m_open = false;
    KaPath m_folder;
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

// Appends the files of the folder (resolved with KaFile::RealPath) to out in
// name order; with recursive set, the files of each sub-folder come where that
// sub-folder sorts, their relative paths below prefix + name + "/". A missing
// folder appends nothing.
void listFolder(const KaString& folder, KaList<FolderEntry>& out, bool recursive, const KaString& prefix);

// The path when it names a readable file; otherwise the first file of the same
// name found below a sibling folder one of whose "-"-separated name parts is a
// key of the core's settings; otherwise empty. Used only while the core's
// variant lookup is on.
KaPath variantLookup(const KaPath& path);
