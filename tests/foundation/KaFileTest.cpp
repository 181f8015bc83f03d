/*
 * Tests KaFile, a stream over files: opening in read, write and append modes, reads and writes,
 * logged failures, and mapping of the "Backup/" prefix to a per-user folder. It also checks that
 * what is not a regular file is refused, how the user folder is made or falls back, the trace of
 * open attempts, and the shared stream contract. The fixture points HOME at an empty temporary
 * folder, unsets XDG_CONFIG_HOME and sets the application name, so the user folder is
 * HOME/Documents/<name>. Tests that need a user-dirs.dirs file write one under m_dir/config and
 * point XDG_CONFIG_HOME there. Log output is checked through LogCapture, often down to a line
 * appearing only once.
 */
#include "foundation/KaCore.h"
#include "foundation/KaFile.h"

#include "support/FifoWatch.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/StreamContract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the bytes compare exactly as they were written.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh HOME without Documents or user-dirs.dirs, so that the user folder is
// HOME + "/Documents/" + the application name.
class KaFileTest : public ::testing::Test {
protected:
    // The new HOME holds no Documents folder and no configuration, so the user folder falls back
    // to HOME/Documents.
    void SetUp() override
    {
        m_env.set("HOME", m_home.path());
        m_env.unset("XDG_CONFIG_HOME");
        // The KaCore instance is shared by every test, so its name is saved here and restored in
        // TearDown.
        m_savedName = KaCore::instance()->applicationName();
        KaCore::instance()->setApplicationName("Orvendel Test");
    }
    void TearDown() override { KaCore::instance()->setApplicationName(m_savedName); }

    // The user folder expected when nothing names a documents folder.
    std::string userFolder() const { return m_home.path() + "/Documents/Orvendel Test"; }

    test::TempDir m_home;
    test::TempDir m_dir;
    test::ScopedEnvironment m_env;
    KaString m_savedName;
};

} // namespace

TEST_F(KaFileTest, ClosedFileAnswersQuietly)
{
    test::LogCapture log;
    KaFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.mode(), KaFile::ModeClosed);
    EXPECT_FALSE(file.isTextMode());
    char buffer[4] = {};
    // On a closed file, read and write return 0, seek fails and tell is 0, and no log line is
    // written (checked at 595).
    EXPECT_EQ(file.read(buffer, 4), 0u);
    EXPECT_EQ(file.write("abcd", 4), 0u);
    EXPECT_FALSE(file.seek(0));
    EXPECT_EQ(file.tell(), 0u);
    EXPECT_FALSE(file.eof());
    EXPECT_EQ(file.GetFileSize(), 0u);
    file.Close();
    EXPECT_EQ(log.text(), "");
}

TEST_F(KaFileTest, WriteAppendAndReadBack)
{
    const std::string path = m_dir.file("data.bin");
    {
        KaFile out;
        ASSERT_TRUE(out.Open_2(path.c_str(), KaFile::ModeWrite));
        EXPECT_EQ(out.mode(), KaFile::ModeWrite);
        // The integer is written low byte first: 0x01020304 becomes bytes 04 03 02 01, as compared
        // at 613.
        out << uint32_t(0x01020304);
        EXPECT_EQ(out.write("xy", 2), 2u);
    }
    {
        KaFile more;
        // Append mode adds 'z' after the 6 bytes already there, giving 7.
        ASSERT_TRUE(more.Open_2(path.c_str(), KaFile::ModeAppend));
        more << 'z';
    }
    EXPECT_EQ(readAll(path), std::string("\x04\x03\x02\x01xyz", 7));

    KaFile in(path.c_str());
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.mode(), KaFile::ModeRead);
    uint32_t value = 0;
    in >> value;
    EXPECT_EQ(value, 0x01020304u);
    EXPECT_EQ(in.tell(), 4u);
    EXPECT_EQ(in.GetFileSize(), 7u);
    EXPECT_EQ(in.tell(), 4u); // the size query keeps the position
    char rest[8] = {};
    // Asking for 8 bytes at position 4 of a 7-byte file returns 3; eof is then set, and a
    // successful seek clears it.
    EXPECT_EQ(in.read(rest, 8), 3u);
    EXPECT_STREQ(rest, "xyz");
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(in.seek(1));
    EXPECT_FALSE(in.eof());
    in.Close();
    EXPECT_FALSE(in.IsOpen());
    EXPECT_EQ(in.mode(), KaFile::ModeClosed);
}

