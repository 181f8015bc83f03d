/*
 * Tests how the program starts, runs a frame and ends. This covers the window and screen tree it
 * builds, the log it redirects into the user folder (appended, after a cut line, refused when it
 * is a FIFO, moved aside past its size bound) and its exit status and teardown. It also covers the
 * refusal of one software driver, the order of a frame's steps, the mapping of window pixels to
 * the 480 x 320 logical screen, cursor drawing, click delivery, text-table language fallback,
 * music on focus loss and dialog lines. Helpers capture standard error, read files whole and
 * record the order callbacks fire in into one shared list. The fixture adds the least data the
 * program starts on and a screen with one counted button.
 */
#include "game/ProgramTest.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaObject.h"
#include "foundation/KaTimer.h"
#include "media/KaCamera.h"
#include "media/KaRenderer.h"
#include "media/KaSoundManager.h"
#include "platform/PlatformVideo.h"
#include "screens/Dialog2.h"
#include "script/KaLuaGUI.h"
#include "support/FifoWatch.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/RecordingDesktop.h"
#include "support/WavFile.h"
#include "ui/KaAnimation.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

// Read in binary so bytes compare exactly; a file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the action writes to standard error (where the program's caller reads).
std::string standardErrorOf(const std::function<void()>& action)
{
    // The temporary file is removed when it is closed.
    std::FILE* file = std::tmpfile();
    if (!file)
        return "(no temporary file)";
    // Flushing before the redirect keeps earlier buffered output out of the capture. Flushing
    // after it makes sure the action's buffered output reaches the file before standard error is
    // restored.
    std::fflush(stderr);
    // The duplicate keeps the original standard error so it can be put back after the action.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The write position is at the end after the action, so the file is rewound before being read.
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(char(c));
    std::fclose(file);
    return text;
}

// One entry, Hello giving hi, which the start test and the dialog test look up.
const char* const kTexts = "<?xml version=\"1.0\"?>\n<texts>\n  <value name=\"Hello\" value=\"hi\"/>\n</texts>\n";

// Writes what reaches it, in order, into one shared list.
struct FrameRecorder {
    explicit FrameRecorder(std::vector<std::string>& steps) : steps(steps) {}
    bool onMove(unsigned)
    {
        steps.push_back("input");
        return false;
    }
    bool onAlarm()
    {
        steps.push_back("timer");
        return false;
    }
    bool onDraw()
    {
        steps.push_back("draw");
        return false;
    }
    // Held by reference: the list must outlive the recorder, and every recorder of a test appends
    // to the same list so their relative order is kept.
    std::vector<std::string>& steps;
};

class RecordedAnimation : public KaAnimation {
public:
    explicit RecordedAnimation(std::vector<std::string>& steps) : m_steps(steps) {}
    // Appends one step each time the animation is updated, whatever the time given.
    void update(double) override { m_steps.push_back("animation"); }

private:
    std::vector<std::string>& m_steps;
};

class RecordedObject : public KaObject {
public:
    explicit RecordedObject(std::vector<std::string>& steps) : m_steps(steps) {}
    // The "deleted" step marks the moment a deferred deletion actually destroys the object.
    ~RecordedObject() override { m_steps.push_back("deleted"); }

private:
    std::vector<std::string>& m_steps;
};

// Fixed vendor and renderer answers for the driver refusal cases. The padded vendor differs from
// the first only by a trailing space.
KaString microsoftVendor() { return "Microsoft Corporation"; }
KaString gdiRenderer() { return "GDI Generic"; }
KaString mesaVendor() { return "Mesa"; }
KaString otherRenderer() { return "GDI Generic 2"; }
KaString paddedVendor() { return "Microsoft Corporation "; }
// Counts renderer reads to prove the renderer is not queried once the vendor has failed to match.
int g_rendererReads = 0;
KaString countedGdiRenderer()
{
    ++g_rendererReads;
    return "GDI Generic";
}

class ProgramEntryTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The ok screen is unloaded before the base teardown, while the application it was
        // inserted into still exists.
        m_okScreen.unload();
        ProgramTest::TearDown();
    }

    // Starts the program on the least data in a 960 x 640 window and puts up a screen whose one
    // button "ok" covers logical x 240..360 and y 80..160 (its top-left corner at the centre);
    // validated counts its clicks.
    void startWithOkScreen()
    {
        writeMinimalData();
        writeOptions(960, 640);
        ASSERT_TRUE(startOnTestData());
        // Sizes are fractions of the 480 x 320 logical screen: 0.25 gives 120 x 80, and position
        // 0.5 with a 0,0 anchor puts the top-left corner at 240, 160.
        writeData("GUI/Screen.lua",
                  "KaLayout{ name = \"screen\", sizeType = Percent, size = {1, 1},\n"
                  "  KaButtonLayout{ name = \"ok\", sizeType = Percent, size = {0.25, 0.25},\n"
                  "    positionType = Percent, anchor = {0, 0, 0}, position = {0.5, 0.5} } }\n");
        m_okScreen.load("GUI/Screen.lua");
        ASSERT_NE(m_okScreen.buttonLayout("ok"), nullptr);
        application()->insertScreen(m_okScreen.layout("screen"));
        // Each click on the button raises validated by one.
        m_okScreen.buttonLayout("ok")->onClicked.add(this, &ProgramEntryTest::onOkClicked, 0);
        turn();
    }
    bool onOkClicked()
    {
        ++validated;
        return false;
    }

    int validated = 0;

private:
    KaLuaGUI m_okScreen;

protected:
    // The least data the program starts on: a text table, a 10 x 10 red cursor and a main menu
    // of nothing (without one the program ends at once).
    void writeMinimalData()
    {
        // The main menu is a single empty layout named menu, enough for the program to keep
        // running.
        writeData("Texts/en.xml", kTexts);
        writeData("2D/arrow.png", test::encodePlainPng(10, 10, 255, 0, 0));
        writeData("GUI/MainMenu.lua", "KaLayout{ name = 'menu' }\n");
    }
};

TEST_F(ProgramEntryTest, StartsOnTheOptionsWindowAndBuildsTheScreenTree)
{
    writeMinimalData();
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());

    Application* app = application();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isCreated());
    EXPECT_TRUE(window()->created);
    EXPECT_FALSE(window()->isFullscreen());
    // The client size comes from the resolution written to the options.
    EXPECT_EQ(window()->platformWindow().clientSize(), (PlatformSize{480, 320}));
    EXPECT_EQ(KaCore::instance()->applicationName(), KaString("Orvendel Part 3"));
    EXPECT_EQ(window()->name(), KaString("Orvendel Part 3"));
    EXPECT_EQ(window()->iconResourceId, 104);
    EXPECT_TRUE(KaCore::instance()->orientationLocked());

    // The root layout first, the cursor after it, so the cursor draws above every screen.
    ASSERT_EQ(app->rootLayout().parent(), window());
    ASSERT_EQ(app->cursor().parent(), window());
    const int rootIndex = window()->childIndex(&app->rootLayout());
    EXPECT_LT(rootIndex, window()->childIndex(&app->cursor()));
    EXPECT_EQ(app->rootLayout().name(), KaString("orientationLayout"));
    EXPECT_EQ(app->rootLayout().xSize(), 480.0f);
    EXPECT_EQ(app->rootLayout().ySize(), 320.0f);
    EXPECT_EQ(app->cursor().name(), KaString("mouseCursor"));
    EXPECT_EQ(app->transition().parent(), &app->rootLayout());
    ASSERT_NE(app->texts().value("Hello"), nullptr);
    EXPECT_EQ(*app->texts().value("Hello"), KaString("hi"));
    // The clock runs from construction on.
    const int64_t elapsed = app->clock().timeElapsed();
    clock.advanceMilliseconds(2000);
    // timeElapsed counts microseconds: the 2000 ms advance reads as 2000000.
    EXPECT_EQ(app->clock().timeElapsed() - elapsed, 2000000);

    // Screens go below the transition, each new one above the ones before.
    KaLayout first;
    KaLayout second;
    app->insertScreen(&first);
    app->insertScreen(&second);
    KaLayout& root = app->rootLayout();
    EXPECT_EQ(root.childIndex(&first) + 1, root.childIndex(&second));
    EXPECT_EQ(root.childIndex(&second) + 1, root.childIndex(&app->transition()));
}

