#include "game/ProgramTest.h"

#include "foundation/KaCore.h"
#include "support/FifoWatch.h"
#include "platform/PlatformFolderLock.h"
#include "support/LogCapture.h"
#include "ui/KaScreen.h"

#include <tinyxml.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The options as the application and the window hold them.
struct Options {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool musicOn = false;
    bool permanentHelp = false;
    bool inverseLook = false;
    bool compassLook = false;
    std::string language;

    bool operator==(const Options& o) const
    {
        return width == o.width && height == o.height && fullScreen == o.fullScreen && musicOn == o.musicOn
               && permanentHelp == o.permanentHelp && inverseLook == o.inverseLook
               && compassLook == o.compassLook && language == o.language;
    }
};

void PrintTo(const Options& o, std::ostream* out)
{
    *out << o.width << "x" << o.height << (o.fullScreen ? " full" : " windowed") << " music " << o.musicOn
         << " help " << o.permanentHelp << " inverse " << o.inverseLook << " compass " << o.compassLook << " "
         << o.language;
}

// The application is built and destroyed without a window or a frame: its constructor reads the
// options file and its destructor writes it.
class OptionsFileTest : public ProgramTest {
protected:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;

    void SetUp() override
    {
        ProgramTest::SetUp();
        KaCore::instance()->setLanguage("en");
        window()->setFullscreen(false);
        window()->setSize(KaVector3f32(kDefaultWidth, kDefaultHeight, 0));
    }

    Options current()
    {
        Application* app = Application::instance();
        Options o;
        o.width = int(window()->xSize());
        o.height = int(window()->ySize());
        o.fullScreen = window()->isFullscreen();
        o.musicOn = app->MusicOn;
        o.permanentHelp = app->PermanentHelp;
        o.inverseLook = app->InverseLook;
        o.compassLook = app->compassLook;
        o.language = KaCore::instance()->language().c_str();
        return o;
    }