TEST_F(KaFileTest, FailedOpenLogsTheResolvedPath)
{
    KaFile file;
    test::LogCapture log;
    // The "Backup/" prefix is resolved into the user folder before opening, so the log names the
    // resolved path while path() keeps the one given.
    EXPECT_FALSE(file.Open_2("Backup/missing.xml", KaFile::ModeRead));
    EXPECT_EQ(log.text(), "[KaFile::Open_2] Le fichier " + userFolder() + "/missing.xml n'existe pas.\n");
    EXPECT_EQ(file.mode(), KaFile::ModeClosed);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ(file.path().c_str(), "Backup/missing.xml");

    // stdio would open a folder for reading; it is no file.
    EXPECT_FALSE(file.Open_2(m_dir.path().c_str(), KaFile::ModeRead));
    EXPECT_EQ(file.mode(), KaFile::ModeClosed);

    // A mode that is none of the three opens nothing.
    const std::string existing = m_dir.write("x", "1");
    // 7 is none of the three modes, so nothing is opened.
    EXPECT_FALSE(file.Open_2(existing.c_str(), 7));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(KaFileTest, PathIsKeptAsGiven)
{
    m_dir.write("a/b.txt", "ok");
    // The path with backslashes still opens, but path() returns it unchanged, not normalised.
    const std::string given = m_dir.path() + "/a\\\\b.txt";
    KaFile file;
    ASSERT_TRUE(file.Open_2(given.c_str(), KaFile::ModeRead));
    EXPECT_EQ(std::string(file.path().c_str()), given);
}

TEST_F(KaFileTest, ReopeningAnOpenFileClosesItFirst)
{
    const std::string first = m_dir.file("first.txt");
    const std::string second = m_dir.write("second.txt", "2");
    KaFile file;
    ASSERT_TRUE(file.Open_2(first.c_str(), KaFile::ModeWrite));
    file.write("pending", 7); // still in the stdio buffer
    // The second open first closes the written FILE, which flushes its buffer.
    ASSERT_TRUE(file.Open_2(second.c_str(), KaFile::ModeRead));
    // The first FILE was closed, so its buffered bytes reached the disk.
    EXPECT_EQ(readAll(first), "pending");
    char c = 0;
    EXPECT_EQ(file.read(&c, 1), 1u);
    EXPECT_EQ(c, '2');
}

TEST_F(KaFileTest, ExistsOnlyForRegularFiles)
{
    const std::string file = m_dir.write("here.png", "x");
    fs::create_directories(m_dir.file("folder"));
    EXPECT_TRUE(KaFile::Exists(file.c_str()));
    EXPECT_FALSE(KaFile::Exists(m_dir.file("folder").c_str()));
    EXPECT_FALSE(KaFile::Exists(m_dir.file("missing.png").c_str()));
    EXPECT_FALSE(KaFile::Exists(""));
    // Exists also resolves "Backup/": false until the file is made in the user folder, true
    // afterwards.
    EXPECT_FALSE(KaFile::Exists("Backup/save0.xml"));
    fs::create_directories(userFolder());
    std::ofstream(userFolder() + "/save0.xml") << "s";
    EXPECT_TRUE(KaFile::Exists("Backup/save0.xml"));
}

// A FIFO in place of a file would hold any open of it for ever (until something opens its other
// end), and opening a device may act on it: what is not a regular file is refused before it is
// opened, in every mode, and said once per path however often it is looked at.
TEST_F(KaFileTest, WhatIsNotARegularFileIsRefusedUnopenedAndSaidOnce)
{
    // Binding a Unix socket to this path creates a socket file there; the length is checked
    // against sun_path first.
    const std::string socketPath = m_dir.file("socket.xml");
    const int socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketDescriptor, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_directories(m_dir.file("folder.xml"));
    // A symlink to /dev/null: the check follows the link and finds a device.
    fs::create_symlink("/dev/null", m_dir.file("device.xml"));
    test::FifoWatch fifo(m_dir.file("fifo.xml"));

    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo.xml", "it is a FIFO"},
        {"folder.xml", "it is a folder"},
        {"device.xml", "it is a device"},
        {"socket.xml", "it is a socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.file(c.name);
        std::string logged;
        {
            test::LogCapture log;
            // Two looks, each trying all three modes, must still produce the line for this path
            // only once.
            for (int look = 0; look < 2; ++look) {
                EXPECT_EQ(KaFile::presence(path.c_str()), KaFile::Presence::Unreadable);
                EXPECT_FALSE(KaFile::Exists(path.c_str()));
                for (int mode : {KaFile::ModeRead, KaFile::ModeWrite, KaFile::ModeAppend}) {
                    KaFile file;
                    EXPECT_FALSE(file.Open_2(path.c_str(), mode)) << mode;
                }
            }
            logged = log.text();
        }
        const std::string line = "[KaFile] " + path + " cannot be opened: " + c.reason + "; it is taken as unreadable.\n";
        // Position 0 means the line comes first, and no second match from position 1 means it was
        // written once.
        EXPECT_EQ(logged.find(line), 0u) << logged;
        EXPECT_EQ(logged.find(line, 1), std::string::npos) << "once: " << logged;
    }
    // opened() staying false shows that no attempt reached the FIFO.
    EXPECT_FALSE(fifo.opened());
    EXPECT_TRUE(fs::is_fifo(m_dir.file("fifo.xml")));
    EXPECT_TRUE(fs::is_directory(m_dir.file("folder.xml")));
    ::close(socketDescriptor);

    // What is a file, or nothing, is told apart from all that, and says nothing.
    test::LogCapture log;
    const std::string file = m_dir.write("file.xml", "x");
    EXPECT_EQ(KaFile::presence(file.c_str()), KaFile::Presence::Readable);
    EXPECT_EQ(KaFile::presence(m_dir.file("missing.xml").c_str()), KaFile::Presence::Missing);
    // A path that runs through a regular file counts as Missing, not Unreadable.
    EXPECT_EQ(KaFile::presence(m_dir.file("file.xml/below.xml").c_str()), KaFile::Presence::Missing);
    EXPECT_EQ(KaFile::presence("Backup/missing.xml"), KaFile::Presence::Missing);
    EXPECT_EQ(log.text(), "");
}

// A file its reader may not read is there all the same: it is unreadable, not missing.
TEST_F(KaFileTest, AFileWithoutReadPermissionIsUnreadableNotMissing)
{
    // The folder may be crossed by anyone, the file read by no one but root.
    fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string path = m_dir.write("options.xml", "<MusicOn value=\"0\"/>");
    // With no permission bits, only root could still read the file.
    fs::permissions(path, fs::perms::none);
    // Root reads everything: the look is made by a child that gives up root for good.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // When running as root, the child switches to group and user 65534 and exits with 2 if
        // either change fails.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        test::LogCapture log;
        const bool unreadable = KaFile::presence(path.c_str()) == KaFile::Presence::Unreadable;
        const bool said = log.text() == "[KaFile] " + path + " cannot be opened: Permission denied; it is taken as "
                                        "unreadable.\n";
        // The child's exit status carries the result: 0 only if the file is Unreadable and the
        // permission error is logged exactly.
        _exit(unreadable && said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(KaFileTest, DeleteFileLogsFailures)
{
    const std::string file = m_dir.write("gone.txt", "x");
    EXPECT_TRUE(KaFile::DeleteFile(file.c_str()));
    EXPECT_FALSE(fs::exists(file));
    test::LogCapture log;
    EXPECT_FALSE(KaFile::DeleteFile(file.c_str()));
    // The second delete finds nothing and logs the path it tried.
    EXPECT_EQ(log.text(), "[KaFile::DeleteFile] Deletation of file : " + file + " failed.\n");
}

TEST_F(KaFileTest, RealPathMapsDotSlashAndTheUserFolder)
{
    struct Case { const char* path; const char* prefix; std::string expected; };
    // Separators are normalised and a leading "./" is dropped before the prefix is prepended. Only
    // "Backup" followed by a separator, in exactly that case, maps to the user folder; a bare
    // "Backup" stays as it is.
    const Case cases[] = {
        {"", "", ""},
        {"./a\\b.png", "", "a/b.png"},
        {"./a\\b.png", "GUI/", "GUI/a/b.png"},
        {"2D\\\\Menus//back.png", "", "2D/Menus/back.png"},
        {"backup/0.xml", "", "backup/0.xml"}, // the prefix is case-sensitive
        {"Backup", "", "Backup"},
        {"Backup/0.xml", "", userFolder() + "/0.xml"},
        {"./Backup/x.xml", "", userFolder() + "/x.xml"},
        {"Backup\\logs.txt", "", userFolder() + "/logs.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(KaFile::RealPath(c.path, c.prefix).c_str()), c.expected) << c.path;
    // Resolving a "Backup/" path creates the user folder as a side effect.
    EXPECT_TRUE(fs::is_directory(userFolder()));
}

TEST_F(KaFileTest, UserFolderIsCreatedWithItsParents)
{
    // user-dirs.dirs names a documents folder that does not exist yet.
    m_dir.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/My Docs/Deep\"\n");
    // From now on, user-dirs.dirs is read from m_dir/config.
    m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
    KaFile log;
    // Opening for append creates the missing "My Docs/Deep" parents as well as the user folder.
    ASSERT_TRUE(log.Open_2("Backup/logs.txt", KaFile::ModeAppend));
    log.Close();
    EXPECT_TRUE(fs::is_regular_file(m_home.path() + "/My Docs/Deep/Orvendel Test/logs.txt"));
    EXPECT_EQ(std::string(userFolderPath("a/b.xml").c_str()), m_home.path() + "/My Docs/Deep/Orvendel Test/a/b.xml");
}

TEST_F(KaFileTest, UserFolderIsInDocumentsWhetherOrNotItExisted)
{
    // Nothing names the documents folder and $HOME/Documents does not exist yet: it is made.
    KaFile save;
    ASSERT_TRUE(save.Open_2("Backup/save0.xml", KaFile::ModeWrite));
    save.write("s", 1);
    save.Close();
    EXPECT_TRUE(fs::is_regular_file(userFolder() + "/save0.xml"));
    // The folder goes into HOME/Documents, never directly into HOME.
    EXPECT_FALSE(fs::exists(m_home.path() + "/Orvendel Test"));

    // Next start: Documents exists now, and the save is still where it was.
    EXPECT_EQ(std::string(userFolderPath("save0.xml").c_str()), userFolder() + "/save0.xml");
    EXPECT_TRUE(KaFile::Exists("Backup/save0.xml"));

    // A user-dirs.dirs entry that names home itself does not move the folder there.
    m_dir.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
    // An entry that names HOME itself is passed over, and the user folder stays in HOME/Documents.
    EXPECT_EQ(std::string(userFolderPath("save0.xml").c_str()), userFolder() + "/save0.xml");
}

// A documents folder that user-dirs.dirs names but that cannot hold the user folder counts as
// none named: the user folder is made in $HOME/Documents, and the log says so once.
TEST_F(KaFileTest, ADocumentsFolderThatCannotHoldTheUserFolderFallsBackToHomeDocuments)
{
    // A regular file at HOME/blocked makes HOME/blocked/docs impossible to create.
    std::ofstream(m_home.path() + "/blocked") << "file";
    struct Case {
        std::string documents;
        const char* what;
    };
    const Case kCases[] = {
        {m_home.path() + "/blocked/docs", "below a file"},
        {"/proc", "a folder of the system's that takes no folder"},
        {"/dev/null", "a device"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_dir.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + c.documents + "\"\n");
        m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
        test::LogCapture log;
        // Write mode truncates, so two writes leave "o", and the fallback is logged once across
        // both.
        for (int write = 0; write < 2; ++write) {
            KaFile file;
            ASSERT_TRUE(file.Open_2("Backup/options.xml", KaFile::ModeWrite));
            EXPECT_EQ(file.write("o", 1), 1u);
        }
        EXPECT_EQ(readAll(userFolder() + "/options.xml"), "o");
        EXPECT_EQ(std::string(userFolderPath("a.xml").c_str()), userFolder() + "/a.xml");
        // Two lines: the failed folder under the named documents folder, then the fallback folder.
        EXPECT_EQ(log.text(), "[userFolderPath] Le dossier utilisateur " + c.documents +
                                  "/Orvendel Test ne peut etre cree.\n"
                                  "[userFolderPath] The user folder is " + userFolder() +
                                  " instead, as without a documents folder named.\n")
            << "once";
        // Removed so that the next case starts with no user folder.
        fs::remove_all(userFolder());
    }
}

TEST_F(KaFileTest, UnmakeableUserFolderIsLoggedOnce)
{
    // A file stands where the documents folder should be, and another where $HOME/Documents is.
    m_dir.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/blocked/docs\"\n");
    m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
    std::ofstream(m_home.path() + "/blocked") << "file";
    // With both places blocked, no user folder can be made, so both opens fail.
    std::ofstream(m_home.path() + "/Documents") << "file";
    test::LogCapture log;
    KaFile file;
    EXPECT_FALSE(file.Open_2("Backup/options.xml", KaFile::ModeWrite));
    EXPECT_FALSE(file.Open_2("Backup/options.xml", KaFile::ModeWrite));
    const std::string text = log.text();
    for (const std::string& folder : {m_home.path() + "/blocked/docs", m_home.path() + "/Documents"}) {
        const std::string line = "[userFolderPath] Le dossier utilisateur " + folder + "/Orvendel Test ne peut etre cree.\n";
        EXPECT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text; // only once
    }
    // A match at position 0 shows that the named documents folder is tried, and logged, before
    // HOME/Documents.
    EXPECT_EQ(text.rfind("[userFolderPath] Le dossier utilisateur " + m_home.path() + "/blocked/docs", 0), 0u) << text;
    EXPECT_NE(text.find("[KaFile::Open_2]"), std::string::npos);
}

TEST_F(KaFileTest, MakeDirCreatesOneLevel)
{
    // makeDir creates one level only: it fails when the folder already exists or its parent is
    // missing.
    EXPECT_TRUE(KaFile::makeDir(m_dir.file("one").c_str()));
    EXPECT_TRUE(fs::is_directory(m_dir.file("one")));
    EXPECT_FALSE(KaFile::makeDir(m_dir.file("one").c_str()));          // exists already
    EXPECT_FALSE(KaFile::makeDir(m_dir.file("two/three").c_str()));    // parent missing
    EXPECT_FALSE(fs::exists(m_dir.file("two")));
}

TEST_F(KaFileTest, FileTraceRecordsOpenAttempts)
{
    const std::string present = m_dir.write("traced.txt", "t");
    KaCore* core = KaCore::instance();
    // While tracing is on, each Open_2 attempt adds a File element under Activities/KaFileActivity
    // in the core's activity document.
    core->setFileTrace(true);
    {
        test::LogCapture quiet;
        KaFile file;
        file.Open_2(present.c_str(), KaFile::ModeRead);
        // ModeWrite + 10 is not a mode: it is traced with an empty mode attribute and opened "0".
        file.Open_2(m_dir.file("absent.txt").c_str(), KaFile::ModeWrite + 10);
    }
    core->setFileTrace(false);
    const TiXmlElement* activity =
        core->activityDocument().FirstChildElement("Activities")->FirstChildElement("KaFileActivity");
    ASSERT_NE(activity, nullptr);
    // The last two File elements are the two attempts made above, in order.
    const TiXmlElement* last = activity->LastChild("File")->ToElement();
    const TiXmlElement* first = last->PreviousSibling("File")->ToElement();
    EXPECT_EQ(std::string(first->Attribute("relativePath")), present);
    EXPECT_STREQ(first->Attribute("mode"), "binary read");
    EXPECT_STREQ(first->Attribute("opened"), "1");
    EXPECT_STREQ(last->Attribute("mode"), "");
    EXPECT_STREQ(last->Attribute("opened"), "0");
}

namespace {

// KaFile under the shared stream contract: files in one folder for the run.
test::TempDir& contractFolder()
{
    // Static, so all contract streams share one folder for the whole run.
    static test::TempDir dir;
    return dir;
}

std::string nextContractFile()
{
    // The counter gives each stream a file name of its own.
    static int counter = 0;
    return contractFolder().file("stream" + std::to_string(counter++));
}

test::StreamKind fileKind()
{
    test::StreamKind kind;
    kind.name = "File";
    // The data is written to a fresh file, which is then opened for reading.
    kind.openForReading = [](const std::string& data) -> std::unique_ptr<KaStream> {
        const std::string path = nextContractFile();
        std::ofstream(path, std::ios::binary) << data;
        return std::make_unique<KaFile>(path.c_str());
    };
    kind.openForWriting = []() -> std::unique_ptr<KaStream> {
        auto file = std::make_unique<KaFile>();
        file->Open_2(nextContractFile().c_str(), KaFile::ModeWrite);
        return file;
    };
    // Closing flushes the buffered bytes before the file is read back.
    kind.writtenBytes = [](KaStream& stream) {
        KaFile& file = static_cast<KaFile&>(stream);
        const std::string path = file.path().c_str();
        file.Close();
        return readAll(path);
    };
    return kind;
}

} // namespace

using test::KaStreamContract;
// Runs the shared KaStreamContract suite against KaFile.
INSTANTIATE_TEST_SUITE_P(File, KaStreamContract, testing::Values(fileKind()), test::streamKindName);