TEST_F(ProgramEntryTest, StartsOnTheSampleData)
{
    writeOptions(480, 320);
    test::LogCapture log;
    ASSERT_TRUE(startOnSampleData());
    // Three frames let the sample data's screens load before the texts, the cursor texture and the
    // log are checked.
    for (int i = 0; i < 3; ++i)
        turn();
    Application* app = application();
    ASSERT_NE(app->texts().value("Save0"), nullptr);
    EXPECT_NE(app->cursor().texture().get(), nullptr);
    EXPECT_EQ(log.text().find("Application::Create: missing"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("introuvable"), std::string::npos) << log.text();
}

TEST_F(ProgramEntryTest, AppendsItsLogToTheUserFolderAndGivesTheOutputBack)
{
    writeMinimalData();
    writeOptions(480, 320);
    writeUserFile("logs.txt", "earlier run\n");
    // With redirectLog set, the program's output goes into logs.txt in the user folder.
    entry.redirectLog = true;
    ASSERT_TRUE(startOnTestData());
    logMessage("logged while running\n");
    // shutdown gives the exit status; zero here, as the run ended normally.
    EXPECT_EQ(entry.shutdown(), 0);

    const std::string log = readFile(userFile("logs.txt"));
    EXPECT_EQ(log.rfind("earlier run\n", 0), 0u) << "the log is appended to, not replaced";
    // The renderer's driver lines are written after the redirect.
    EXPECT_NE(log.find(KaSingleton<KaRenderer>::instance()->vendor().c_str()), std::string::npos);
    EXPECT_NE(log.find("logged while running\n"), std::string::npos);

    // After shutdown, output reaches standard output again and the log file no longer grows.
    test::LogCapture after;
    logMessage("after shutdown\n");
    EXPECT_EQ(after.text(), "after shutdown\n");
    EXPECT_EQ(readFile(userFile("logs.txt")).find("after shutdown"), std::string::npos);
}

// The run before was cut in the middle of a line (its disk full): this run's lines start on
// lines of their own, after no blank one.
TEST_F(ProgramEntryTest, ARunAfterOneWhoseLogWasCutShortStartsOnANewLine)
{
    writeMinimalData();
    writeOptions(480, 320);
    const std::string before = "earlier run\n[UserFiles] The game could not be sa";
    writeUserFile("logs.txt", before);
    entry.redirectLog = true;
    ASSERT_TRUE(startOnTestData());
    EXPECT_EQ(entry.shutdown(), 0);

    const std::string log = readFile(userFile("logs.txt"));
    // Exactly one newline completes the cut line: if before is N bytes, byte N of the log is that
    // newline and byte N+1 already starts this run's first line.
    ASSERT_EQ(log.rfind(before + "\n", 0), 0u) << log;
    ASSERT_GT(log.size(), before.size() + 1) << "this run logged";
    EXPECT_NE(log[before.size() + 1], '\n') << log;
}

TEST_F(ProgramEntryTest, TheLinesOfTheStartLoggedBeforeTheLogOpensReachIt)
{
    writeMinimalData();
    // An options file cut inside its first tag cannot be read, and a leftover in-writing save is
    // removed. Both make the start log user-folder lines.
    writeUserFile("options.xml", "<WindowResolution x=\"480\"");
    writeUserFile(".save.xml.in-writing-Ab12Cd", "<Game");
    entry.redirectLog = true;
    const std::string early = "logged before the start\n";
    std::string printed;
    {
        // The capture sees standard output, where lines go before the log opens.
        test::LogCapture output;
        logMessage("%s", early.c_str());
        ASSERT_TRUE(startOnTestData());
        EXPECT_EQ(entry.shutdown(), 0);
        printed = output.text();
    }
    EXPECT_NE(printed.find(early), std::string::npos) << "standard output has it as it comes";
    const std::string log = readFile(userFile("logs.txt"));
    const std::string vendor = KaSingleton<KaRenderer>::instance()->vendor().c_str();
    // The log opens before the application reads the user folder: what that logs comes after the
    // line logged before the log opened, and before the driver's lines.
    const size_t earlyAt = log.find(early);
    EXPECT_NE(earlyAt, std::string::npos) << log;
    for (const std::string& line :
         {"[UserFiles] " + userFile(".save.xml.in-writing-Ab12Cd") + " was left by a save cut short: it is removed.\n",
          "[UserFiles] " + userFile("options.xml") + " cannot be read: it is kept as " + userFile("options-unread.xml")}) {
        SCOPED_TRACE(line);
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_GT(at, earlyAt);
        // The vendor is searched from the line's position on, so it must appear after that line.
        EXPECT_NE(log.find(vendor, at), std::string::npos) << "the driver's lines come after";
    }
}

TEST_F(ProgramEntryTest, AMainMenuTheDataCannotShowEndsTheProgramWithAFaultAndSaysWhereTheLogIs)
{
    for (const bool redirect : {true, false}) {
        SCOPED_TRACE(redirect ? "log in its file" : "log on standard output");
        // Each round stops the run before it, so the two redirect settings start from the same
        // state.
        stop();
        writeMinimalData();
        // The unfinished Lua table keeps the main menu from loading.
        writeData("GUI/MainMenu.lua", "KaLayout{ name = \n");
        writeOptions(480, 320);
        entry.redirectLog = redirect;
        int status = 0;
        // A fatal assertion inside the lambda only returns from the lambda, so status stays 0 and
        // the later check fails instead of crashing.
        const std::string errors = standardErrorOf([&] {
            ASSERT_TRUE(startOnTestData());
            application()->mainMenu().EnterOrQuit();
            EXPECT_FALSE(turn()) << "the window closes";
            status = entry.shutdown();
        });
        EXPECT_NE(status, 0);
        // With redirection, standard error names the log file where the fault was written; without
        // it, standard error says the log went to standard output.
        if (redirect) {
            EXPECT_NE(errors.find(userFile("logs.txt")), std::string::npos) << errors;
            EXPECT_NE(readFile(userFile("logs.txt")).find("[MainMenu] Without its main menu the game has nowhere to go"),
                      std::string::npos);
        } else {
            EXPECT_NE(errors.find("standard output"), std::string::npos) << errors;
        }
    }
}

// A FIFO at the log's name would hold the start for ever, waiting for a reader: the log is not
// opened, the output stays where it went, and a line there says why.
TEST_F(ProgramEntryTest, ALogThatIsAFifoIsNeverWaitedOnAndTheOutputStaysWhereItWent)
{
    writeMinimalData();
    writeOptions(480, 320);
    // The watch puts a FIFO at the log's path and reports whether anything opened it.
    test::FifoWatch fifo(userFile("logs.txt"));
    entry.redirectLog = true;
    std::string logged;
    {
        test::LogCapture log;
        ASSERT_TRUE(startOnTestData());
        logMessage("logged while running\n");
        EXPECT_EQ(entry.shutdown(), 0);
        logged = log.text();
    }
    EXPECT_FALSE(fifo.opened());
    EXPECT_NE(logged.find("[ProgramEntry::openLog] Le journal " + userFile("logs.txt") +
                          " ne peut etre ouvert (it is a FIFO).\n"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("logged while running\n"), std::string::npos) << logged;
    // The FIFO is left in place, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(userFile("logs.txt")));
}

TEST_F(ProgramEntryTest, ALogPastItsBoundIsKeptOnceAsTheOlderLogAndANewOneStarts)
{
    struct Case {
        const char* what;
        uintmax_t size;      // of the log left by the runs before
        bool olderIsFolder;  // a folder takes the older log's name
        bool kept;           // the log moves to the older log's name
    };
    // The bound is inclusive. A log of exactly kLogFileBound bytes is kept and appended to, and
    // one byte more moves it to logs-old.txt. If a folder holds that name, the log is appended to
    // and a line says it cannot be kept.
    const Case kCases[] = {
        {"at the bound", ProgramEntry::kLogFileBound, false, false},
        {"past the bound", ProgramEntry::kLogFileBound + 1, false, true},
        {"past the bound, with nowhere to keep it", ProgramEntry::kLogFileBound + 1, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        stop();
        // remove_all clears the older log's name whether the last case left a file or a folder
        // there.
        std::filesystem::remove_all(userFile("logs-old.txt"));
        writeMinimalData();
        writeOptions(480, 320);
        // A log of size bytes of x, easy to find whole in either file afterwards.
        const std::string before(size_t(c.size), 'x');
        writeUserFile("logs.txt", before);
        // Writing a file inside logs-old.txt makes that name a folder.
        writeUserFile(c.olderIsFolder ? "logs-old.txt/inside" : "logs-old.txt", "older\n");
        entry.redirectLog = true;
        ASSERT_TRUE(startOnTestData());
        logMessage("this run\n");
        EXPECT_EQ(entry.shutdown(), 0);

        const std::string log = readFile(userFile("logs.txt"));
        EXPECT_NE(log.find("this run\n"), std::string::npos);
        const std::string bound = std::to_string(ProgramEntry::kLogFileBound);
        if (c.kept) {
            EXPECT_EQ(readFile(userFile("logs-old.txt")), before);
            EXPECT_NE(log.find("[ProgramEntry::openLog] The log passed " + bound + " bytes: the runs before are kept in " +
                               userFile("logs-old.txt") + ".\n"),
                      std::string::npos);
            EXPECT_EQ(log.find(before), std::string::npos) << "the new log starts empty";
        } else {
            EXPECT_EQ(log.rfind(before, 0), 0u) << "the log goes on";
            EXPECT_EQ(readFile(userFile(c.olderIsFolder ? "logs-old.txt/inside" : "logs-old.txt")), "older\n");
            // The cannot-be-kept line appears only when a folder takes the name.
            EXPECT_EQ(log.find("cannot be kept in " + userFile("logs-old.txt")) != std::string::npos, c.olderIsFolder);
        }
    }
}

TEST_F(ProgramEntryTest, ClosingTheWindowEndsTheLoopWithCodeZeroAndWritesTheOptions)
{
    writeMinimalData();
    writeOptions(640, 400);
    ASSERT_TRUE(startOnTestData());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(turn());
    // With the options file removed, the file read at the end can only be the one this shutdown
    // writes.
    std::remove(userFile("options.xml").c_str());

    // The context exists while running, so its absence after shutdown shows the sound device was
    // released.
    ASSERT_NE(alcGetCurrentContext(), nullptr) << "the null device of the tests plays the sounds";

    // The posted quit is the event that ends the loop run next.
    window()->platformWindow().postQuit();
    entry.loop();
    EXPECT_TRUE(window()->quitRequested);
    EXPECT_EQ(entry.shutdown(), 0);
    EXPECT_EQ(application(), nullptr);
    EXPECT_FALSE(window()->created);
    EXPECT_EQ(KaSingleton<KaCore>::existingInstance(), nullptr);
    EXPECT_EQ(KaSingleton<KaSoundManager>::existingInstance(), nullptr) << "its device is closed";
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "the sound context is released";
    EXPECT_FALSE(PlatformVideo::running()) << "no driver thread outlives the program";
    const std::string options = readFile(userFile("options.xml"));
    EXPECT_NE(options.find("<WindowResolution x=\"640\" y=\"400\" />"), std::string::npos) << options;
}

TEST_F(ProgramEntryTest, RefusesOnlyTheSystemSoftwareDriver)
{
    struct Case {
        ProgramEntry::DriverQuery vendor;
        ProgramEntry::DriverQuery renderer;
        bool refused;
    };
    // Only the first row matches on both vendor and renderer; each other row differs in one of
    // them.
    const Case kCases[] = {
        {&microsoftVendor, &gdiRenderer, true},
        {&microsoftVendor, &otherRenderer, false},  // same vendor, another renderer
        {&mesaVendor, &gdiRenderer, false},         // the renderer alone is not enough
        {&paddedVendor, &gdiRenderer, false},       // compared byte for byte
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ProgramEntry::isRefusedDriver(c.vendor, c.renderer), c.refused) << c.vendor().c_str();

    // The renderer is read only once the vendor matched.
    g_rendererReads = 0;
    // The vendor is compared first, so a mismatch means the renderer query is never called and the
    // count stays 0.
    ProgramEntry::isRefusedDriver(&mesaVendor, &countedGdiRenderer);
    EXPECT_EQ(g_rendererReads, 0);
}

TEST_F(ProgramEntryTest, ARefusedDriverClosesTheWindowWarnsAndWritesNoOptions)
{
    writeMinimalData();
    writeOptions(480, 320);
    const std::string before = readFile(userFile("options.xml"));
    test::RecordingDesktop desktop;
    // Warnings go to the recording desktop for the duration of the test, where they can be counted
    // and read.
    test::ScopedDesktop scoped(desktop);
    entry.vendorQuery = &microsoftVendor;
    entry.rendererQuery = &gdiRenderer;

    // The refusal makes the start fail before the window and the application are created, with
    // exactly one warning.
    EXPECT_FALSE(startOnTestData());
    EXPECT_FALSE(window()->created);
    EXPECT_FALSE(application()->isCreated());
    ASSERT_EQ(desktop.warnings.size(), 1u);
    EXPECT_EQ(desktop.warnings[0],
              "VuRidive|The driver of you graphic card is not installed. Please check with your hardware "
              "device vendor to install/reinstall it");
    // The process ends here with code 1: nothing more is torn down, no options are written.
    EXPECT_EQ(readFile(userFile("options.xml")), before);
}

TEST_F(ProgramEntryTest, TheFrameRunsInputTimersAnimationsDrawingAndDeletionInThatOrder)
{
    writeMinimalData();
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());
    turn();

    std::vector<std::string> steps;
    FrameRecorder recorder(steps);
    // Priority 5 on mouse moves; the recorder is also hooked to the timer's alarm and the 2D draw
    // list below.
    KaInputMgrWrapper::instance()->onMouseMove().add(&recorder, &FrameRecorder::onMove, 5);
    KaTimer timer;
    timer.onAlarm.add(&recorder, &FrameRecorder::onAlarm, 0);
    timer.start();
    timer.setAlarm(1000);
    RecordedAnimation animation(steps);
    animation.play();
    window()->drawList2D.add(&recorder, &FrameRecorder::onDraw, 0);
    // Queued by the alarm in this very frame, deleted at its end.
    std::function<void()> queue = [&] { queueDeferredDeletion(new RecordedObject(steps)); };
    struct Queuer {
        std::function<void()>* action;
        bool onAlarm()
        {
            (*action)();
            return false;
        }
    } queuer{&queue};
    timer.onAlarm.add(&queuer, &Queuer::onAlarm, -1);

    // Nothing runs while the window is minimised.
    window()->minimized = true;
    clock.advanceMilliseconds(5);
    window()->platformWindow().postMouseMove(100, 100);
    turn();
    EXPECT_TRUE(steps.empty());

    window()->minimized = false;
    window()->platformWindow().postMouseMove(120, 100);
    turn();
    // One frame records each step once, in this order, with the deferred deletion last.
    const std::vector<std::string> expected = {"input", "timer", "animation", "draw", "deleted"};
    EXPECT_EQ(steps, expected);

    // The recorder and the animation are locals destroyed at the end of the test, while the input
    // manager and the window outlive them, so they are unhooked first.
    KaInputMgrWrapper::instance()->onMouseMove().remove(&recorder, &FrameRecorder::onMove);
    window()->drawList2D.remove(&recorder, &FrameRecorder::onDraw);
    animation.stop();
}

TEST_F(ProgramEntryTest, MapsEveryWindowSizeOntoTheLandscapeLogicalScreen)
{
    writeMinimalData();
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());
    Application* app = application();

    struct Case {
        int width, height;
    };
    // Cases include the logical size itself, its double, a portrait window and a very wide one.
    const Case kCases[] = {{480, 320}, {960, 640}, {600, 800}, {1000, 300}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        window()->setSize(KaVector3f32(float(c.width), float(c.height), 0));
        turn();
        KaCamera& camera = app->camera();
        EXPECT_EQ(camera.kind, KaCamera::Orthographic);
        EXPECT_EQ(camera.viewportWidth, uint32_t(c.width));
        EXPECT_EQ(camera.viewportHeight, uint32_t(c.height));
        EXPECT_EQ(camera.orthoRight, 480.0f);
        EXPECT_EQ(camera.orthoTop, 320.0f);
        EXPECT_EQ(camera.orthoLeft, 0.0f);
        EXPECT_EQ(camera.orthoBottom, 0.0f);
        const KaVector3f32 scale = KaInputMgrWrapper::instance()->scale();
        // The input scale is logical over window size: 960 x 640 gives 0.5 and 0.5.
        EXPECT_FLOAT_EQ(scale.x, 480.0f / c.width);
        EXPECT_FLOAT_EQ(scale.y, 320.0f / c.height);
        // A pointer a quarter across and a quarter down reads (120, 240) in logical units.
        window()->platformWindow().postMouseMove(c.width / 4, c.height / 4);
        turn();
        const KaVector2s32 logical = KaInputMgrWrapper::instance()->mousePosition(0);
        EXPECT_NEAR(logical.x, 120, 1);
        EXPECT_NEAR(logical.y, 240, 1);
        // The root layout fills the window without turning, also when it is taller than wide.
        EXPECT_EQ(app->rootLayout().xSize(), float(c.width));
        EXPECT_EQ(app->rootLayout().ySize(), float(c.height));
        EXPECT_EQ(app->rootLayout().rotation(), KaQuaternion());
    }
}

TEST_F(ProgramEntryTest, TheCursorFollowsThePointerAndDrawsAboveTheScreens)
{
    writeMinimalData();
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());
    Application* app = application();
    // A white screen over the whole root layout, the cursor must still show above it.
    writeData("GUI/White.lua",
              "KaSpriteLayout{ name = \"white\", sizeType = Percent, size = {1, 1}, image = \"2D/white.png\" }\n");
    writeData("2D/white.png", test::encodePlainPng(4, 4, 255, 255, 255));
    KaLuaGUI gui;
    gui.load("GUI/White.lua");
    ASSERT_NE(gui.layout("white"), nullptr);
    app->insertScreen(gui.layout("white"));

    const int x = 300;
    const int y = 100;
    window()->platformWindow().postMouseMove(x, y);
    turnWithoutSwap();
    // The cursor's position is a fraction of the window: 300 / 480 = 0.625 and 100 / 320 = 0.3125.
    EXPECT_FLOAT_EQ(app->cursor().userPosition().x, float(x) / 480.0f);
    EXPECT_FLOAT_EQ(app->cursor().userPosition().y, float(y) / 320.0f);
    // The 10 x 10 arrow's tip (half across, a tenth down) sits on the pointer.
    const int glY = 320 - 1 - y;
    EXPECT_EQ(pixel(x, glY - 4), (test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(x - 4, glY - 7), (test::Rgba{255, 0, 0, 255}));
    // A pixel above the tip and one to the left of the arrow show the white screen, while those
    // inside show the red cursor over it.
    EXPECT_EQ(pixel(x, glY + 4), (test::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(x - 8, glY - 4), (test::Rgba{255, 255, 255, 255}));
    gui.unload();
}

TEST_F(ProgramEntryTest, AClickThroughTheWindowReachesAButtonOfAScreen)
{
    ASSERT_NO_FATAL_FAILURE(startWithOkScreen());
    // Only the first click falls outside the button, left of its x range 240..360; the other two
    // fall inside and count.
    click(100, 100);
    EXPECT_EQ(validated, 0);
    click(300, 120);
    EXPECT_EQ(validated, 1);
    click(250, 150);
    EXPECT_EQ(validated, 2);
}

// Clicks quicker than the frames: each press and release the window is given counts once, in
// order, whether the frames are short or a busy machine stretches each one past 300 ms.
TEST_F(ProgramEntryTest, EveryClickCountsOnceHoweverLongTheFramesAndHoweverManyInOne)
{
    ASSERT_NO_FATAL_FAILURE(startWithOkScreen());

    const struct {
        int frameMilliseconds;
        int clicksPerFrame;
    } cases[] = {{16, 1}, {16, 3}, {350, 1}, {350, 3}, {1200, 5}};
    PlatformWindow& events = window()->platformWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clicksPerFrame) + " clicks in a frame of " + std::to_string(c.frameMilliseconds) +
                     " ms");
        validated = 0;
        // The button covers logical x 240..360 and y 80..160; a click beside it between two on it.
        for (int i = 0; i < c.clicksPerFrame; ++i) {
            // Even clicks land on the button at x 300, 320, 340 and so on, and odd ones beside it
            // at x 100. Five clicks give 300, 100, 320, 100, 340, so three count, which is (5 + 1)
            // / 2.
            const float x = i % 2 ? 100.0f : 300.0f + 10.0f * float(i);
            events.postMouseMove(pixelX(x), pixelY(120));
            events.postButton(PlatformEvent::Left, true, pixelX(x), pixelY(120));
            events.postButton(PlatformEvent::Left, false, pixelX(x), pixelY(120));
        }
        // 2n + 2 frames are run so every queued press and release is handled even if a frame takes
        // only one.
        for (int frame = 0; frame < 2 * c.clicksPerFrame + 2; ++frame) {
            clock.advanceMilliseconds(uint64_t(c.frameMilliseconds));
            turn();
        }
        EXPECT_EQ(validated, (c.clicksPerFrame + 1) / 2);
    }
}

