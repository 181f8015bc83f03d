#include "playthrough/Playthrough.h"

#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "screens/Cooking.h"
#include "screens/Question2.h"
#include "ui/KaButtonLayout.h"
#include "warp/KaWarp.h"
#include "ui/KaTextLayout.h"

#include <cstdio>

namespace {

// The shown text of a text layout of a loaded GUI ("" when the GUI lacks it).
std::string shownText(KaLuaGUI& gui, const char* name)
{
    KaTextLayout* layout = gui.textLayout(name);
    return layout ? std::string(layout->textBlock().text().c_str()) : std::string();
}

bool shown(KaLuaGUI& gui, const char* name)
{
    KaLayout* layout = gui.layout(name);
    return layout && layout->isVisible();
}

// Counts the one-shot sounds of one file that end while it listens.
class EndedSounds {
public:
    explicit EndedSounds(const char* path) : m_path(path)
    {
        KaSingleton<KaSoundManager>::instance()->soundFinished.add(this, &EndedSounds::onEnded);
    }
    ~EndedSounds() { KaSingleton<KaSoundManager>::instance()->soundFinished.remove(this, &EndedSounds::onEnded); }
    int count() const { return m_count; }

private:
    bool onEnded(KaString path)
    {
        m_count += m_path == path.c_str() ? 1 : 0;
        return false;
    }

    std::string m_path;
    int m_count = 0;
};

} // namespace