    static Options defaults(int width = kDefaultWidth, int height = kDefaultHeight, bool fullScreen = false)
    {
        Options o;
        o.width = width;
        o.height = height;
        o.fullScreen = fullScreen;
        o.musicOn = true;
        o.permanentHelp = true;
        o.language = "en";
        return o;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(OptionsFileTest, ReadsEachSettingAndKeepsTheDefaultsOfWhatIsMissingOrUnreadable)
{
    const KaVector2s32 desktop = window()->desktopSize();
    ASSERT_GT(desktop.x, 0);
    struct Case {
        const char* name;
        const char* file;  // null: no options file at all
        Options expected;
    };
    auto with = [](Options o, auto change) {
        change(o);
        return o;
    };
    const std::vector<Case> kCases = {
        {"first start", nullptr, defaults(desktop.x, desktop.y, true)},
        {"windowed 800 x 600",
         "<WindowResolution x=\"800\" y=\"600\"/><FullScreen value=\"0\"/>", defaults(800, 600)},
        {"full screen ignores the resolution",
         "<WindowResolution x=\"800\" y=\"600\"/><FullScreen value=\"1\"/>", defaults(desktop.x, desktop.y, true)},
        {"an unreadable full-screen value leaves the mode",
         "<WindowResolution x=\"800\" y=\"600\"/><FullScreen value=\"yes\"/>", defaults(800, 600)},
        {"a size of nothing keeps the default size", "<WindowResolution x=\"0\" y=\"600\"/>", defaults()},
        {"a resolution without numbers keeps the default size", "<WindowResolution x=\"abc\"/>", defaults()},
        {"a negative size keeps the default size", "<WindowResolution x=\"-800\" y=\"-600\"/>", defaults()},
        {"only compassLook", "<compassLook value=\"1\"/>",
         with(defaults(), [](Options& o) { o.compassLook = true; })},
        {"flags read as integers greater than 0",
         "<MusicOn value=\"2\"/><PermanentHelp value=\"-1\"/><InverseLook value=\"1\"/><compassLook value=\"yes\"/>",
         with(defaults(), [](Options& o) {
             o.permanentHelp = false;
             o.inverseLook = true;
         })},
        {"a flag without value is off; the last of a name wins",
         "<MusicOn/><InverseLook value=\"1\"/><InverseLook value=\"0\"/>",
         with(defaults(), [](Options& o) { o.musicOn = false; })},
        {"a known language", "<Language value=\"fr\"/>", with(defaults(), [](Options& o) { o.language = "fr"; })},
        {"a language that would be a path is refused", "<Language value=\"../../elsewhere\"/>", defaults()},
        {"a damaged file changes nothing", "<WindowResolution x=\"800\" y=\"600\"/><MusicOn value=\"0\"", defaults()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::filesystem::remove(userFile("options.xml"));
        if (c.file)
            writeUserFile("options.xml", std::string("<?xml version=\"1.0\" ?>\n") + c.file);
        EXPECT_EQ(current(), c.expected);
        Application::deleteInstance();
    }
}

// The window object has no size of its own: a file that gives none leaves it the desktop's
// size in the mode the file gives, never a window of nothing.
TEST_F(OptionsFileTest, AWindowWithoutASizeTakesTheDesktopsSize)
{
    const KaVector2s32 desktop = window()->desktopSize();
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"only a language", "<Language value=\"fr\"/>"},
        {"a size of nothing", "<WindowResolution x=\"0\" y=\"0\"/><FullScreen value=\"0\"/>"},
        {"a damaged file", "<WindowResolution x=\"800\" y=\"600\"/><MusicOn value=\"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The window object as the program first finds it (its own setter refuses a size of nothing).
        window()->KaMainWindowBase::setSize(KaVector3f32(0, 0, 100));
        ASSERT_EQ(window()->xSize(), 0.0f);
        writeUserFile("options.xml", std::string("<?xml version=\"1.0\" ?>\n") + c.file);
        const Options read = current();
        EXPECT_EQ(read.width, desktop.x);
        EXPECT_EQ(read.height, desktop.y);
        EXPECT_FALSE(read.fullScreen);
        Application::deleteInstance();
    }
}

// A size is taken only when a window can have it: no smaller than the logical screen, no larger
// than the desktop. Another keeps the default size with a line saying so. One that a larger
// desktop could hold is the player's choice and stays in the file; any other is never written
// back, so that one bad file cannot spoil every later start.
TEST_F(OptionsFileTest, TakesOnlyASizeAWindowCanHaveAndNeverWritesBackAnother)
{
    const KaVector2s32 desktop = window()->desktopSize();
    ASSERT_GE(desktop.x, 481);
    ASSERT_GE(desktop.y, 321);
    enum Kind { Taken, KeptForALargerDesktop, Refused };
    struct Case {
        const char* name;
        int x;
        int y;
        Kind kind;
    };
    const Case cases[] = {
        {"far larger than any desktop", 100000, 100000, Refused},
        {"one pixel wider than the largest window", 16385, 480, Refused},
        {"one pixel", 1, 1, Refused},
        {"one pixel narrower than the logical screen", 479, 320, Refused},
        {"one pixel lower than the logical screen", 480, 319, Refused},
        {"the logical screen", 480, 320, Taken},
        {"one pixel wider than the desktop", desktop.x + 1, desktop.y, KeptForALargerDesktop},
        {"one pixel taller than the desktop", desktop.x, desktop.y + 1, KeptForALargerDesktop},
        {"the largest window", 16384, 16384, KeptForALargerDesktop},
        {"the desktop", desktop.x, desktop.y, Taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        writeUserFile("options.xml", "<WindowResolution x=\"" + std::to_string(c.x) + "\" y=\"" +
                                         std::to_string(c.y) + "\"/><FullScreen value=\"0\"/>");
        test::LogCapture log;
        const Options read = current();
        const Options expected = c.kind == Taken ? defaults(c.x, c.y) : defaults();
        EXPECT_EQ(read, expected);
        const std::string size = std::to_string(c.x) + " x " + std::to_string(c.y);
        const std::string theDesktop = std::to_string(desktop.x) + " x " + std::to_string(desktop.y);
        const std::string said[] = {
            "",
            "[Application::LoadOptions] The window cannot be " + size + " pixels on this desktop (" + theDesktop +
                "); it is 640 x 480 for this run, and the options keep " + size + ".\n",
            "[Application::LoadOptions] The window cannot be " + size + " pixels (from 480 x 320 to the desktop's " +
                theDesktop + "); it keeps 640 x 480.\n",
        };
        EXPECT_EQ(log.text(), said[c.kind]);
        Application::deleteInstance();
        const std::string written = readFile(userFile("options.xml"));
        const int writtenX = c.kind == Refused ? expected.width : c.x;
        const int writtenY = c.kind == Refused ? expected.height : c.y;
        EXPECT_NE(written.find("<WindowResolution x=\"" + std::to_string(writtenX) + "\" y=\"" +
                               std::to_string(writtenY) + "\" />"),
                  std::string::npos)
            << written;
    }

    // A size the window was asked for but cannot have (a window dragged smaller than the logical
    // screen) is left out, and the next start opens the default window.
    SetUp();
    Application::instance();
    window()->setSize(KaVector3f32(200, 100, 0));
    {
        test::LogCapture log;
        Application::deleteInstance();
        EXPECT_EQ(log.text(), "[Application::SaveOptions] The window size 200 x 100 is not one a window can have; it "
                              "is not written.\n");
    }
    EXPECT_EQ(readFile(userFile("options.xml")).find("WindowResolution"), std::string::npos);
}

// A start on a desktop too small for the size the player chose (a smaller monitor, a laptop's
// screen) fits the window to the desktop for that run only: the options keep the size chosen,
// windowed or full screen, through every such start, for the next start on the larger screen.
TEST_F(OptionsFileTest, AStartOnASmallerDesktopKeepsTheChosenSizeInTheFile)
{
    const KaVector2s32 desktop = window()->desktopSize();
    const int chosenX = desktop.x + 160;
    const int chosenY = desktop.y + 100;
    const std::string chosen = "<WindowResolution x=\"" + std::to_string(chosenX) + "\" y=\"" +
                               std::to_string(chosenY) + "\" />";
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        writeOptions(chosenX, chosenY, fullScreen);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            SetUp();
            const Options read = current();
            EXPECT_LE(read.width, desktop.x);
            EXPECT_LE(read.height, desktop.y);
            EXPECT_EQ(read.fullScreen, fullScreen);
            Application::deleteInstance();
            const std::string written = readFile(userFile("options.xml"));
            EXPECT_NE(written.find(chosen), std::string::npos) << written;
            EXPECT_NE(written.find(std::string("<FullScreen value=\"") + (fullScreen ? "1" : "0") + "\" />"),
                      std::string::npos)
                << written;
        }
    }
}

// A file nested deeper than any options file can be is refused before the XML library sees it
// (which would take minutes over it, then overflow the stack), as is a damaged one, with what is
// wrong and where: the defaults stay, and the file is kept aside, so that the options written
// when the game ends do not destroy it.
TEST_F(OptionsFileTest, AFileNotReadKeepsTheDefaultsAndIsKeptAside)
{
    std::string nested = "<?xml version=\"1.0\" ?>\n<MusicOn value=\"0\"/>";
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"nested", nested, "is nested deeper than 32 elements"},
        {"damaged", "<MusicOn value=\"0\"", "is damaged: a tag is cut off (row 1, column 19)"},
        // The file reader ends a text at a null byte: the language after it would be lost.
        {"a null byte before the language",
         std::string("<?xml version=\"1.0\" ?>\n<MusicOn value=\"0\" />\n") + '\0' + "<Language value=\"fr\" />\n",
         "is damaged: a null byte stands in the text (row 3, column 1)"},
    };
    for (const Case& c : cases) {
        writeUserFile("options.xml", c.bytes);
        std::string logged;
        {
            test::LogCapture log;
            EXPECT_EQ(current(), defaults()) << c.what;
            logged = log.text();
        }
        EXPECT_EQ(logged, "[loadUserXml] \"" + userFile("options.xml") + "\" " + c.reason + "; it is not read.\n"
                          "Failed to load file \"" + userFile("options.xml") + "\"\n"
                          "[UserFiles] " + userFile("options.xml") + " cannot be read: it is kept as " +
                          userFile("options-unread.xml") + ", and written anew.\n") << c.what;
        Application::deleteInstance();
        EXPECT_EQ(readFile(userFile("options-unread.xml")), c.bytes) << c.what;
        EXPECT_NE(readFile(userFile("options.xml")).find("<MusicOn value=\"1\" />"), std::string::npos) << c.what;
    }
}

