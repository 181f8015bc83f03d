/*
 * Tests the loading menu, which shows the saves as a strip of slot buttons slid by drags. SetUp
 * writes a strip GUI built by loadingMenuGui, a confirm box, an in-game GUI, titles for saves 0 to
 * 10 and two rooms that saves may name. Each test writes saves into the Backup folder, enters the
 * menu and then drives it by clicks and by drags posted through the platform window. The cases
 * cover the strip's order, disabled saves, one-slot slides, the confirm box, loading a save, saves
 * that turn bad and the return and quit buttons.
 */
#include "game/LoadingMenu.h"

#include "MenuTestSupport.h"
#include "game/MainMenu.h"
#include "support/FifoWatch.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaTextLayout.h"
#include "warp/KaWarp.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A strip of `buttons` slot buttons (160 x 100 pixels) and `holders` slot layouts, one slot
// every 0.3 of the strip's width, the current one centred at (240, 176).
std::string loadingMenuGui(int buttons, int holders, bool returnButton = false)
{
    // The counts go into Lua locals ahead of the script. back is nil unless RETURN is set, so the
    // menu lists a return button only when asked. The slot buttons are made outside the menu
    // layout, and the tests find each one placed in a slot holder. Holder j sits at 0.5 + 0.3 * j
    // of the width, so the strip slides 0.3 per slot. The slide button covers the same area as the
    // holders. The slide animation lasts 250 ms, which is why the tests advance 300 ms after each
    // drag.
    std::string gui = "local BUTTONS, HOLDERS, RETURN = " + std::to_string(buttons) + ", " + std::to_string(holders) +
                      (returnButton ? ", true" : ", false") + R"(
        local back = RETURN and KaButtonLayout{ name = "returnToMenu", size = {40, 40}, positionType = Percent,
          position = {0.1, 0.92} } or nil
        for i = 0, BUTTONS - 1 do
          KaButtonLayout{ name = tostring(i), size = {160, 100},
            upLayout = KaLayout{ sizeType = Percent, size = {1, 1} },
            disabledLayout = KaLayout{ sizeType = Percent, size = {1, 1} } }
        end
        local holders = {}
        for j = 0, HOLDERS - 1 do
          holders[#holders + 1] = KaLayout{ name = "slot" .. j, size = {160, 100}, positionType = Percent,
            position = {0.5 + 0.3 * j, 0.5} }
        end
        holders.name = "slots"
        holders.sizeType = Percent
        holders.size = {1, 0.4}
        holders.positionType = Percent
        holders.position = {0.5, 0.45}
        KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
          KaLayout(holders),
          KaButtonLayout{ name = "slideButton", sizeType = Percent, size = {1, 0.4}, positionType = Percent,
            position = {0.5, 0.45} },
          KaTextLayout{ name = "text", sizeType = Percent, size = {0.5, 0.1}, positionType = Percent,
            position = {0.5, 0.8} },
          KaButtonLayout{ name = "quitButton", size = {40, 40}, positionType = Percent, position = {0.875, 0.92} },
          back }
        KaLayoutPositionLinearAnimation{ name = "slideAnimation", duration = 250, curve = {0, 1} }
    )";
    return gui;
}

class LoadingMenuTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        writeMenus();
        writeTransition();
        write("GUI/LoadingMenu.lua", loadingMenuGui(11, 11));
        write("GUI/ConfirmLoadGame.lua", R"(
            KaButtonLayout{ name = "confirm", sizeType = Percent, size = {1, 1},
              KaButtonLayout{ name = "yes", sizeType = Percent, size = {0.2, 0.1}, positionType = Percent,
                position = {0.375, 0.6} },
              KaButtonLayout{ name = "no", sizeType = Percent, size = {0.2, 0.1}, positionType = Percent,
                position = {0.625, 0.6} } }
        )");
        write("GUI/InGame.lua", "KaLayout{ name = 'inGame', sizeType = Percent, size = {1, 1} }\n");
        // The title values hold escaped markup, so each title reads "<section/>title i"; the text
        // layout later shows it without the markup.
        std::string texts = "<?xml version=\"1.0\" ?>\n";
        for (int i = 0; i <= 10; ++i)
            texts += "<value name=\"Save" + std::to_string(i) + "\" value=\"&lt;section/&gt;title " + std::to_string(i) + "\"/>\n";
        write("Texts/en.xml", texts);
        // An ASSERT here ends the test when the titles fail to load.
        ASSERT_TRUE(app()->texts().Load(KaPath("Texts/en.xml")));
        // Rooms the saves may name: a scene file with its script beside it.
        for (const char* room : {"3D/cs/Warp_0058", "3D/isle/Warp_0104"}) {
            write(std::string(room) + ".wp", "not read by the menu");
            write(std::string(room) + ".lua", "");
        }
    }

    void TearDown() override
    {
        // The titles loaded by SetUp are dropped before the base class tears down.
        app()->texts().unload();
        MenuScreenTest::TearDown();
    }

    // A height inside the strip but below the slot cards.
    static constexpr int kBelowCards = 118;

    LoadingMenu& menu() { return app()->loadingMenu(); }
    KaButtonLayout* button(const char* name) { return menu().gui().buttonLayout(name); }
    KaLayout* confirmBox() { return menu().confirm().gui().layout("confirm"); }
    std::string shownTitle()
    {
        KaTextLayout* text = menu().gui().textLayout("text");
        return text ? std::string(text->textBlock().text().c_str()) : "(no text layout)";
    }

    // Writes a save of the user folder with that played time (none: no "PlayedTime").
    static void writeSlot(int slot, const char* playedTime, const char* scene = "3D/isle/Warp_0104.wp")
    {
        // The Boolean named loadedSlot<slot> becomes a script global once the save is loaded,
        // which is how the Yes test tells which file was read.
        std::string bytes = std::string("<?xml version=\"1.0\" ?>\n<WarpName name=\"") + scene + "\" />\n";
        if (playedTime)
            bytes += std::string("<PlayedTime value=\"") + playedTime + "\" />\n";
        bytes += "<Boolean name=\"loadedSlot" + std::to_string(slot) + "\" value=\"1\" />\n";
        writeRawSlot(slot, bytes);
    }
    static void writeRawSlot(int slot, const std::string& bytes)
    {
        KaFile file;
        // The logs checked below name these files through userFolderPath with the bare file name.
        ASSERT_TRUE(file.Open_2(("Backup/" + std::to_string(slot) + ".xml").c_str(), KaFile::ModeWrite));
        file.write(bytes.data(), unsigned(bytes.size()));
        file.Close();
    }

    // The slot names in the order of the strip.
    std::vector<std::string> strip()
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < menu().slots().count(); ++i)
            names.push_back(menu().slots()[i]->name.c_str());
        return names;
    }

    // A press at fromX, a move to toX and a release there, at the height of the strip, each
    // posted through the platform layer and followed by a frame.
    void drag(int fromX, int toX, int y = 176)
    {
        // kHeight - y turns the test's heights, counted from the bottom, into the platform's
        // coordinates. Every step gets a frame of its own, so the press, the move and the release
        // each reach the menu in a separate frame.
        pointer([&] { window()->platformWindow().postMouseMove(fromX, kHeight - y); });
        pointer([&] { window()->platformWindow().postButton(PlatformEvent::Left, true, fromX, kHeight - y); });
        pointer([&] { window()->platformWindow().postMouseMove(toX, kHeight - y); });
        pointer([&] { window()->platformWindow().postButton(PlatformEvent::Left, false, toX, kHeight - y); });
    }
    template <class Post>
    void pointer(Post&& post)
    {
        // The event is posted and handled at once, and a frame follows it.
        post();
        window()->processMessage();
        frame();
    }
};

