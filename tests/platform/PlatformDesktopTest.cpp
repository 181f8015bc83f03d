/*
 * Checks that a desktop installed with PlatformDesktop::replace receives the warnings and display
 * mode changes a PlatformWindow makes. It also checks that the system desktop refuses a display
 * mode it does not have. The fixture installs a fresh recorder for each test and removes it
 * afterwards.
 */
#include "platform/PlatformDesktop.h"
#include "platform/PlatformWindow.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a recording desktop for one test.
class PlatformDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformDesktop::replace(&desktop); }
    // Removed here, before the fixture and its recorder are destroyed.
    void TearDown() override { PlatformDesktop::replace(nullptr); }
    test::RecordingDesktop desktop;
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
    // The refused change is still recorded, so modes lists 640x480 after 800x600.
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
    // With the unknown mode refused, the window stays fullscreen at the desktop's size, and
    // restoring the mode leaves it fullscreen.
    EXPECT_FALSE(window.changeDisplayMode(12345, 678));
    EXPECT_TRUE(window.isFullscreen());
    EXPECT_EQ(window.clientSize(), window.desktopSize());
    window.restoreDisplayMode();
    EXPECT_TRUE(window.isFullscreen());
}
