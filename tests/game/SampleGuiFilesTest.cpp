/*
 * Loads the sample's real GUI files from the data folder, in English and in French, and checks
 * that each loads without logging and holds every layout and animation name that the code looks
 * up. A second test loads several screens and checks that their close buttons show the same up
 * picture. A third runs the sample transition until it signals, then checks that a grid of screen
 * pixels shows no black background.
 */
#include "MenuTestSupport.h"
#include "foundation/KaCore.h"
#include "game/RotationAnim.h"
#include "media/Ka3DTexture.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sample's own GUI files of the menus and the spoken lines, read from the data folder as the
// program reads them.
class SampleGuiFilesTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // Relative paths such as "GUI/MainMenu.lua" then resolve inside the sample's data folder.
        std::filesystem::current_path(std::string(KA_SOURCE_DIR) + "/data");
    }
};

TEST_F(SampleGuiFilesTest, EveryGuiFileBuildsWithItsPicturesAndEveryNameTheCodeLooksUp)
{
    struct File {
        const char* path;
        std::vector<std::string> layouts;
        std::vector<std::string> animations;
        // Defaults to empty, since most files have no anchor animation.
        std::vector<std::string> anchorAnimations = {};
    };
    // Board names are built with phaseName, the same way RotationAnim builds them: 3 sequences × 3
    // steps × 2 boards give 18 names.
    std::vector<std::string> boardAnimations;
    for (auto sequence : {RotationAnim::Landscape, RotationAnim::Portrait, RotationAnim::StayLandscape}) {
        for (auto step : {RotationAnim::Close, RotationAnim::Rotate, RotationAnim::Open}) {
            boardAnimations.push_back(std::string(RotationAnim::phaseName(sequence, step).c_str()) + "PlancheHaut");
            boardAnimations.push_back(std::string(RotationAnim::phaseName(sequence, step).c_str()) + "PlancheBas");
        }
    }
    const File files[] = {
        {"GUI/RotationAnim.lua", {"rotationAnim", "plancheHaut", "plancheBas", "center"}, boardAnimations},
        {"GUI/Splash0.lua", {"splash"}, {}},
        {"GUI/Splash1.lua", {"splash"}, {}},
        {"GUI/MainMenu.lua",
         {"menu", "newGameButton", "continueGameButton", "loadGameButton", "optionsButton", "quitButton",
          "plusPartButton", "facebookButton", "versionNumber"},
         {}},
        {"GUI/ConfirmNewGame.lua", {"confirm", "yes", "no"}, {}},
        {"GUI/OptionsMenu.lua",
         {"menu2", "quitButton", "creditsButton", "musicOn", "permanentHelp", "inverseLook", "compassLook"},
         {}},
        {"GUI/Credits.lua", {"menu", "quitButton2", "text"}, {"scrollTextPositionAnim"}, {"scrollTextAnchorAnim"}},
        {"GUI/LoadingMenu.lua", {"menu", "slots", "slideButton", "text", "quitButton", "0", "10"}, {"slideAnimation"}},
        {"GUI/ConfirmLoadGame.lua", {"confirm", "yes", "no"}, {}},
        {"GUI/PuzzleAstralTheme.lua", {"puzzleAstralTheme", "diary", "diaryQuitButton", "helpButton"}, {}},
        {"Cooking/CookingGUI.lua", {"cooking", "add", "reset", "cancel", "textContains", "textReset", "textAdd"}, {}},
        {"GUI/dialog.lua", {"dialogLockButton", "dialog", "avatar", "text"}, {},
         {"dialogAnimationUp", "dialogAnimationDown"}},
        {"GUI/questions.lua", {"lockButton", "questionList"}, {}},
        {"GUI/answer.lua", {"answer", "text"}, {}},
    };
    // A screen with words is one file per language: each builds the same objects.
    struct LanguageBack {
        // Puts the language back to English when the test body ends, so that tests run later start
        // in English.
        ~LanguageBack() { KaCore::instance()->setLanguage("en"); }
    } languageBack;
    for (const char* language : {"en", "fr"}) {
        KaCore::instance()->setLanguage(language);
        for (const File& file : files) {
            SCOPED_TRACE(std::string(language) + " " + file.path);
            // A fresh GUI for each file and language, so names from one file can never satisfy
            // another file's lookups.
            KaLuaGUI gui;
            std::string logged;
            {
                test::LogCapture log;
                gui.load(file.path);
                logged = log.text();
            }
            EXPECT_EQ(logged, "") << "every picture and font loads, every key is known";
            for (const std::string& name : file.layouts)
                EXPECT_NE(gui.layout(name.c_str()), nullptr) << name;
            for (const std::string& name : file.animations)
                EXPECT_NE(gui.layoutPositionLinearAnimation(name.c_str()), nullptr) << name;
            for (const std::string& name : file.anchorAnimations)
                EXPECT_NE(gui.layoutAnchorLinearAnimation(name.c_str()), nullptr) << name;
            // Unloading and then deleting deferred objects frees this file's objects before the
            // next file loads.
            gui.unload();
            deleteDeferredObjects();
        }
    }
}