TEST_F(LoadingMenuTest, TheStripIsOrderedByPlayedTimeAndUnplayableSavesAreDisabled)
{
    writeSlot(3, "100");
    writeSlot(7, "50");
    writeSlot(4, nullptr);                              // no played time: with the unknown ones
    writeRawSlot(5, "<?xml version=\"1.0\" ?>\n<Warp"); // does not parse
    writeSlot(9, "10", "../../etc/evil.wp");            // names no scene of the data folder
    std::string nested = "<?xml version=\"1.0\" ?>\n<PlayedTime value=\"1\"/>";
    // 100000 open tags go far past the 32-level limit that the log message below reports.
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    writeRawSlot(6, nested);                            // nested past what the XML library survives
    std::string logged;
    {
        test::LogCapture log;
        menu().Enter();
        logged = log.text();
    }
    frame();
    EXPECT_NE(logged.find("LoadingMenu::SaveButton::SaveButton: Failed to load file \"" +
                          std::string(userFolderPath(KaPath("5.xml")).c_str()) + "\"\n"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("names no usable scene"), std::string::npos) << logged;
    const std::string nestedPath = userFolderPath(KaPath("6.xml")).c_str();
    EXPECT_NE(logged.find("[loadUserXml] \"" + nestedPath + "\" is nested deeper than 32 elements; it is not read.\n"
                          "LoadingMenu::SaveButton::SaveButton: Failed to load file \"" + nestedPath + "\"\n"),
              std::string::npos)
        << logged;

    // Saves with a played time come first, smallest first: 9 (10), 7 (50), 3 (100). Every other
    // slot follows in slot order, whether it has no file, no played time or a file that failed to
    // read.
    EXPECT_EQ(strip(), (std::vector<std::string>{"9", "7", "3", "0", "1", "2", "4", "5", "6", "8", "10"}));
    for (unsigned i = 0; i < menu().slots().count(); ++i) {
        LoadingMenu::SaveButton* slot = menu().slots()[i];
        // Only saves that parsed and name a usable scene are enabled: 9 names a path outside the
        // data folder, while 5 and 6 failed to load.
        const bool usable = slot->name == "3" || slot->name == "7" || slot->name == "4";
        EXPECT_EQ(slot->button()->state(), usable ? KaButtonLayout::Up : KaButtonLayout::Disabled) << slot->name.c_str();
        EXPECT_EQ(slot->title, ("<section/>title " + std::string(slot->name.c_str())).c_str());
        // The j-th slot of the strip sits in "slot" + j.
        EXPECT_EQ(slot->parent(), menu().gui().layout("slot" + KaString(int(i))));
    }
    EXPECT_EQ(menu().slots()[1]->playedTime, 50.0);
    EXPECT_EQ(menu().slots()[6]->playedTime, LoadingMenu::kUnknownPlayedTime);
    EXPECT_EQ(shownTitle(), "title 9") << "a save that exists shows its title, usable or not";

    // A disabled slot asks nothing; a usable one asks about its own file.
    click(240, 176);
    EXPECT_FALSE(confirmBox()->isVisible());
    // A 100-unit drag to the left slides one slot, which brings save 7 to the centre.
    drag(240, 140);
    advance(300);
    ASSERT_EQ(menu().currentIndex(), 1u);
    EXPECT_EQ(shownTitle(), "title 7");
    EXPECT_FALSE(confirmBox()->isVisible()) << "a drag that slides is no click";
    click(240, 176);
    EXPECT_TRUE(confirmBox()->isVisible());
    // The confirm box remembers the file of the slot that was clicked.
    EXPECT_EQ(menu().chosenFile(), "7.xml");
    clickLayout(menu().confirm().gui().buttonLayout("no"));
    EXPECT_FALSE(confirmBox()->isVisible());
}

// A FIFO would hold any open of it until something wrote to it: one at the continuation save or
// at a slot is never opened, by the main menu nor by its Load button, and counts as no save.
TEST_F(LoadingMenuTest, FifosAtTheSavesAreNeverWaitedOnAndCountAsNoSave)
{
    // Slot 2 is a plain save; the two FIFOs sit at the continuation save and at slot 3.
    writeSlot(2, "5");
    test::FifoWatch continuation(userFolderPath(KaPath("save.xml")).c_str());
    test::FifoWatch slot(userFolderPath(KaPath("3.xml")).c_str());
    MainMenu& mainMenu = app()->mainMenu();
    ASSERT_TRUE(mainMenu.Enter());
    frame();
    EXPECT_EQ(mainMenu.gui().buttonLayout("continueGameButton")->state(), KaButtonLayout::Disabled);
    clickLayout(mainMenu.gui().buttonLayout("loadGameButton"));
    frame();
    ASSERT_TRUE(menu().isShown());
    for (unsigned i = 0; i < menu().slots().count(); ++i) {
        LoadingMenu::SaveButton* save = menu().slots()[i];
        EXPECT_EQ(save->button()->state(), save->name == "2" ? KaButtonLayout::Up : KaButtonLayout::Disabled)
            << save->name.c_str();
    }
    EXPECT_FALSE(continuation.opened());
    EXPECT_FALSE(slot.opened());
}

TEST_F(LoadingMenuTest, EachDragSlidesOneSlotAtMostAndNeverPastEitherEnd)
{
    writeSlot(2, "5");
    menu().Enter();
    frame();
    KaButtonLayout* slider = button("slideButton");
    KaLayout* slots = menu().gui().layout("slots");
    // Later strip positions are checked against this starting x.
    const float startX = slots->userPosition().x;
    EXPECT_EQ(shownTitle(), "title 2");

    // The drags run below the slot cards, inside the strip, so that no release clicks a slot.
    struct Step {
        int from, to;
        unsigned index;   // after the drag
        float position;   // of the strip, in slides to the left
        bool passThrough; // of the slide button after the drag
        const char* what;
    };
    // The strip is 480 wide, so a tenth is 48: a 40-unit drag slides nothing and leaves the slide
    // button passing clicks through, while a 60-unit drag counts as a slide even where nothing
    // moves. After the fourth step the index is 2; the fifth drag brings it back to 1, which is
    // slot 0 because save 2 leads the strip.
    const Step steps[] = {
        {240, 200, 0, 0, true, "a drag under a tenth of the strip slides nothing and changes nothing"},
        {240, 300, 0, 0, false, "nothing lies right of the first slot"},
        {240, 100, 1, 1, false, "a long drag slides one slot"},
        {400, 20, 2, 2, false, "however long"},
        {240, 300, 1, 1, false, "back by one"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        drag(step.from, step.to, kBelowCards);
        advance(300);
        EXPECT_EQ(menu().currentIndex(), step.index);
        EXPECT_NEAR(slots->userPosition().x, startX - 0.3f * step.position, 1e-4f);
        EXPECT_EQ(slider->clickPassThrough, step.passThrough);
        EXPECT_EQ(slider->state(), KaButtonLayout::Up);
    }
    EXPECT_FALSE(confirmBox()->isVisible());
    EXPECT_EQ(shownTitle(), "") << "slot 0 has no save";

    // At the last slot a drag to the left slides nothing, but the press still ends.
    for (int i = 0; i < 12; ++i) {
        drag(240, 100, kBelowCards);
        advance(300);
    }
    EXPECT_EQ(menu().currentIndex(), 10u);
    EXPECT_NEAR(slots->userPosition().x, startX - 0.3f * 10, 1e-4f);
    EXPECT_FALSE(slider->clickPassThrough);
}

TEST_F(LoadingMenuTest, AStripWithoutSlotsOrWithMoreHoldersThanSlotsStaysSafe)
{
    // With 0 or 3 buttons and 11 holders, the holders past the last button stay empty. The drags
    // stop at the last index, and the click and Leave still run.
    for (int buttons : {0, 3}) {
        SCOPED_TRACE(buttons);
        write("GUI/LoadingMenu.lua", loadingMenuGui(buttons, 11));
        menu().Enter();
        frame();
        EXPECT_EQ(menu().slots().count(), unsigned(buttons));
        EXPECT_EQ(shownTitle(), "");
        for (int j = buttons; j < 11; ++j)
            EXPECT_EQ(menu().gui().layout("slot" + KaString(j))->children().count(), 0u) << j;
        for (int i = 0; i < 4; ++i) {
            drag(240, 100);
            advance(300);
        }
        // With no slots the index stays 0; otherwise it stops at the last slot.
        EXPECT_EQ(menu().currentIndex(), buttons == 0 ? 0u : unsigned(buttons - 1));
        click(240, 176);
        menu().Leave();
        frame();
    }
}

TEST_F(LoadingMenuTest, YesStartsTheGameFromTheSlotBehindTheClosedBoards)
{
    writeSlot(3, "100");
    menu().Enter();
    frame();
    // Save 3 is the only one and so leads the strip at the centre.
    click(240, 176);
    clickLayout(menu().confirm().gui().buttonLayout("yes"));
    EXPECT_FALSE(confirmBox()->isVisible());
    finishTransition();
    EXPECT_FALSE(menu().isShown());
    GameWarp& game = app()->game();
    ASSERT_NE(game.currentWarp(), nullptr);
    // The game starts in the scene the save names, and the save's Boolean shows up as a global.
    EXPECT_EQ(game.currentWarp()->path(), "3D/isle/Warp_0104.wp");
    bool loaded = false;
    EXPECT_TRUE(game.context().global("loadedSlot3", loaded) && loaded);
}

TEST_F(LoadingMenuTest, ASaveSpoiledAfterTheMenuOpenedLeadsBackToTheMainMenu)
{
    writeSlot(3, "100");
    menu().Enter();
    frame();
    click(240, 176);
    // The file is spoiled after the confirm box opened, so it is read again when Yes is pressed,
    // and that read fails.
    writeRawSlot(3, "<?xml");
    clickLayout(menu().confirm().gui().buttonLayout("yes"));
    finishTransition();
    EXPECT_EQ(app()->game().currentWarp(), nullptr);
    EXPECT_FALSE(app()->game().inGameGUI().isLoaded());
    EXPECT_TRUE(app()->mainMenu().isShown());
}

TEST_F(LoadingMenuTest, TheSampleMenuHasEveryPartAndItsCurrentSlotWhereThePlayerLooks)
{
    for (const char* file : {"GUI/LoadingMenu.lua", "GUI/ConfirmLoadGame.lua"})
        ASSERT_TRUE(test::copySample(dir, file)) << file;
    writeSlot(0, "20");
    std::string logged;
    {
        test::LogCapture log;
        menu().Enter();
        frame();
        logged = log.text();
    }
    // Nothing tagged "[GUI]" is logged while the sample layouts load.
    EXPECT_EQ(logged.find("[GUI]"), std::string::npos) << logged;
    ASSERT_EQ(menu().slots().count(), 11u);
    KaButtonLayout* current = menu().slots()[0]->button();
    // The first slot of the sample strip is centred at (240, 176), within one unit.
    EXPECT_NEAR(centreOf(current).x, 240, 1);
    EXPECT_NEAR(centreOf(current).y, 176, 1);
    EXPECT_EQ(shownTitle(), "title 0");
    click(240, 176);
    EXPECT_TRUE(confirmBox()->isVisible());
    EXPECT_EQ(menu().chosenFile(), "0.xml");
}

TEST_F(LoadingMenuTest, TheOptionalReturnButtonGoesBackBehindTheBoardsAndLeavesTheInputAsItWas)
{
    write("GUI/LoadingMenu.lua", loadingMenuGui(11, 11, true));
    menu().Enter();
    frame();
    clickLayout(button("returnToMenu"));
    finishTransition();
    EXPECT_FALSE(menu().isShown());
    ASSERT_TRUE(app()->mainMenu().isShown());
    // Going back writes no continuation save, since no game ran.
    EXPECT_FALSE(exists("Backup/save.xml")) << "no game ran, so none is saved";
    // Pointers still land where they are: the options button of the main menu answers.
    clickLayout(app()->mainMenu().gui().buttonLayout("optionsButton"));
    EXPECT_TRUE(app()->optionsMenu().isLoaded());
}

TEST_F(LoadingMenuTest, QuitGoesBackToTheMainMenuAtOnce)
{
    menu().Enter();
    frame();
    clickLayout(button("quitButton"));
    EXPECT_FALSE(menu().isShown());
    EXPECT_TRUE(app()->mainMenu().isShown());
    // Quit skips the transition altogether.
    EXPECT_FALSE(app()->transition().isVisible());
    // The menu let go of the transition: closing the boards now starts nothing.
    app()->transition().landscapeSignal.call();
    EXPECT_FALSE(app()->game().inGameGUI().isLoaded());
}

} // namespace