// What stands at the options file's name but cannot be opened (a folder, a link to a device, a
// FIFO, which would hold the start for ever) is the player's as much as a damaged file: it is
// never opened, never taken for a missing file (a first start goes full screen), and is kept
// aside before the options are written again.
TEST_F(OptionsFileTest, WhatCannotBeOpenedIsNeitherWaitedOnNorTakenAsMissingAndIsKeptAside)
{
    struct Case {
        const char* what;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", "it is a FIFO"},
        {"a folder", "it is a folder"},
        {"a link to a device", "it is a device"},
    };
    const std::string options = userFile("options.xml");
    const std::string aside = userFile("options-unread.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::filesystem::remove_all(options);
        std::filesystem::remove_all(aside);
        std::filesystem::create_directories(userFile(""));
        std::unique_ptr<test::FifoWatch> fifo;
        if (c.reason == std::string("it is a FIFO"))
            fifo = std::make_unique<test::FifoWatch>(options);
        else if (c.reason == std::string("it is a folder"))
            writeUserFile("options.xml/inside", "kept");
        else
            std::filesystem::create_symlink("/dev/null", options);
        std::string logged;
        {
            test::LogCapture log;
            EXPECT_EQ(current(), defaults());
            logged = log.text();
        }
        EXPECT_EQ(logged, "[KaFile] " + options + " cannot be opened: " + c.reason + "; it is taken as unreadable.\n"
                          "Failed to load file \"" + options + "\"\n"
                          "[UserFiles] " + options + " cannot be read: it is kept as " + aside + ", and written anew.\n");
        Application::deleteInstance();
        if (fifo) {
            EXPECT_FALSE(fifo->opened());
            EXPECT_TRUE(std::filesystem::is_fifo(aside));
        } else if (c.reason == std::string("it is a folder")) {
            EXPECT_EQ(readFile(aside + "/inside"), "kept");
        } else {
            std::error_code error;
            EXPECT_EQ(std::filesystem::read_symlink(aside, error), "/dev/null");
        }
        EXPECT_NE(readFile(options).find("<MusicOn value=\"1\" />"), std::string::npos);
    }
}