// Every screen that closes itself closes through the one close button, the same round cross:
// the books as the puzzles, the bag and the tool box.
TEST_F(SampleGuiFilesTest, TheBooksCloseWithTheCrossOfEveryOtherScreen)
{
    // The picture a button of the GUI file shows when up, "" when it has none.
    const auto upPicture = [this](const char* file, const char* button) {
        KaLuaGUI gui;
        gui.load(file);
        std::string picture;
        if (KaButtonLayout* layout = gui.buttonLayout(button)) {
            // The cast yields null when the up look is not a sprite, and the picture then stays
            // "".
            auto* look = dynamic_cast<KaSpriteLayout*>(layout->upLayout());
            if (look && look->texture())
                picture = look->texture()->name().c_str();
        }
        gui.unload();
        deleteDeferredObjects();
        return picture;
    };
    const std::string cross = upPicture("GUI/PuzzlePentagram.lua", "quitButton");
    // Without this check, screens that all lack a picture would compare equal as empty strings.
    ASSERT_NE(cross, "");
    EXPECT_EQ(upPicture("InventoryMenu/InventoryMenu.lua", "quitButton"), cross);
    EXPECT_EQ(upPicture("Inventory/ToolBoxGUI.lua", "quit"), cross);
    EXPECT_EQ(upPicture("Diary/DiaryGUI.lua", "quit"), cross);
    EXPECT_EQ(upPicture("Recipies/RecipiesGUI.lua", "quit"), cross);
}

TEST_F(SampleGuiFilesTest, TheSampleBoardsCloseOverTheWholeScreen)
{
    loadTransition();
    RotationAnim& boards = app()->transition();
    for (auto name : {"landscapeRotateCenter", "portraitRotateCenter", "stayLandscapeRotateCenter"})
        EXPECT_NE(boards.gui().rotationLinearAnimation(name), nullptr) << name;
    test::SignalCounter closed(boards.landscapeSignal);
    boards.LandscapeClose();
    frame();
    // Waits at most 200 × 10 ms = 2 s for the signal, which fires while the boards are closed.
    for (int i = 0; i < 200 && closed.count == 0; ++i)
        advance(10);
    ASSERT_EQ(closed.count, 1);
    // Every 20th pixel of the screen shows a board, not the black background.
    int uncovered = 0;
    // Sampling starts at 1 and steps by 20 in each direction.
    for (int y = 1; y < kHeight; y += 20) {
        for (int x = 1; x < kWidth; x += 20) {
            const test::Rgba seen = pixel(x, y);
            if (seen.r == 0 && seen.g == 0 && seen.b == 0)
                ++uncovered;
        }
    }
    EXPECT_EQ(uncovered, 0);
    finishTransition();
}

} // namespace
