/*
 * Tests KaCore: the state of a fresh core, the settings table keyed by name, language-code checks,
 * program-path handling and the activity timer's alarm. Tests that change process-wide state put
 * it back. WorkingDirectoryGuard restores the directory after setProgramPath has moved it, and the
 * timer test installs a fake clock through KaTimer::setClockSource, then resets the source to
 * nullptr.
 */
#include "foundation/KaCore.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The fake time returned by fakeClock; the timer test advances it by hand so that alarms fire at
// exact values.
uint64_t g_now = 0;
uint64_t fakeClock() { return g_now; }

struct AlarmCounter {
    int calls = 0;
    // Counts each alarm and returns false through the comma operator.
    bool onAlarm() { return ++calls, false; }
};

// Restores the working directory a test changes.
class WorkingDirectoryGuard {
public:
    // The directory is saved at construction and set back by the destructor, which also runs when
    // an ASSERT leaves the test early.
    WorkingDirectoryGuard() : m_saved(std::filesystem::current_path()) {}
    ~WorkingDirectoryGuard() { std::filesystem::current_path(m_saved); }

private:
    std::filesystem::path m_saved;
};

std::string workingDirectory()
{
    return std::filesystem::current_path().string();
}

} // namespace

TEST(KaCoreTest, FreshCoreDefaults)
{
    KaCore core;
    EXPECT_STREQ(core.language().c_str(), "en");
    // A fresh core already holds exactly one setting, "language" with the value "en".
    EXPECT_EQ(core.settingCount(), 1u);
    EXPECT_STREQ(core.setting("language").c_str(), "en");
    EXPECT_TRUE(core.orientationLocked());
    EXPECT_FALSE(core.variantLookup());
    EXPECT_FALSE(core.fileTrace());
    EXPECT_EQ(core.applicationName().size(), 0u);
    EXPECT_EQ(core.programPath().size(), 0u);
    EXPECT_TRUE(core.activityTimer().isStopped());
    const TiXmlElement* root = core.activityDocument().RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "Activities");
    ASSERT_NE(core.activityDocument().FirstChild()->ToDeclaration(), nullptr);
    EXPECT_STREQ(core.activityDocument().FirstChild()->ToDeclaration()->Version(), "1.0");
}

TEST(KaCoreTest, SettingsAreReplacedAndSearchedByKey)
{
    KaCore core;
    core.setLanguage("fr");
    EXPECT_STREQ(core.language().c_str(), "fr");
    EXPECT_EQ(core.settingCount(), 1u);
    EXPECT_STREQ(core.setting("language").c_str(), "fr");
    EXPECT_TRUE(core.hasSetting("language"));
    EXPECT_FALSE(core.hasSetting("fr")); // values are not searched
    EXPECT_FALSE(core.hasSetting("Language"));
    // Setting an existing key replaces its value, so the two calls leave one "quality" entry and
    // the count at 2.
    core.setSetting("quality", "high");
    core.setSetting("quality", "low");
    EXPECT_EQ(core.settingCount(), 2u);
    EXPECT_STREQ(core.setting("quality").c_str(), "low");
    // A key that is absent yields an empty string.
    EXPECT_EQ(core.setting("missing").size(), 0u);
}

TEST(KaCoreTest, LanguageCodeMustBeShortLetters)
{
    KaCore core;
    // Accepted codes are letters only, from 2 to 8 of them ("tlhingan" has 8), in either case.
    for (const char* good : {"de", "it", "pt", "zh", "EN", "tlhingan"}) {
        core.setLanguage(good);
        EXPECT_STREQ(core.language().c_str(), good);
    }
    core.setLanguage("es");
    // Each refused code ("e" is too short, "abcdefghi" is too long, and the rest hold a
    // non-letter) leaves both the language and the stored setting at "es" and logs a line tagged
    // [KaCore::setLanguage].
    for (const char* bad : {"", "e", "../../x", "fr/", "f r", "en-US", "abcdefghi", "\xE9t"}) {
        test::LogCapture log;
        core.setLanguage(bad);
        EXPECT_STREQ(core.language().c_str(), "es") << bad;
        EXPECT_STREQ(core.setting("language").c_str(), "es") << bad;
        EXPECT_NE(log.text().find("[KaCore::setLanguage]"), std::string::npos) << bad;
    }
}

TEST(KaCoreTest, ProgramPathSetsTheWorkingDirectory)
{
    WorkingDirectoryGuard guard;
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("Games/Demo"));
    KaCore core;
    // Backslashes and doubled separators are normalised.
    const std::string given = dir.path() + "\\Games\\\\Demo\\demo.exe";
    // Trace: dir + "\Games\\Demo\demo.exe" is stored as dir + "/Games/Demo/demo.exe", and the
    // working directory becomes dir + "/Games/Demo".
    core.setProgramPath(given.c_str());
    EXPECT_EQ(std::string(core.programPath().c_str()), dir.path() + "/Games/Demo/demo.exe");
    // Both sides are made canonical, so a temporary folder reached through a symlink still
    // compares equal.
    EXPECT_EQ(std::filesystem::canonical(workingDirectory()), std::filesystem::canonical(dir.file("Games/Demo")));

    // No folder part, or a folder that does not exist: the directory stays.
    const std::string before = workingDirectory();
    // A bare name is stored as given and leaves the directory alone; a folder that does not exist
    // also leaves it alone.
    core.setProgramPath("demo");
    EXPECT_STREQ(core.programPath().c_str(), "demo");
    EXPECT_EQ(workingDirectory(), before);
    core.setProgramPath((dir.path() + "/missing/demo").c_str());
    EXPECT_EQ(workingDirectory(), before);
}

TEST(KaCoreTest, ProgramPathFromTheSystemIsThisProgram)
{
    WorkingDirectoryGuard guard;
    KaCore core;
    // The argument is ignored: the path comes from the system, is absolute, names the test binary,
    // and its folder becomes the working directory.
    core.setProgramPathFromSystem("ignored-argv0");
    const std::filesystem::path self(core.programPath().c_str());
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename().string(), "test_foundation");
    EXPECT_EQ(std::filesystem::canonical(workingDirectory()), std::filesystem::canonical(self.parent_path()));
}

TEST(KaCoreTest, ActivityTimerAlarmRearmsFiveSecondsLater)
{
    g_now = 1000;
    KaTimer::setClockSource(&fakeClock);
    {
        KaCore core;
        AlarmCounter counter; // runs after the core's own handler, which lets it through
        core.activityTimer().onAlarm.add(&counter, &AlarmCounter::onAlarm, -1);
        core.activityTimer().start();
        g_now += 2000;
        // At time 3000 the core's handler returns false and arms the next alarm 5000000 ticks
        // later, at 5003000; the test names this span five seconds.
        EXPECT_FALSE(core.onActivityTimer());
        EXPECT_TRUE(core.activityTimer().isAlarmArmed());
        g_now += 4999999;
        // At 5002999, one tick early, nothing fires.
        KaTimer::updateAll();
        EXPECT_EQ(counter.calls, 0);
        g_now += 1;
        // At 5003000 the alarm fires; the core's handler rearms it, and the counter runs after it.
        KaTimer::updateAll();
        EXPECT_EQ(counter.calls, 1);
        EXPECT_TRUE(core.activityTimer().isAlarmArmed()); // the handler armed the next one
        g_now += 5000000;
        // Another 5000000 ticks later, the rearmed alarm fires a second time.
        KaTimer::updateAll();
        EXPECT_EQ(counter.calls, 2);
    }
    // Restores the system clock for the tests that follow.
    KaTimer::setClockSource(nullptr);
}