TEST_F(OptionsFileTest, AFileNotReadThatCannotBeKeptAsideIsLeftAsItIs)
{
    const std::string damaged = "<MusicOn value=\"0\"";
    writeUserFile("options.xml", damaged);
    // A folder takes the name the damaged file would be kept under.
    writeUserFile("options-unread.xml/inside", "x");
    std::string logged;
    {
        test::LogCapture log;
        EXPECT_EQ(current(), defaults());
        logged = log.text();
    }
    const std::string line = "[UserFiles] " + userFile("options.xml") + " cannot be read, nor kept aside as " +
                             userFile("options-unread.xml") + " (cannot rename " + userFile("options.xml") + ": ";
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    EXPECT_NE(logged.find("): it is left as it is, and not written over.\n"), std::string::npos) << logged;
    EXPECT_FALSE(Application::instance()->SaveOptions("options.xml"));
    Application::deleteInstance();
    EXPECT_EQ(readFile(userFile("options.xml")), damaged);
    EXPECT_EQ(readFile(userFile("options-unread.xml/inside")), "x");

    // The next run that reads a good file writes it again.
    std::filesystem::remove_all(userFile("options-unread.xml"));
    writeUserFile("options.xml", "<MusicOn value=\"0\"/>");
    Application::instance();
    Application::deleteInstance();
    EXPECT_NE(readFile(userFile("options.xml")).find("<Language value=\"en\" />"), std::string::npos);
}

TEST_F(OptionsFileTest, WritesWhatItReadsBackAsTheSameOptions)
{
    writeUserFile("options.xml", "<FullScreen value=\"0\"/><WindowResolution x=\"800\" y=\"600\"/>");
    Application* app = Application::instance();
    app->MusicOn = false;
    app->PermanentHelp = true;
    app->InverseLook = true;
    app->compassLook = true;
    KaCore::instance()->setLanguage("de");
    window()->setSize(KaVector3f32(1000.7f, 500.2f, 0));
    const Options written = current();
    Application::deleteInstance();

    const std::string text = readFile(userFile("options.xml"));
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" ?>\n"
              "<GameVersion major=\"1\" minor=\"0\" />\n"
              "<WindowResolution x=\"1000\" y=\"500\" />\n"
              "<FullScreen value=\"0\" />\n"
              "<MusicOn value=\"0\" />\n"
              "<PermanentHelp value=\"1\" />\n"
              "<InverseLook value=\"1\" />\n"
              "<compassLook value=\"1\" />\n"
              "<Language value=\"de\" />\n");

    // A second run starts from exactly those options.
    KaCore::instance()->setLanguage("en");
    window()->setSize(KaVector3f32(kDefaultWidth, kDefaultHeight, 0));
    Options read = current();
    Options expected = written;
    expected.width = 1000;
    expected.height = 500;
    EXPECT_EQ(read, expected);

    // Full screen is written as the window's mode.
    window()->setFullscreen(true);
    Application::deleteInstance();
    EXPECT_NE(readFile(userFile("options.xml")).find("<FullScreen value=\"1\" />"), std::string::npos);
}