void Playthrough::garden()
{
    Puzzles& puzzles = game().puzzles();
    EndedSounds turns(PuzzlePuerta::kTurnSound);

    // The ring gate: a first opening left by "out" calls no script; then the three ring pairs
    // from (5,2,1,1) to (0,3,2,4), nearest pair first, each clicked on its outer ring (Saturn,
    // the Moon, Mars).
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpObjectHit gate"));
    ASSERT_TRUE(until("the door puzzle opens", [&] { return puzzles.puerta.isOpen(); }));
    size_t from = log.text().size();
    clickAt(440, 25);
    ASSERT_TRUE(until("the door puzzle closes", [&] { return !puzzles.puerta.isOpen(); }));
    wait(200);
    EXPECT_EQ(log.text().find("[story]", from), std::string::npos) << "leaving the door calls no script\n"
                                                                  << lastLogLines();
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpObjectHit gate"));
    ASSERT_TRUE(until("the door puzzle opens again", [&] { return puzzles.puerta.isOpen(); }));
    from = log.text().size();
    const struct {
        float x;
        int clicks;
    } rings[] = {{303, 5}, {340, 4}, {370, 3}};
    for (const auto& ring : rings) {
        for (int i = 0; i < ring.clicks; ++i)
            clickAt(ring.x, 160);
    }
    ASSERT_TRUE(untilLogged("[story] PuertaSolved 1", from));
    EXPECT_TRUE(inOrder(log.text(), {"medallon = 0, saturno = 3, luna = 2, marte = 4", "[story] PuertaSolved 1"}, from))
        << lastLogLines();
    EXPECT_FALSE(puzzles.puerta.isOpen());
    EXPECT_EQ(global("gate_open"), "true");
    ASSERT_TRUE(untilLogged("[story] OnAnimationFinished gate", from));
    EXPECT_TRUE(until("each turn of the rings sounds once", [&] { return turns.count() == 12; }, 5.0));
    KaWarp::AnimData* gate = game().currentWarp()->animation("gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->current, int32_t(gate->frameCount) - 1) << "the gate stands open";

    // The well: its bucket has lost its rope, and the jetty's rope given to it lets it down to the
    // water. Then three liquids led through the grid, each drag let go where its last cell
    // filled, beside the liquid's target, as a player lets go: the pipes stay.
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit well"));
    ASSERT_TRUE(until("the well's line is up", [&] { return game().dialog().currentLine().id == "NAR_WELL"; }));
    EXPECT_FALSE(puzzles.liquides.isOpen());
    ASSERT_TRUE(until("the well's line is over", [&] { return dialogIdle(); }));
    ASSERT_TRUE(selectCarried("rope_coil"));
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit well"));
    ASSERT_TRUE(untilLogged("PuzzleLiquides WakeUp", from));
    EXPECT_EQ(carried(), std::vector<std::string>{"oilcan"}) << "the rope is the well's now";
    ASSERT_TRUE(until("the liquids puzzle opens", [&] { return puzzles.liquides.isOpen(); }));
    // The notice on how pipes are laid and taken up shows above the grid as it opens.
    ASSERT_TRUE(until("the well's notice says how pipes are laid",
                      [&] { return noticeShows("Drag each colour to its twin"); }, kNoticeSeconds));
    using Path = std::vector<std::pair<float, float>>;
    const Path red = {{210, 160}, {210, 130}, {210, 100}, {240, 100}, {270, 100}, {300, 100},
                      {330, 100}, {330, 130}};
    const Path grey = {{150, 160}, {150, 190}, {150, 220}, {180, 220}, {210, 220},
                       {240, 220}, {270, 220}, {270, 190}};
    const Path blue = {{240, 70},  {210, 70},  {180, 70},  {180, 100}, {180, 130}, {180, 160}, {180, 190},
                       {210, 190}, {240, 190}, {240, 160}, {240, 130}, {270, 130}, {300, 130}, {300, 160},
                       {300, 190}, {300, 220}, {300, 250}, {270, 250}};
    const struct {
        const Path* path;
        PuzzleLiquides::Cell last;
    } liquids[] = {{&red, {2, 6}}, {&grey, {4, 4}}, {&blue, {6, 4}}};
    for (int liquid = 0; liquid < PuzzleLiquides::kLiquidCount; ++liquid) {
        drag(*liquids[liquid].path);
        EXPECT_EQ(puzzles.liquides.board().at(liquids[liquid].last), liquid)
            << "the cell under the release keeps its pipe\n" << lastLogLines();
    }
    ASSERT_TRUE(untilLogged("[story] OnPuzzleWon 6", from));
    // The blue liquid's last fill, beside its target, joins the last chain.
    EXPECT_TRUE(inOrder(log.text(), {"Case End: 2 x 6 = 0", "Case End: 4 x 4 = 1", "Case End: 6 x 4 = 2",
                                     "[story] OnPuzzleWon 6"}, from))
        << lastLogLines();
    EXPECT_TRUE(puzzles.liquides.isSolved());
    EXPECT_TRUE(puzzles.liquides.isOpen()) << "the solved grid stays a second";
    for (int liquid = 0; liquid < PuzzleLiquides::kLiquidCount; ++liquid)
        EXPECT_EQ(puzzles.liquides.board().at(puzzles.liquides.board().source(liquid)), liquid);
    ASSERT_TRUE(until("the liquids puzzle closes", [&] { return !puzzles.liquides.isOpen(); }));
    EXPECT_EQ(global("well_fixed"), "true");
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "herb"}));
    EXPECT_TRUE(until("a notice says where the fennel comes from",
                      [&] { return noticeShows("Water reaches the herbs again: a sprig of sea fennel"); }, kNoticeSeconds));

    // The shells: each tells its taking, the hive takes both for honey.
    ASSERT_TRUE(clickFor(192, 86, "[story] OnWarpObjectHit she1"));
    ASSERT_TRUE(until("the one-shell notice shows", [&] { return noticeShows("One shell"); }, kNoticeSeconds));
    ASSERT_TRUE(clickFor(385, 86, "[story] OnWarpObjectHit she2"));
    ASSERT_TRUE(until("the two-shell notice shows", [&] { return noticeShows("Two shells"); }, kNoticeSeconds));
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "herb", "shell", "shell"}));
    EXPECT_EQ(global("she1"), "true");
    EXPECT_EQ(global("she2"), "true");
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit hive"));
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "herb", "honey"}));
    EXPECT_TRUE(dialogIdle()) << "two shells are enough for the hive";
    EXPECT_TRUE(until("a notice tells the trade", [&] { return noticeShows("a jar of honey for you"); }, kNoticeSeconds));
    // The hive has given its honey: a later click on it reaches no script and says no line of
    // the shells it wanted.
    from = log.text().size();
    clickAt(288, 112);
    wait(500);
    EXPECT_EQ(log.text().find("[story] OnWarpObjectHit hive", from), std::string::npos) << lastLogLines();
    EXPECT_TRUE(dialogIdle()) << lastLogLines();

    // The open gate lets the way to the kitchen through.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter kitchen"));
    ASSERT_TRUE(untilSceneSettled("the kitchen"));
    ASSERT_TRUE(until("the boards open on the kitchen", [&] { return !application()->transition().isVisible(); }));
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0103.wp");
}