TEST_F(ProgramEntryTest, TheTextTableFallsBackToTheFirstLanguageThatHasOne)
{
    struct Case {
        const char* language;
        std::vector<const char*> tables;
        const char* expectedLanguage;
        const char* missing;  // the log line's path, when none exists
    };
    // An existing table is used as is. pt falls back to en when en and fr exist, and to es when es
    // is the only one. With no table, the chosen language stays and a missing line is logged.
    const std::vector<Case> kCases = {
        {"de", {"en", "de"}, "de", nullptr},
        {"pt", {"en", "fr"}, "en", nullptr},
        {"pt", {"es"}, "es", nullptr},
        {"fr", {}, "fr", "Texts/fr.xml"},
        {"pt", {}, "pt", "Texts/pt.xml"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        stop();
        clearData();
        writeData("2D/arrow.png", test::encodePlainPng(4, 4, 255, 0, 0));
        for (const char* table : c.tables)
            writeData(std::string("Texts/") + table + ".xml",
                      std::string("<value name=\"Lang\" value=\"") + table + "\"/>\n");
        // The fourth argument is the player's language written into the options.
        writeOptions(480, 320, false, c.language);
        test::LogCapture log;
        ASSERT_TRUE(startOnTestData());
        EXPECT_EQ(KaCore::instance()->language(), KaString(c.expectedLanguage));
        const KaString* text = application()->texts().value("Lang");
        const std::string stoodIn = std::string("[Application::Create] Texts/") + c.language +
                                    ".xml is missing: the game shows Texts/" + c.expectedLanguage +
                                    ".xml for this run, and the options keep \"" + c.language + "\".\n";
        if (c.missing) {
            EXPECT_EQ(text, nullptr);
            EXPECT_NE(log.text().find(std::string("Application::Create: missing ") + c.missing + "\n"),
                      std::string::npos)
                << log.text();
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(*text, KaString(c.expectedLanguage));
            EXPECT_EQ(log.text().find("Application::Create: missing"), std::string::npos);
            const bool fellBack = std::string(c.language) != c.expectedLanguage;
            // The fallback line appears only when the language shown differs from the one chosen.
            EXPECT_EQ(log.text().find(stoodIn) != std::string::npos, fellBack) << log.text();
        }
        // The options written at the end keep the player's language, whatever the texts shown.
        stop();
        EXPECT_NE(readFile(userFile("options.xml")).find(std::string("<Language value=\"") + c.language + "\" />"),
                  std::string::npos)
            << readFile(userFile("options.xml"));
    }
}

TEST_F(ProgramEntryTest, MinimisingAFullScreenWindowStopsTheMusicUntilItComesBack)
{
    writeMinimalData();
    // One channel, 22050 Hz, 16 bits, 22050 samples: one second of a steady tone.
    writeData("Sounds/Theme.wav", test::encodeWav(1, 22050, 16, std::vector<int16_t>(22050, 1000)));
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());
    Application* app = application();
    ASSERT_TRUE(app->music().load("Sounds/Theme.wav"));
    test::RecordingDesktop desktop;
    test::ScopedDesktop scoped(desktop);
    // Only a full-screen window minimises itself when it loses the focus.
    window()->setFullscreen(true);

    PlatformEvent lost;
    lost.type = PlatformEvent::FocusLost;
    PlatformEvent gained;
    gained.type = PlatformEvent::FocusGained;

    struct Case {
        bool musicOn;
        bool playingAfterReturn;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        app->MusicOn = c.musicOn;
        // The music is stopped before each case, so any playing afterwards comes only from the
        // window's return.
        app->music().stop();
        // Losing the focus minimises the full-screen window and silences the music. On regaining
        // it, the music plays again only when MusicOn is set.
        window()->windowProc(lost);
        EXPECT_TRUE(window()->minimized);
        EXPECT_FALSE(app->music().isPlaying());
        window()->windowProc(gained);
        EXPECT_FALSE(window()->minimized);
        EXPECT_EQ(app->music().isPlaying(), c.playingAfterReturn) << c.musicOn;
    }
    app->music().stop();
}

TEST_F(ProgramEntryTest, ADialogTextIsSpokenByItsKeyOnlyWhenTheTableHasIt)
{
    writeMinimalData();
    writeOptions(480, 320);
    ASSERT_TRUE(startOnTestData());
    Application* app = application();
    Dialog2& dialog = app->game().dialog();

    // Missing has no entry in the text table, so nothing is shown and the dialog stays idle.
    app->DrawDialogText("Missing", "missing.ogg", 1);
    EXPECT_TRUE(dialog.isIdle());

    // Hello is found, giving the text hi, the voice path derived from the file name, and character
    // 2.
    app->DrawDialogText("Hello", "hello.ogg", 2);
    EXPECT_FALSE(dialog.isIdle());
    EXPECT_EQ(dialog.currentLine().id, KaString("Hello"));
    EXPECT_EQ(dialog.currentLine().text, KaString("hi"));
    EXPECT_EQ(dialog.currentLine().voicePath, Dialog2::voicePathFor("hello.ogg"));
    EXPECT_EQ(dialog.currentLine().character, 2);
}

} // namespace
