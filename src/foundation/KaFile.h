#pragma once
#include "foundation/KaPath.h"
#include "foundation/KaStream.h"

#include <cstdint>
#include <cstdio>

// The open/close side of a file, without data.
class KaFileSystem {
public:
    virtual bool Open_2(const KaString& path, int mode) = 0;
    virtual bool IsOpen() = 0;
    virtual void Close() = 0;

protected:
    ~KaFileSystem() = default;
};

// A stdio file that is also a raw-mode byte stream (numbers travel as
// little-endian bytes). Every path goes through RealPath first, which maps the
// prefix "Backup/" into the user folder. Failures are logged and reported as
// false or 0; stream operations on a closed file return 0 or false silently.
class KaFile : public KaFileSystem, public KaStream {
public:
    enum Mode { ModeRead = 1, ModeWrite = 2, ModeAppend = 3, ModeClosed = 4 };

    KaFile();
    // Opens the path for reading.
    explicit KaFile(const KaString& path);
    ~KaFile() override;

    // Opens the path resolved by RealPath in mode 1 ("rb"), 2 ("wb") or 3
    // ("ab"), closing a file still open first; only a regular file is opened (or created to
    // write), never waiting on what is there (see presence). On failure logs
    // "[KaFile::Open_2] Le fichier %s n'existe pas.\n" with the resolved path.
    bool Open_2(const KaString& path, int mode) override;
    bool IsOpen() override { return m_file != nullptr; }
    void Close() override;

    unsigned write(const void* data, unsigned size) override;
    unsigned read(void* destination, unsigned size) override;
    bool seek(unsigned position) override;
    unsigned tell() const override;
    bool eof() const override;
    // Reads up to size bytes at offset without moving the read position; several threads may
    // call it at once on one open file, as long as none uses the stream operations meanwhile.
    // Returns the bytes read (fewer at the end of the file or on an error, 0 when closed).
    unsigned readAt(uint64_t offset, void* destination, unsigned size);

    // Size of the open file, the read position unchanged; 0 when closed or on error.
    uint32_t GetFileSize();
    // As GetFileSize, but tells an error (or a file of 4 GiB or more) from an empty file.
    bool fileSize(uint32_t& size);

    // The path as last given to Open_2, not resolved and not normalised.
    const KaPath& path() const { return m_path; }
    int mode() const { return m_mode; }

    // What a path holds for a reader.
    enum class Presence {
        Missing,    // nothing is there
        Readable,   // a regular file that opens for reading
        Unreadable, // something else: a FIFO, a device, a socket, a folder, a file without permission
    };
    // What the resolved path holds, found without waiting and without opening anything but a
    // regular file (a FIFO would hold the open for ever); what is there but unreadable is logged
    // with why, once per path and reason. Open_2 opens nothing else either, in any mode.
    static Presence presence(const KaString& path);
    // The same on a path taken as it is, without RealPath.
    static Presence realPathPresence(const KaString& realPath);
    // True when the resolved path names a regular file that can be opened for
    // reading; folders do not exist for this test.
    static bool Exists(const KaString& path);
    // The same test on a path taken as it is, without RealPath.
    static bool isReadableFile(const KaString& realPath);
    // Removes the file; logs "[KaFile::DeleteFile] Deletation of file : %s
    // failed.\n" with the resolved path on failure.
    static bool DeleteFile(const KaString& path);
    // Normalises the path, replaces a leading "./" by prefix and maps a leading
    // "Backup/" into the user folder.
    static KaPath RealPath(const KaString& path, const KaString& prefix);
    // Creates one folder at the resolved path; false when it exists or its
    // parent is missing.
    static bool makeDir(const KaString& path);
    // Records an open attempt in the core's activity document while the core's
    // file trace is on.
    static void recordActivity(const KaString& relativePath, const KaString& realPath, const char* mode,
                               bool opened);

private:
    KaPath m_path;
    int m_mode = ModeClosed;
    std::FILE* m_file = nullptr;
};

// The user folder (the documents folder + "/" + the application name, created
// with its missing parents) + "/" + relative. A documents folder that cannot hold
// it (a file, /proc, /dev/null) counts as none named: the user folder is then in
// $HOME/Documents, and a line says so. When the documents folder is unknown the
// result is empty; when the folder cannot be created one line is logged and opens
// below it fail.
KaPath userFolderPath(const KaPath& relative);