void Playthrough::kitchen()
{
    // The pump fills a flask; the stove's kettle says it is lit, and arms a wait that nothing answers.
    ASSERT_TRUE(clickFor(385, 112, "[story] OnWarpObjectHit pump"));
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "herb", "honey", "water"}));
    EXPECT_TRUE(until("the water's notice shows", [&] { return noticeShows("Flask of water"); }, kNoticeSeconds));
    // One flask is enough: the pump fills no second one, whose place the bag would miss later.
    wait(400);
    ASSERT_TRUE(clickFor(385, 112, "[story] OnWarpObjectHit pump"));
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "herb", "honey", "water"}));
    EXPECT_TRUE(until("the one-flask notice shows", [&] { return noticeShows("One flask of water is enough"); }, kNoticeSeconds));
    size_t from = log.text().size();
    ASSERT_TRUE(clickFor(192, 112, "[story] OnWarpObjectHit stov"));
    EXPECT_FALSE(game().waitTimer().isStopped()) << "the wait is armed";
    KaWarp::AnimData* stove = game().currentWarp()->animation("stov");
    ASSERT_NE(stove, nullptr);
    EXPECT_TRUE(stove->active);
    EXPECT_EQ(stove->loops, 2) << "the kettle boils twice";
    EXPECT_TRUE(until("the stove's notice shows", [&] { return noticeShows("stove is lit"); }, kNoticeSeconds));
    wait(700);
    EXPECT_EQ(log.text().find("OnWaitFinished", from), std::string::npos) << "no script hears the wait's end";

    // Odo's dice: the hidden combination is in the log; a first throw with another sum is refused
    // with a hint, then the right dice win.
    from = log.text().size();
    PuzzleDices& dices = game().puzzles().dices;
    // A click on him while he talks starts no second talk.
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit odo"));
    wait(400);
    clickAt(95, 112);
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished ODO_HELLO", from, 15.0));
    ASSERT_TRUE(until("the dice puzzle opens", [&] { return dices.isOpen(); }));
    ASSERT_TRUE(until("Odo's first line in the puzzle ends", [&] { return dialogIdle(); }, 15.0));
    const size_t hello = log.text().find("OnDialogFinished ODO_HELLO", from);
    EXPECT_EQ(log.text().find("OnDialogFinished ODO_HELLO", hello + 1), std::string::npos) << "Odo greeted twice";
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnDialogFinished ODO_HELLO", "[story] OnDialogFinished Ob3328"}, from))
        << lastLogLines();
    const size_t solutionAt = log.text().find("solution ", from);
    ASSERT_NE(solutionAt, std::string::npos) << lastLogLines();
    int hidden[PuzzleDices::kDiceCount] = {};
    ASSERT_EQ(std::sscanf(log.text().c_str() + solutionAt, "solution %d %d %d %d %d", &hidden[0], &hidden[1],
                          &hidden[2], &hidden[3], &hidden[4]),
              5);
    int sum = 0;
    for (int k = 0; k < PuzzleDices::kDiceCount; ++k) {
        EXPECT_EQ(dices.hidden(k), hidden[k]);
        sum += hidden[k];
    }
    EXPECT_EQ(dices.tens() * 10 + dices.units(), sum);
    // Die k's button: 0.13 x 0.2 of the screen at (0.1 + 0.17 k, 0.41) from the top left; each
    // click turns it to its next face, 6 back to 1. OK stands beside the sum, at (382, 242).
    auto turnDie = [&](int k) { clickAt(480.0f * (0.165f + 0.17f * float(k)), 144); };
    // The dice start on five ones: a sum of 5, or of 6 with the first die on 2 when the hidden
    // sum is 5.
    if (sum == PuzzleDices::kDiceCount)
        turnDie(0);
    int thrown = 0;
    for (int k = 0; k < PuzzleDices::kDiceCount; ++k)
        thrown += dices.die(k);
    ASSERT_NE(thrown, sum);
    from = log.text().size();
    clickAt(382, 242);
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished Ob3329", from, 15.0));
    EXPECT_NE(log.text().find("gameOver ", from), std::string::npos) << lastLogLines();
    EXPECT_TRUE(dices.isOpen()) << "a wrong sum costs nothing";
    EXPECT_EQ(dices.tries(), PuzzleDices::kTries);
    for (int k = 0; k < PuzzleDices::kDiceCount; ++k) {
        for (int turns = (hidden[k] - dices.die(k) + 6) % 6; turns > 0; --turns)
            turnDie(k);
        EXPECT_EQ(dices.die(k), hidden[k]) << "die " << k;
    }
    from = log.text().size();
    clickAt(382, 242);
    ASSERT_TRUE(untilLogged("[story] OnDicesPuzzleAnswered true", from));
    EXPECT_TRUE(inOrder(log.text(), {"solved", "[story] OnDicesPuzzleAnswered true"}, from)) << lastLogLines();
    EXPECT_FALSE(dices.isOpen());
    // The recipe is written into the book once Odo has said it is his visitor's, so that the book
    // never shows it under his speech box.
    for (const KaString& page : game().inventoryMenu().recipies().pages())
        EXPECT_NE(std::string(page.c_str()), "r_tea") << "the recipe given while Odo speaks";
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished ODO_WIN", from, 15.0));
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnDialogFinished Ob3337", "[story] OnDialogFinished ODO_WIN"}, from))
        << lastLogLines();
    ASSERT_TRUE(until("Odo's lines end", [&] { return dialogIdle(); }));
    const std::vector<KaString>& recipes = game().inventoryMenu().recipies().pages();
    ASSERT_GE(recipes.size(), 2u);
    EXPECT_EQ(std::string(recipes[1].c_str()), "r_tea");
    EXPECT_EQ(global("recipe_given"), "true") << "Odo's next greeting no longer promises the recipe";

    // Asked again, Odo offers another game and takes no for an answer: no dice, no loss.
    from = log.text().size();
    ASSERT_TRUE(clickFor(95, 112, "[story] OnDialogFinished ODO_AGAIN", 15.0));
    Question2& odoAsks = game().questions();
    ASSERT_TRUE(until("Odo's question is offered", [&] { return odoAsks.answers().count() == 2; }));
    EXPECT_FALSE(dices.isOpen()) << "the dice before an answer";
    EXPECT_EQ(odoAsks.answers()[0]->id(), "ANS_DICE");
    EXPECT_EQ(odoAsks.answers()[1]->id(), "ANS_NO_DICE");
    wait(int(Dialog2::kBoxPlaceMicroseconds / 1000) + 100);
    ASSERT_TRUE(clickLayout("the answer ANS_NO_DICE", odoAsks.answers()[1]->answerLayout()));
    ASSERT_TRUE(untilLogged("[story] OnAnswered ANS_NO_DICE", from));
    wait(1000);
    EXPECT_FALSE(dices.isOpen());
    EXPECT_TRUE(dialogIdle()) << "Odo speaks after no";
    EXPECT_EQ(log.text().find("OnDicesPuzzleAnswered", from), std::string::npos) << lastLogLines();

    // The teapot empty and nothing selected: only cancel remains to say.
    Cooking& cooking = game().cooking();
    EXPECT_EQ(std::string(game().inventoryMenu().inventory().SelectedObjectName().c_str()), "");
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit pot"));
    ASSERT_TRUE(until("the teapot's question shows", [&] { return cooking.isAsking(); }));
    EXPECT_FALSE(shown(cooking.gui(), "add"));
    EXPECT_FALSE(shown(cooking.gui(), "reset"));
    EXPECT_EQ(shownText(cooking.gui(), "textContains"), "The teapot is empty.");
    ASSERT_TRUE(clickFor(324, 93, "[story] OnAskToResetOrAddIngredientAnswered tea  cancel"));
    EXPECT_FALSE(cooking.isAsking());

    // The tea: herb, honey and water put into the teapot one at a time, each selected first.
    const KaString* contains = application()->texts().value("CookingContains");
    ASSERT_NE(contains, nullptr);
    // Each is named in the middle of the question as a sentence names it.
    const std::vector<std::string> expectedContents[] = {{}, {"the sea fennel"}, {"the sea fennel", "the honey"}};
    const char* const ingredients[] = {"herb", "honey", "water"};
    const char* const questions[] = {"Put the sea fennel into the teapot?", "Put the honey into the teapot?",
                                     "Put the water into the teapot?"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(selectCarried(ingredients[i]));
        // The flask's water is boiled in the kettle on the lit stove first; the flask stays in hand.
        if (std::string(ingredients[i]) == "water") {
            ASSERT_TRUE(clickFor(192, 112, "[story] OnWarpObjectHit stov"));
            EXPECT_EQ(global("water_boiled"), "true");
            EXPECT_TRUE(until("the boiling water's notice shows", [&] { return noticeShows("boils in the kettle"); },
                              kNoticeSeconds));
            EXPECT_EQ(std::string(game().inventoryMenu().inventory().SelectedObjectName().c_str()), "water");
        }
        from = log.text().size();
        ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit pot"));
        ASSERT_TRUE(until("the teapot's question shows", [&] { return cooking.isAsking(); }));
        EXPECT_EQ(std::string(cooking.askedIngredient().c_str()), std::string("pot_") + ingredients[i]);
        EXPECT_EQ(shownText(cooking.gui(), "textAdd"), questions[i]);
        const std::string line = shownText(cooking.gui(), "textContains");
        if (expectedContents[i].empty()) {
            EXPECT_EQ(line, "The teapot is empty.") << "CookingContainsNothing";
            EXPECT_FALSE(shown(cooking.gui(), "reset")) << "nothing to empty";
        } else {
            EXPECT_EQ(line.find("The teapot holds:"), 0u) << line;
            for (const std::string& name : expectedContents[i])
                EXPECT_NE(line.find(name), std::string::npos) << line;
            EXPECT_TRUE(shown(cooking.gui(), "reset"));
        }
        EXPECT_TRUE(shown(cooking.gui(), "add"));
        ASSERT_TRUE(clickFor(156, 93, std::string("[story] OnAskToResetOrAddIngredientAnswered tea pot_") +
                                          ingredients[i] + " add"));
        EXPECT_FALSE(cooking.isAsking());
    }
    EXPECT_EQ(carried(), (std::vector<std::string>{"oilcan", "warm_tea"}));
    EXPECT_TRUE(cooking.preparations().at("tea").empty()) << "the finished tea leaves the pot empty";
    EXPECT_EQ(std::string(game().inventoryMenu().inventory().SelectedObjectName().c_str()), "");
    const KaString* tea = application()->texts().value("NOTE_TEA");
    ASSERT_NE(tea, nullptr);
    ASSERT_TRUE(until("the tea's notice shows", [&] { return noticeShows("A warm tea"); }, kNoticeSeconds));

    // The tea brewed, the teapot has nothing more to give: a click there reaches nothing.
    from = log.text().size();
    clickAt(288, 112);
    wait(500);
    EXPECT_EQ(log.text().find("OnWarpObjectHit pot", from), std::string::npos) << lastLogLines();
    EXPECT_FALSE(cooking.isAsking());

    // On through the door ahead into the chart room.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter chartroom"));
    ASSERT_TRUE(untilSceneSettled("the chart room"));
    ASSERT_TRUE(until("the boards open on the chart room", [&] { return !application()->transition().isVisible(); }));
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0104.wp");
}
