/*
 * Lists one folder's entries into a vector at open time and sorts them, so next() only steps
 * through that snapshot. listFolder builds recursive file listings on top of it, and variantLookup
 * walks sub-folders whose dash-separated names match core settings. Both recursions are capped in
 * depth.
 */
#include "foundation/KaFolderIterator.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Linked folders may lead back to themselves; walks stop this deep.
const int kMaxVariantDepth = 16;
const int kMaxListingDepth = 64;

KaPath variantLookupAt(const KaPath& path, int depth)
{
    // A readable file ends the search. Otherwise the search continues below this file's folder,
    // one level deeper per matching sub-folder.
    if (KaFile::isReadableFile(path))
        return path;
    if (depth >= kMaxVariantDepth)
        return KaPath();
    const KaPath dir = path.directory();
    const KaPath name = path.fileName();
    KaCore* core = KaCore::instance();
    KaFolderIterator folders;
    // An empty directory part means the file's folder is the current one.
    if (!folders.open(dir.size() ? dir : KaPath(".")))
        return KaPath();
    KaFolderIterator::Entry entry;
    while (folders.next(entry)) {
        if (!entry.isFolder())
            continue;
        const KaArray<KaString> parts = entry.name().split("-");
        // Each matching part tries its folder in order. The first hit in name order wins, and a
        // miss falls through to the next part or folder.
        for (const KaString& part : parts) {
            if (!core->hasSetting(part))
                continue;
            const KaString folder = dir.size() ? dir + "/" + entry.name() : entry.name();
            const KaPath found = variantLookupAt(KaPath(folder + "/" + name), depth + 1);
            if (found.size())
                return found;
        }
    }
    return KaPath();
}

} // namespace

bool KaFolderIterator::open(const KaPath& folder)
{
    close();
    m_folder = folder;
    std::string pattern = folder.c_str();
    // A lone "/" is kept, so the root is not turned into the empty pattern.
    if (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();

    std::error_code error;
    fs::directory_iterator it(pattern.empty() ? "." : pattern, error);
    if (error)
        return false;
    // An error while advancing stops the listing early. open still returns true with the entries
    // read so far.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        Entry entry;
        entry.valid = true;
        entry.fileName = it->path().filename().string();
        std::error_code kindError;
        // An entry whose kind cannot be read, or that is neither a folder nor a regular file,
        // keeps attributes 0 and is skipped by listFolder.
        if (it->is_directory(kindError))
            entry.attributes = kSubFolder;
        else if (it->is_regular_file(kindError))
            entry.attributes = kArchive;
        m_entries.push_back(entry);
    }
    // strcmp compares bytes as unsigned char, so "B" sorts before "a".
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::strcmp(a.fileName.c_str(), b.fileName.c_str()) < 0;
    });
    m_open = true;
    return true;
}

bool KaFolderIterator::next(Entry& out)
{
    // A failed call leaves out marked invalid.
    out.valid = false;
    if (!m_open || m_next >= m_entries.size())
        return false;
    out = m_entries[m_next++];
    return true;
}

void KaFolderIterator::close()
{
    m_open = false;
    m_entries.clear();
    m_next = 0;
}

namespace {

void listFolderAt(const KaString& folder, KaList<FolderEntry>& out, bool recursive, const KaString& prefix, int depth)
{
    KaFolderIterator iterator;
    // Each level resolves its own unresolved folder argument again.
    if (!iterator.open(KaFile::RealPath(folder, "")))
        return;
    KaFolderIterator::Entry entry;
    while (iterator.next(entry)) {
        const KaString name = entry.name();
        FolderEntry item;
        item.fullPath = KaPath(folder.size() ? folder + "/" + name : name);
        item.relativePath = KaPath(prefix.size() ? prefix + "/" + name : name);
        if (entry.isFolder()) {
            // Folders are never appended themselves. Past the depth cap, their contents are
            // dropped without a log line.
            if (recursive && depth < kMaxListingDepth)
                listFolderAt(item.fullPath, out, true, prefix + name + "/", depth + 1);
        } else if (entry.isFile()) {
            item.kind = FolderEntry::File;
            out.pushBack(item);
        }
    }
}

} // namespace

void listFolder(const KaString& folder, KaList<FolderEntry>& out, bool recursive, const KaString& prefix)
{
    listFolderAt(folder, out, recursive, prefix, 0);
}

KaPath variantLookup(const KaPath& path)
{
    return variantLookupAt(path, 0);
}