// Only the hidden temporary files of the game's own writes are removed at a start; every name a
// player gives a copy of a save stays.
TEST_F(OptionsFileTest, TheTemporaryFilesOfSavesCutShortAreRemovedAtStartAndNothingElse)
{
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".save.xml.in-writing-Ab12Cd", true},    // a kill during the continuation save
        {".options.xml.in-writing-q9Z0aa", true}, // during the options
        {".10.xml.in-writing-AAAAAA", true},      // during a slot save
        {"save.xml", false},                      // the save itself
        {"save.xml.backup", false},               // copies a player keeps
        {"3.xml.before", false},
        {"mine.xml.keep01", false},
        {"save.xml.Ab12Cd", false},               // named as a temporary file once was, and as a player may
        {"save.xml.in-writing-Ab12Cd", false},    // not hidden
        {".save.xml.in-writing-Ab12C", false},    // five letters
        {".save.xml.in-writing-Ab-2Cd", false},   // not a letter or digit
        {".save.xml.in-writing-Ab12Cd.old", false}, // a name that only holds the pattern
        {".notes.txt.in-writing-Ab12Cd", false},  // not one of the game's XML files
        {".xml.in-writing-Ab12Cd", false},        // no file name before the suffix
    };
    for (const Case& c : cases)
        writeUserFile(c.name, "x");
    writeUserFile(".1.xml.in-writing-Folder/inside", "a folder with the pattern's name is not a file");

    std::string logged;
    {
        test::LogCapture log;
        Application::instance();
        logged = log.text();
    }
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(userFile(c.name)), !c.removed) << c.name;
        const std::string line = "[UserFiles] " + userFile(c.name) + " was left by a save cut short: it is removed.\n";
        EXPECT_EQ(logged.find(line) != std::string::npos, c.removed) << c.name << "\n" << logged;
    }
    EXPECT_TRUE(std::filesystem::exists(userFile(".1.xml.in-writing-Folder/inside")));
}

// A second copy of the game started on the same user folder runs beside the first, which may be
// writing a save: nothing is removed while another copy holds the folder, and each copy holds it
// for its whole run, whether or not it removed anything at its start.
TEST_F(OptionsFileTest, WhileAnotherCopyHoldsTheUserFolderTheFilesItWritesStay)
{
    const std::string folder = userFile("");
    const std::string writing = ".3.xml.in-writing-Ab12Cd"; // the first copy's desk save under way
    writeUserFile(writing, "<GameVersion");
    const std::string held = folder.substr(0, folder.size() - 1);
    PlatformFolderLock first;
    std::string why;
    ASSERT_EQ(first.hold(held, nullptr, why), PlatformFolderLock::Hold::Alone) << why;

    std::string logged;
    {
        test::LogCapture log;
        Application::instance();
        logged = log.text();
    }
    EXPECT_TRUE(std::filesystem::exists(userFile(writing)));
    EXPECT_EQ(logged, "[UserFiles] Another copy of the game is using " + held + ": the files its saves are writing "
                      "there are left as they are.\n");

    // The first copy ends; a third starts while the second still runs, and removes nothing either.
    first.release();
    PlatformFolderLock third;
    bool cleared = false;
    EXPECT_EQ(third.hold(held, [&] { cleared = true; }, why), PlatformFolderLock::Hold::Shared);
    EXPECT_FALSE(cleared);
    third.release();

    // Alone again, a start removes what a copy killed while saving left.
    Application::deleteInstance();
    {
        test::LogCapture log;
        Application::instance();
        logged = log.text();
    }
    EXPECT_FALSE(std::filesystem::exists(userFile(writing)));
    EXPECT_NE(logged.find("[UserFiles] " + userFile(writing) + " was left by a save cut short: it is removed.\n"),
              std::string::npos) << logged;
}

TEST_F(OptionsFileTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    Application::instance();
    // Options the game reads: a file it could not read would be kept aside before the write.
    const std::string kept = "<?xml version=\"1.0\" ?>\n<MusicOn value=\"0\" />\n";
    writeUserFile("options.xml", kept);
    // The disk lets no file grow past the log line (which names the file): the new document,
    // some 250 bytes, stops halfway.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = userFile("options.xml").size() + 100;
    ASSERT_LT(small.rlim_cur, 240u);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = true;
    std::string logged;
    {
        test::LogCapture log;
        written = Application::instance()->SaveOptions("options.xml");
        logged = log.text();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(logged.rfind("ActionManager::Save: error ", 0), 0u) << logged;
    EXPECT_EQ(readFile(userFile("options.xml")), kept);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(userFile("")))
        entries += entry.path().filename().string().find("options.xml") != std::string::npos ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

} // namespace
