#include "platform/PlatformDesktop.h"
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the window asked of the desktop and answers as told.
class RecordingDesktop : public PlatformDesktop {
public:
    void showWarning(const std::string& caption, const std::string& text) override
    {
        warnings.push_back(caption + "|" + text);
    }
    bool changeDisplayMode(PlatformWindow&, int width, int height) override
    {
        modes.push_back(std::to_string(width) + "x" + std::to_string(height));
        return accept;
    }
    void restoreDisplayMode(PlatformWindow&) override { ++restores; }

    bool accept = true;
    std::vector<std::string> warnings;
    std::vector<std::string> modes;
    int restores = 0;
};

// Installs a recording desktop for one test.
class PlatformDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformDesktop::replace(&desktop); }
    void TearDown() override { PlatformDesktop::replace(nullptr); }
    RecordingDesktop desktop;
};

} // namespace

TEST_F(PlatformDesktopTest, ReplacementReceivesWarningsAndModeChanges)
{
    EXPECT_EQ(&PlatformDesktop::current(), &desktop);
    PlatformDesktop::current().showWarning("Caption", "Text");
    EXPECT_EQ(desktop.warnings, (std::vector<std::string>{"Caption|Text"}));

    PlatformWindow window;
    EXPECT_FALSE(window.changeDisplayMode(800, 600));  // no window: the desktop is not asked
    EXPECT_TRUE(desktop.modes.empty());

    ASSERT_TRUE(window.create("full", 800, 600, true)) << PlatformWindow::lastError();
    EXPECT_TRUE(window.changeDisplayMode(800, 600));
    desktop.accept = false;
    EXPECT_FALSE(window.changeDisplayMode(640, 480));
    window.restoreDisplayMode();
    EXPECT_EQ(desktop.modes, (std::vector<std::string>{"800x600", "640x480"}));
    EXPECT_EQ(desktop.restores, 1);
}

TEST(PlatformSystemDesktop, RefusesAModeTheDisplayDoesNotHave)
{
    PlatformWindow window;
    ASSERT_TRUE(window.create("full", 640, 480, true)) << PlatformWindow::lastError();
    EXPECT_FALSE(window.changeDisplayMode(12345, 678));
    EXPECT_TRUE(window.isFullscreen());
    EXPECT_EQ(window.clientSize(), window.desktopSize());
    window.restoreDisplayMode();
    EXPECT_TRUE(window.isFullscreen());
}
