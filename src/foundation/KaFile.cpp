/*
 * Opens files through platform descriptors that never wait on the path, then wraps each descriptor
 * in a stdio stream. Reads, writes, seeks and size queries go through that stream, while readAt
 * uses positional reads on the same descriptor. Before any open, RealPath rewrites a logical path:
 * "./" takes the prefix, "Backup/" goes to the user folder, and the core's variant lookup may swap
 * in another path. Opens can be recorded in the core's activity document. A refusal other than a
 * missing file is logged only once per path and reason.
 */
#include "foundation/KaFile.h"

#include "foundation/KaCore.h"
#include "foundation/KaFolderIterator.h"
#include "foundation/KaLog.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFolders.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// RealPath resolves paths that begin with this text into the user folder.
const KaString g_userFolderPrefix("Backup/");

namespace {

// How each mode opens its file: the platform's access and stdio's mode for the stream.
bool accessOf(int mode, PlatformFiles::Access& access, const char*& how)
{
    // An unknown mode is refused before the file system is touched.
    switch (mode) {
    case KaFile::ModeRead: access = PlatformFiles::Access::Read; how = "rb"; return true;
    case KaFile::ModeWrite: access = PlatformFiles::Access::Write; how = "wb"; return true;
    case KaFile::ModeAppend: access = PlatformFiles::Access::Append; how = "ab"; return true;
    default: return false;
    }
}

const char* traceText(int mode)
{
    switch (mode) {
    case KaFile::ModeRead: return "binary read";
    case KaFile::ModeWrite: return "binary write";
    case KaFile::ModeAppend: return "binary append";
    default: return "";
    }
}

// Says once per path and reason why something there cannot be opened: the same files are looked
// at again and again (the main menu asks after every save each time it is shown).
void reportRefusedPath(const KaPath& realPath, const std::string& why)
{
    // The set is shared by every caller, so inserts are guarded. The key is the pair of path and
    // reason, so the same path can be reported again for a new reason.
    static std::mutex lock;
    static std::set<std::pair<std::string, std::string>> reported;
    {
        std::lock_guard<std::mutex> hold(lock);
        // The lock is released before logging, so only the set is held under it.
        if (!reported.emplace(realPath.c_str(), why).second)
            return;
    }
    logMessage("[KaFile] %s cannot be opened: %s; it is taken as unreadable.\n",
               logValue(realPath).c_str(), why.c_str());
}

// Opens the path without ever waiting on it (see PlatformFiles::openRegularFile); -1 when it
// cannot, with missing telling a path where nothing is. Anything else that stops the open is
// logged once.
int openDescriptor(const KaPath& realPath, PlatformFiles::Access access, bool& missing)
{
    std::string why;
    const int descriptor = PlatformFiles::openRegularFile(realPath.c_str(), access, missing, why);
    // A missing file is not logged here; callers report it as Presence::Missing.
    if (descriptor < 0 && !missing)
        reportRefusedPath(realPath, why);
    return descriptor;
}

// The stream of the path opened in the mode; null when it cannot be opened.
std::FILE* openStream(const KaPath& realPath, int mode)
{
    PlatformFiles::Access access;
    const char* how = nullptr;
    bool missing = false;
    if (!accessOf(mode, access, how))
        return nullptr;
    const int descriptor = openDescriptor(realPath, access, missing);
    if (descriptor < 0)
        return nullptr;
    // The stdio mode matches the access the descriptor was opened with. On success, the stream
    // owns the descriptor and fclose closes it; on failure, the descriptor is closed here.
    std::FILE* file = fdopen(descriptor, how);
    if (!file)
        close(descriptor);
    return file;
}

bool startsWith(const KaString& text, const char* prefix)
{
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Creates the folder and its missing parents; true when it is a folder afterwards.
bool makeFolderWithParents(const char* folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Errors from creation are ignored: the result depends only on whether a folder exists now, so
    // one that already existed counts as success.
    return std::filesystem::is_directory(folder, error);
}

// Sets folder to the user folder in that documents folder and makes it with its missing parents;
// false, logged once per folder, when it cannot be made.
bool makeUserFolder(const std::string& documents, KaPath& folder, std::set<std::string>& reported)
{
    folder = KaPath(documents.c_str());
    folder += "/";
    folder += KaCore::instance()->applicationName();
    if (makeFolderWithParents(folder.c_str()))
        return true;
    // The reported set belongs to userFolderPath and is keyed by folder path.
    if (reported.insert(folder.c_str()).second)
        logMessage("[userFolderPath] Le dossier utilisateur %s ne peut etre cree.\n", folder.c_str());
    return false;
}

} // namespace

KaFile::KaFile()
{
    setTextMode(false);
}

KaFile::KaFile(const KaString& path) : KaFile()
{
    // A failed open leaves the object closed; IsOpen tells the caller.
    Open_2(path, ModeRead);
}

KaFile::~KaFile()
{
    KaFile::Close();
}

bool KaFile::Open_2(const KaString& path, int mode)
{
    // Reopening closes the current stream first.
    if (m_file)
        KaFile::Close();
    // Keeps the path as given, not the resolved one.
    static_cast<KaString&>(m_path) = path;
    const KaPath real = RealPath(path, "");
    m_file = openStream(real, mode);
    if (m_file) {
        recordActivity(path, real, traceText(mode), true);
        m_position = 0;
        m_mode = mode;
        return true;
    }
    // Logged for every failed open, including a refusal already reported once by
    // reportRefusedPath.
    logMessage("[KaFile::Open_2] Le fichier %s n'existe pas.\n", logValue(real).c_str());
    recordActivity(path, real, traceText(mode), false);
    return false;
}

void KaFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    // Resets even when nothing is open, so repeated Close calls leave the same state.
    m_position = 0;
    m_file = nullptr;
    m_mode = ModeClosed;
}

