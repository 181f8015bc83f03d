#include "playthrough/Playthrough.h"

#include "media/Ka3DTexture.h"
#include "puzzles/PuzzleCadenas.h"
#include "screens/DocumentsBrowser.h"
#include "screens/Question2.h"
#include "screens/ToolBox.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"
#include "warp/KaWarp.h"

#include <algorithm>

namespace {

bool saveHolds(const std::string& save, const std::string& text)
{
    return save.find(text) != std::string::npos;
}

} // namespace

void Playthrough::jetty()
{
    // P4: the padlock opens at 4271, read from the opening strip. A click counts a wheel up, a
    // release above its press turns it back (the wheels' pictures run 0, 9, 8 ... 1: the
    // solution 6839 shows 4271).
    PuzzleCadenas& padlock = game().puzzles().cadenas;
    ASSERT_TRUE(clickFor(288, 112, "PuzzleCadenas WakeUp"));
    ASSERT_TRUE(until("the padlock opens", [&] { return padlock.isOpen(); }));
    ASSERT_NE(game().currentWarp(), nullptr);
    EXPECT_FALSE(game().currentWarp()->isActive()) << "the jetty rests while the padlock is open";

    const auto shownProgress = [&](int wheels) {
        KaSprite* picture = padlock.guiObject().sprite(KaString(("U." + std::to_string(wheels)).c_str()));
        return picture && picture->visible && padlock.progress == wheels;
    };
    const size_t won = log.text().size();
    for (int i = 0; i < 4; ++i)
        clickAt(170, 120);
    EXPECT_EQ(padlock.digits[0], 6);
    EXPECT_TRUE(shownProgress(1));
    for (int i = 0; i < 2; ++i)
        clickAt(220, 120);
    EXPECT_EQ(padlock.digits[1], 8);
    EXPECT_TRUE(shownProgress(2));
    for (int i = 0; i < 3; ++i)
        drag({{270, 110}, {270, 135}});
    EXPECT_EQ(padlock.digits[2], 3);
    EXPECT_TRUE(shownProgress(3));
    clickAt(320, 120);
    EXPECT_EQ(padlock.digits[3], 9);
    EXPECT_TRUE(shownProgress(4));
    ASSERT_TRUE(untilLogged("[story] OnPuzzleWon 0", won));

    // A second later the padlock closes, the lock is gone from the gate and the jetty is back.
    EXPECT_TRUE(padlock.isOpen());
    wait(1100);
    EXPECT_FALSE(padlock.isOpen());
    EXPECT_TRUE(game().currentWarp()->isActive());
    KaWarp::AnimData* lock = game().currentWarp()->animation("lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->active);
    EXPECT_EQ(global("boathouse_open"), "true");

    // The gate leads on to the boathouse; the change of scene saves the game on the jetty.
    const size_t leaving = log.text().size();
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter boathouse"));
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnWarpObjectHit 3D\\isle/Warp_0101.wp", "[story] OnWarpLeave jetty",
                                     "[story] OnWarpEnter boathouse"},
                        leaving))
        << lastLogLines();
    const std::string save = readUserFile("save.xml");
    EXPECT_TRUE(saveHolds(save, "<WarpName name=\"3D/cs/Warp_0058.wp\" />")) << save;
    EXPECT_TRUE(inOrder(save, {"<Object id=\"ferry_ticket\"", "<Object id=\"rope_coil\""}, 0)) << save;
    EXPECT_TRUE(saveHolds(save, "<Boolean name=\"boathouse_open\" value=\"1\" />")) << save;
    EXPECT_TRUE(saveHolds(save, "<PuzzleDisjoncteur State=\"5\" />")) << save;
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0101.wp");
    ASSERT_TRUE(untilSceneSettled("the boathouse"));
}