unsigned KaFile::write(const void* data, unsigned size)
{
    return m_file ? unsigned(std::fwrite(data, 1, size, m_file)) : 0;
}

unsigned KaFile::read(void* destination, unsigned size)
{
    return m_file ? unsigned(std::fread(destination, 1, size, m_file)) : 0;
}

unsigned KaFile::readAt(uint64_t offset, void* destination, unsigned size)
{
    if (!m_file)
        return 0;
    // pread takes its offset explicitly, so the stream's position is neither used nor moved.
    const int descriptor = fileno(m_file);
    unsigned char* target = static_cast<unsigned char*>(destination);
    unsigned got = 0;
    // Short reads continue and EINTR is retried; end of file or another error stops the loop.
    // Example: 4096 bytes asked with 100 left gives 100, then 0, and returns 100.
    while (got < size) {
        const ssize_t count = pread(descriptor, target + got, size - got, off_t(offset + got));
        if (count > 0)
            got += unsigned(count);
        else if (count == 0 || errno != EINTR)
            break;
    }
    return got;
}

bool KaFile::seek(unsigned position)
{
    return m_file && std::fseek(m_file, long(position), SEEK_SET) == 0;
}

unsigned KaFile::tell() const
{
    if (!m_file)
        return 0;
    const long position = std::ftell(m_file);
    return position < 0 ? 0 : unsigned(position);
}

bool KaFile::eof() const
{
    return m_file && std::feof(m_file);
}

bool KaFile::fileSize(uint32_t& size)
{
    size = 0;
    if (!m_file)
        return false;
    // The current position is saved first and restored afterwards, so measuring the size does not
    // move later reads.
    const long here = std::ftell(m_file);
    const bool measured = here >= 0 && std::fseek(m_file, 0, SEEK_END) == 0;
    const long end = measured ? std::ftell(m_file) : -1;
    const bool restored = here >= 0 && std::fseek(m_file, here, SEEK_SET) == 0;
    // Sizes above 32 bits are refused rather than truncated; size stays 0 on any failure.
    if (!restored || end < 0 || std::ferror(m_file) || (unsigned long)end > 0xFFFFFFFFul)
        return false;
    size = uint32_t(end);
    return true;
}

uint32_t KaFile::GetFileSize()
{
    uint32_t size = 0;
    // 0 stands both for an empty file and for a size that cannot be read.
    return fileSize(size) ? size : 0;
}

bool KaFile::Exists(const KaString& path)
{
    // A file that exists but cannot be read counts as absent here.
    return presence(path) == Presence::Readable;
}

bool KaFile::isReadableFile(const KaString& realPath)
{
    return realPathPresence(realPath) == Presence::Readable;
}

KaFile::Presence KaFile::presence(const KaString& path)
{
    return realPathPresence(RealPath(path, ""));
}

KaFile::Presence KaFile::realPathPresence(const KaString& realPath)
{
    bool missing = false;
    // Readability is tested by actually opening the file, then closing the descriptor at once.
    const int descriptor = openDescriptor(KaPath(realPath), PlatformFiles::Access::Read, missing);
    if (descriptor < 0)
        return missing ? Presence::Missing : Presence::Unreadable;
    close(descriptor);
    return Presence::Readable;
}

bool KaFile::DeleteFile(const KaString& path)
{
    const KaPath real = RealPath(path, "");
    if (std::remove(real.c_str()) == 0)
        return true;
    logMessage("[KaFile::DeleteFile] Deletation of file : %s failed.\n", logValue(real).c_str());
    return false;
}

KaPath KaFile::RealPath(const KaString& path, const KaString& prefix)
{
    // An empty path skips every rewrite.
    KaPath p(path);
    if (p.size() == 0)
        return p;
    // Example: "./a.png" with prefix "data/" becomes "data/a.png". Because this step runs first,
    // "./Backup/x" with an empty prefix still reaches the user folder.
    if (startsWith(p, "./"))
        p = KaPath(prefix + KaString(p.c_str() + 2));
    if (startsWith(p, g_userFolderPrefix.c_str()))
        p = userFolderPath(KaPath(p.c_str() + g_userFolderPrefix.size()));
    // existingInstance does not create a core just to resolve a path; without a core there is no
    // variant lookup.
    KaCore* core = KaSingleton<KaCore>::existingInstance();
    if (core && core->variantLookup()) {
        const KaPath variant = variantLookup(p);
        // An empty result means no variant, and the path is kept.
        if (variant.size() != 0)
            p = variant;
    }
    return p;
}

bool KaFile::makeDir(const KaString& path)
{
    // Creates one level only, with mode 0755; this is false when the folder already exists or a
    // parent is missing.
    return mkdir(RealPath(path, "").c_str(), 0755) == 0;
}

void KaFile::recordActivity(const KaString& relativePath, const KaString& realPath, const char* mode, bool opened)
{
    KaCore* core = KaSingleton<KaCore>::existingInstance();
    if (!core || !core->fileTrace())
        return;
    TiXmlElement file("File");
    file.SetAttribute("relativePath", relativePath.c_str());
    file.SetAttribute("realPath", realPath.c_str());
    file.SetAttribute("mode", mode);
    file.SetAttribute("opened", opened ? 1 : 0);
    TiXmlElement* activities = core->activityDocument().FirstChildElement("Activities");
    // The "Activities" root is made by the KaCore constructor; without it, nothing is recorded.
    if (!activities)
        return;
    TiXmlElement* fileActivity = activities->FirstChildElement("KaFileActivity");
    // The "KaFileActivity" element is made on first use; each later File element is appended to
    // it.
    if (!fileActivity)
        fileActivity = activities->InsertEndChild(TiXmlElement("KaFileActivity"))->ToElement();
    fileActivity->InsertEndChild(file);
}

KaPath userFolderPath(const KaPath& relative)
{
    // One line per folder that cannot be made, however often paths below it are resolved.
    static std::set<std::string> reported;
    const std::string documents = PlatformFolders::documentsFolder();
    if (documents.empty()) {
        if (reported.insert("").second)
            logMessage("[userFolderPath] Le dossier des documents est introuvable.\n");
        // An empty result makes RealPath return an empty path for "Backup/" paths.
        return KaPath();
    }
    KaPath folder;
    // The folder is checked and made on every resolution, so one removed while the program runs is
    // made again.
    if (!makeUserFolder(documents, folder, reported)) {
        // A documents folder named by user-dirs.dirs that cannot hold the user folder (a file,
        // /proc, /dev/null) counts as none named.
        const std::string fallback = PlatformFolders::homeDocumentsFolder();
        KaPath instead;
        if (!fallback.empty() && fallback != documents && makeUserFolder(fallback, instead, reported)) {
            // Keyed on both folders, so the switch is reported once per pair.
            if (reported.insert(std::string(folder.c_str()) + "\n" + instead.c_str()).second)
                logMessage("[userFolderPath] The user folder is %s instead, as without a documents folder named.\n",
                           instead.c_str());
            // When the fallback cannot be made either, the first folder's path is kept.
            folder = instead;
        }
    }
    folder += "/";
    // Example: "save1.dat" becomes the documents folder, "/", the application name, "/", then
    // "save1.dat".
    folder += relative;
    return folder;
}