void Playthrough::boathouse()
{
    Application* app = application();
    InventoryMenu& menu = game().inventoryMenu();
    Inventory& inventory = menu.inventory();

    // P5: Pim greets the visitor and asks; of his answers the lantern is chosen.
    size_t from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit pim"));
    ASSERT_TRUE(until("Pim's first line is up", [&] { return game().dialog().currentLine().id == "PIM_HELLO"; }));
    EXPECT_EQ(game().dialog().currentLine().character, 2);
    // A click on him while he talks starts no second talk.
    wait(400);
    clickAt(95, 112);
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished PIM_ASK", from));
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnDialogFinished PIM_HELLO", "[story] OnDialogFinished PIM_ASK"}, from));
    Question2& questions = game().questions();
    ASSERT_TRUE(until("the answers are offered", [&] { return questions.answers().count() == 3; }));
    EXPECT_EQ(questions.answers()[0]->id(), "ANS_LIGHT");
    EXPECT_EQ(questions.answers()[1]->id(), "ANS_RADIO");
    EXPECT_EQ(questions.answers()[2]->id(), "ANS_BYE") << "a way to leave the questions";
    // The player reads the answers before choosing: a click as they come up, where Pim's box
    // has just gone down, is taken as meant for the box.
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    EXPECT_EQ(questions.answers().count(), 3u) << "the answers are offered once";
    EXPECT_EQ(log.text().find("PIM_MORE", from), std::string::npos) << "a second talk began";
    from = log.text().size();
    ASSERT_TRUE(clickLayout("the answer ANS_LIGHT", questions.answers()[0]->answerLayout()));
    ASSERT_TRUE(untilLogged("[story] OnAnswered ANS_LIGHT", from));
    EXPECT_TRUE(questions.answers().isEmpty()) << "an answer takes the whole list away";
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished PIM_LIGHT", from));
    EXPECT_EQ(global("pim_waiting"), "false");
    // His answer over, his questions come back within the same talk, until the player leaves them.
    ASSERT_TRUE(until("the answers are offered after his answer", [&] { return questions.answers().count() == 3; }));
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    EXPECT_EQ(log.text().find("PIM_MORE", from), std::string::npos) << "a second talk began";
    from = log.text().size();
    ASSERT_TRUE(clickLayout("the answer ANS_RADIO", questions.answers()[1]->answerLayout()));
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished PIM_RADIO", from));
    ASSERT_TRUE(until("the answers are offered after his second answer", [&] { return questions.answers().count() == 3; }));
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    // The last answer leaves his questions: he says goodbye and the talk is over.
    from = log.text().size();
    ASSERT_TRUE(clickLayout("the answer ANS_BYE", questions.answers()[2]->answerLayout()));
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished PIM_BYE", from));
    ASSERT_TRUE(until("Pim's goodbye is over", [&] { return dialogIdle(); }));
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    EXPECT_TRUE(questions.answers().isEmpty()) << "the goodbye offers the questions again";
    // Asked again, Pim does not greet anew: he asks what else, and offers the same answers.
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit pim"));
    ASSERT_TRUE(until("Pim speaks again", [&] { return !dialogIdle(); }));
    EXPECT_EQ(game().dialog().currentLine().id, "PIM_MORE");
    ASSERT_TRUE(until("the answers are offered again", [&] { return questions.answers().count() == 3; }));
    EXPECT_EQ(log.text().find("PIM_HELLO", from), std::string::npos) << "the greeting replays";
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    from = log.text().size();
    ASSERT_TRUE(clickLayout("the answer ANS_BYE", questions.answers()[2]->answerLayout()));
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished PIM_BYE", from));
    ASSERT_TRUE(until("Pim's goodbye is over", [&] { return dialogIdle(); }));
    EXPECT_TRUE(questions.answers().isEmpty());

    // The bag: the first opening chooses the monk's coat; the ticket is taken in hand.
    from = log.text().size();
    clickAt(446, 294);
    ASSERT_TRUE(until("the inventory menu opens", [&] { return menu.isOpen(); }));
    EXPECT_FALSE(game().isRunning()) << "the scene stops under the open menu";
    EXPECT_NE(log.text().find("[story] OnDressChanged", from), std::string::npos) << lastLogLines();
    EXPECT_EQ(global("DRESS_MONK"), "true");
    EXPECT_EQ(global("DRESS_YSALINE"), "false");
    EXPECT_EQ(global("DRESS_CORENTIL"), "false");
    wait(300);
    clickAt(77, 221);
    EXPECT_NE(log.text().find("OnObjectSelected", from), std::string::npos) << lastLogLines();
    ASSERT_NE(inventory.selectedObject(), nullptr);
    EXPECT_EQ(std::string(inventory.selectedObject()->name().c_str()), "ferry_ticket");
    KaTextLayout* name = inventory.gui().textLayout("text");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(std::string(name->textBlock().text().c_str()).find("Ferry ticket"), std::string::npos);
    clickAt(433, 288);
    ASSERT_TRUE(until("the inventory menu closes", [&] { return !menu.isOpen() && game().isRunning(); }));
    KaSpriteLayout* inHand = game().inGameGUI().spriteLayout("currentObjectSprite");
    ASSERT_NE(inHand, nullptr);
    ASSERT_TRUE(inHand->texture());
    EXPECT_EQ(std::string(inHand->texture()->name().c_str()),
              std::string(Ka3DTexture::resourceName("Inventory/Objects/ferry_ticket.png").c_str()));

    // Given the ticket, Pim thanks the visitor.
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnDialogFinished PIM_THANKS"));
    EXPECT_EQ(carried(), std::vector<std::string>{"rope_coil"});
    EXPECT_EQ(inventory.selectedObject(), nullptr);
    EXPECT_FALSE(inHand->texture()) << "nothing in hand once the ticket is given";
    EXPECT_EQ(global("ticket_given"), "true");
    ASSERT_TRUE(until("Pim's thanks are over", [&] { return dialogIdle(); }));

    // The radio's aerial has snapped: it only hisses, and opens to no tuning.
    from = log.text().size();
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit radi"));
    ASSERT_TRUE(until("the radio's line is up", [&] { return game().dialog().currentLine().id == "NAR_RADIO"; }));
    EXPECT_FALSE(game().puzzles().voix.isOpen());
    ASSERT_TRUE(until("the radio's line is over", [&] { return dialogIdle(); }));

    // A drag to the left turns the view a quarter to the left (the look is inverted), where the
    // way back to the jetty changes scene without the transition: the jetty is still cached.
    KaWarp* cachedJetty = nullptr;
    for (KaWarp* scene : game().warpCache()) {
        if (scene->path() == "3D/cs/Warp_0058.wp")
            cachedJetty = scene;
    }
    ASSERT_NE(cachedJetty, nullptr) << "the boathouse keeps the jetty at hand";
    drag({{380, 40}, {200, 40}});
    wait(100);
    EXPECT_NEAR(game().yaw(), -90.0f, 0.01f);
    from = log.text().size();
    clickAt(240, 112);
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter jetty", from));
    EXPECT_NE(log.text().find("[story] OnWarpObjectHit 3D\\cs/Warp_0058.wp", from), std::string::npos);
    EXPECT_EQ(game().currentWarp(), cachedJetty);
    EXPECT_FALSE(game().isSwitching()) << "no cross-fade on the way back";
    EXPECT_FALSE(app->transition().isVisible());

    // The jetty's gate back into the boathouse.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter boathouse"));
    ASSERT_TRUE(untilSceneSettled("the boathouse"));
    ASSERT_TRUE(until("the boards open on the boathouse", [&] { return !app->transition().isVisible(); }));

    // The copper wire lies in the walled garden, next door: the switchboard word gains its bit.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter garden"));
    ASSERT_TRUE(untilSceneSettled("the walled garden"));
    ASSERT_TRUE(until("the boards open on the walled garden", [&] { return !app->transition().isVisible(); }));
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 208, "[story] OnWarpObjectHit wire"));
    EXPECT_NE(log.text().find("PRISE BOBINE CUIVRE", from), std::string::npos) << lastLogLines();
    EXPECT_EQ(game().disjoncteur().state, 7);
    EXPECT_EQ(carried(), (std::vector<std::string>{"A_Fil_cuivre_jour", "rope_coil"}));
    ASSERT_TRUE(clickFor(385, 208, "[story] OnWarpEnter boathouse"));
    ASSERT_TRUE(untilSceneSettled("the boathouse"));
    ASSERT_TRUE(until("the boards open on the boathouse", [&] { return !app->transition().isVisible(); }));

    // The wire given to the radio mends its aerial, and the radio opens. On channel one-two: the
    // astronomer's note and her tide table.
    ASSERT_TRUE(selectCarried("A_Fil_cuivre_jour"));
    from = log.text().size();
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit radi"));
    ASSERT_TRUE(until("the radio opens", [&] { return game().puzzles().voix.isOpen(); }));
    EXPECT_EQ(carried(), std::vector<std::string>{"rope_coil"}) << "the wire is the aerial's now";
    EXPECT_EQ(global("radio_mended"), "true");
    clickAt(90, 70);
    clickAt(390, 20);
    clickAt(240, 41);
    ASSERT_TRUE(untilLogged("[story] VoixAnswer 12", from));
    EXPECT_TRUE(inOrder(log.text(), {"left X = 90, Y = 70", "left 1, right 2", "Right X = 390, Y = 20", "left 1, right 2"},
                        from))
        << lastLogLines();
    EXPECT_FALSE(game().puzzles().voix.isOpen());
    ASSERT_TRUE(until("the astronomer speaks", [&] { return game().dialog().currentLine().id == "INES_NOTE"; }));
    EXPECT_EQ(game().dialog().currentLine().character, 1);
    // Her box would lie over the table's rows: the table waits for the end of her line.
    DocumentsBrowser& documents = menu.documentsBrowser();
    EXPECT_EQ(std::string(documents.shownDocument().c_str()), "");
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished INES_NOTE", from));
    ASSERT_TRUE(until("the astronomer's note is over", [&] { return dialogIdle(); }));
    EXPECT_EQ(std::string(documents.shownDocument().c_str()), "tide_table");
    EXPECT_EQ(documents.zoomIndex(), 0);

    // The table's second page marks the high tide; past it the table closes.
    clickAt(120, 250);
    EXPECT_EQ(documents.zoomIndex(), 1);
    // The player looks at the new page before clicking on it.
    wait(int(KaHurriedClickGuard::kSecondClickMicroseconds / 1000));
    from = log.text().size();
    ASSERT_TRUE(clickFor(348, 77, "[story] OnShowedDocumentButtonValidated tide_table_zoomed_1 button0"));
    ASSERT_TRUE(until("the tide notice shows", [&] { return noticeShows("High tide at nine in the evening."); }, kNoticeSeconds));
    clickAt(120, 250);
    ASSERT_TRUE(untilLogged("[story] OnDocumentClosed tide_table", from));
    EXPECT_EQ(std::string(documents.shownDocument().c_str()), "");
    EXPECT_EQ(diaryPages(),
              (std::vector<std::string>{"d_arrival", "d_islet", "d_radio", "EmptyRight", "d_tides", "d_code"}));

    // The sea chest opens at five, one, nine and gives the oil can.
    from = log.text().size();
    ASSERT_TRUE(clickFor(385, 112, "[story] OnWarpObjectHit ches"));
    ASSERT_TRUE(until("the chest opens", [&] { return game().puzzles().cofre.isOpen(); }));
    for (int i = 0; i < 5; ++i)
        clickAt(176, 165);
    clickAt(251, 165);
    for (int i = 0; i < 9; ++i)
        clickAt(326, 165);
    ASSERT_TRUE(untilLogged("[story] OnChestPuzzleAnswered", from));
    EXPECT_NE(log.text().find("left 5 Center 1 Right 9", from), std::string::npos) << lastLogLines();
    std::vector<std::string> tools;
    for (InventoryObject* tool : inventory.toolBox().tools())
        tools.push_back(tool->name().c_str());
    EXPECT_EQ(tools, std::vector<std::string>{"oilcan"});
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "rope_coil"})) << "the oil can shows in the bag too";
    EXPECT_EQ(global("has_oilcan"), "true");
    ASSERT_TRUE(until("the oil can's notice names it", [&] { return noticeShows("Oil can"); }, kNoticeSeconds));

    // On to the walled garden: the jetty is let go.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter garden"));
    ASSERT_TRUE(untilSceneSettled("the walled garden"));
    ASSERT_TRUE(until("the boards open on the walled garden", [&] { return !app->transition().isVisible(); }));
    std::vector<std::string> cached;
    for (KaWarp* scene : game().warpCache())
        cached.push_back(scene->path().c_str());
    std::sort(cached.begin(), cached.end());
    EXPECT_EQ(cached, (std::vector<std::string>{"3D/isle/Warp_0101.wp", "3D/isle/Warp_0102.wp"}));
}
