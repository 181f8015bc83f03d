// The planets balance puzzle opened by number on the sample's own screens and played by clicks
// through the window: the sample's solution, counts and their pictures, taking a mass back,
// swapping sizes, the hint, the scroll, the selection forgotten at a reopening, refused files.
#include "SamplePuzzleTest.h"

#include "puzzles/PuzzleNumbers.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <cmath>
#include <utility>

using namespace puzzletest;

namespace {

// The mass boxes and the slots the sample's solution uses.
const int kSmallBox[2] = {437, 262};
const int kMediumBox[2] = {437, 214};
const int kBigBox[2] = {437, 166};
const int kAxis0Right0[2] = {261, 268};
const int kAxis1Right0[2] = {261, 231};
const int kAxis1Right1[2] = {288, 231};
const int kAxis2Right0[2] = {261, 194};

class PuzzlePlanetsTest : public SamplePuzzleTest {
protected:
    void SetUp() override
    {
        SamplePuzzleTest::SetUp();
        for (const char* file : {"GUI/PuzzlePlanets.lua", "GUI/PuzzlePlanetsSmallMasse.lua",
                                 "GUI/PuzzlePlanetsMediumMasse.lua", "GUI/PuzzlePlanetsBigMasse.lua"})
            copySample(file);
        for (int i = 0; i < 6; ++i)
            copySample("GUI/PuzzlePlanetsAxis" + std::to_string(i) + ".lua");
        copySample("2D/puzzles/Planets");
    }

    PuzzlePlanets& planets() { return game.puzzles().planets; }
    void tap(const int (&point)[2]) { click(point[0], point[1]); }
    // Chooses a size, then clicks a slot.
    void place(const int (&box)[2], const int (&slot)[2])
    {
        tap(box);
        tap(slot);
    }
    std::string counts()
    {
        return std::to_string(planets().smallCount()) + std::to_string(planets().mediumCount()) +
               std::to_string(planets().bigCount());
    }
    int balance(int axis) { return planets().axes()[axis]->computeBalance(); }
};

TEST_F(PuzzlePlanetsTest, TheSampleSolutionLevelsEveryBeamClosesThePuzzleThenReportsOnce)
{
    lua("function OnPuzzlePlanetsAnswered() events = events .. 'a.OnPuzzlePlanetsAnswered;' end");
    lua("ShowPuzzle(9)");
    ASSERT_TRUE(planets().isOpen());
    EXPECT_EQ(spokenLine(), "Ys2741");
    EXPECT_EQ(counts(), "345");
    // The beams as their files leave them: a big mass alone tilts by -6, held to -5.
    const int start[] = {-5, -5, -2, 0, 0, 0};
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(balance(axis), start[axis]) << axis;
    const KaQuaternion tilt = planets().axes()[2]->axisLayout()->rotation();
    const KaQuaternion expected = zRotation(-2.0f);
    EXPECT_NEAR(tilt.z, expected.z, 1e-6);

    place(kBigBox, kAxis0Right0);
    EXPECT_EQ(counts(), "344");
    EXPECT_EQ(balance(0), 0);
    place(kMediumBox, kAxis1Right0);
    place(kSmallBox, kAxis1Right1);
    EXPECT_EQ(counts(), "234");
    EXPECT_TRUE(planets().isOpen());
    tap(kSmallBox);
    tap(kAxis2Right0);
    EXPECT_FALSE(planets().isOpen());
    advance(20);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzlePlanetsAnswered;");
    EXPECT_EQ(planets().axes().count(), 0u);
}

// Each mass hangs in its slot's layout, centred on it at its size's share of the slot (small 0.6,
// medium 0.8, big the whole), both for the masses the beam files give and for one the player
// places; neither opening nor placing nests a layout update.
TEST_F(PuzzlePlanetsTest, EveryMassSitsCentredInItsSlotAndNoLayoutUpdateIsNested)
{
    std::string logged = logOf([&] { lua("ShowPuzzle(9)"); });
    ASSERT_TRUE(planets().isOpen()) << logged;
    logged += logOf([&] { place(kBigBox, kAxis0Right0); });
    EXPECT_EQ(logged.find("reentrency"), std::string::npos) << logged;

    unsigned masses = 0;
    for (unsigned a = 0; a < planets().axes().count(); ++a) {
        PuzzlePlanets::Axis& axis = *planets().axes()[a];
        for (const KaArray<PuzzlePlanets::Slot*>* arm : {&axis.leftSlots(), &axis.rightSlots()}) {
            for (unsigned s = 0; s < arm->count(); ++s) {
                PuzzlePlanets::Slot& slot = *(*arm)[s];
                if (slot.isEmpty())
                    continue;
                ++masses;
                KaLayout* masse = slot.gui().layout("masse");
                ASSERT_NE(masse, nullptr) << a << " " << s;
                EXPECT_EQ(masse->parent(), slot.layout()) << a << " " << s;
                const KaMatrix4x4 at = masse->worldTransformationMatrix();
                const KaMatrix4x4 centre = slot.layout()->worldTransformationMatrix();
                for (int i : {12, 13})
                    EXPECT_NEAR(at.data()[i], centre.data()[i], 1e-3) << a << " " << s << " " << i;
                const float share = slot.massePath() == PuzzlePlanets::kSmallMasse
                                        ? 0.6f
                                        : (slot.massePath() == PuzzlePlanets::kMediumMasse ? 0.8f : 1.0f);
                EXPECT_FLOAT_EQ(masse->xSize(), share * slot.layout()->xSize()) << a << " " << s;
                EXPECT_FLOAT_EQ(masse->ySize(), share * slot.layout()->ySize()) << a << " " << s;
                EXPECT_GT(masse->xSize(), 0.0f) << a << " " << s;
            }
        }
    }
    // The eight the beam files give, and the big one placed.
    EXPECT_EQ(masses, 9u);
}

TEST_F(PuzzlePlanetsTest, CountsShowTheirPicturesAndMassesComeBackWhenTakenOrSwapped)
{
    lua("ShowPuzzle(9)");
    KaSpriteLayout* small = planets().spriteLayout("smallMasseCountText");
    ASSERT_NE(small, nullptr);
    place(kSmallBox, kAxis0Right0);
    EXPECT_EQ(counts(), "245");
    EXPECT_EQ(balance(0), -4);
    EXPECT_EQ(planets().selectedMasse(), "");
    EXPECT_EQ(planets().checkboxLayout("smallMasseButton")->state(), KaCheckboxLayout::unactive);
    // A medium mass into the slot holding the small one gives the small one back.
    place(kMediumBox, kAxis0Right0);
    EXPECT_EQ(counts(), "335");
    EXPECT_EQ(balance(0), -2);
    // Nothing chosen: the click takes the mass back.
    tap(kAxis0Right0);
    EXPECT_EQ(counts(), "345");
    EXPECT_EQ(balance(0), -5);
    EXPECT_TRUE(planets().axes()[0]->rightSlots()[0]->isEmpty());
}

// A click on a free slot with no weight chosen says so in a short notice, not in a line whose
// box would cover the puzzle's lower part.
TEST_F(PuzzlePlanetsTest, AnEmptySlotWithoutAChosenMassSaysSoInANoticeAndAnEmptySizeSelectsNothing)
{
    copySample("GUI/NotifyObject.lua");
    lua("ShowPuzzle(9)");
    // The opening line stays up (no time passes).
    ASSERT_EQ(spokenLine(), "Ys2741");
    ASSERT_EQ(game.dialog().queuedLineCount(), 0u);
    tap(kAxis0Right0);
    EXPECT_EQ(game.dialog().queuedLineCount(), 0u) << "no line queued behind the opening one";
    KaTextLayout* notice = game.notifier().gui().textLayout("text");
    ASSERT_TRUE(game.notifier().isShowing() && notice);
    EXPECT_NE(std::string(notice->textBlock().text().c_str()).find("Click a weight first"), std::string::npos)
        << notice->textBlock().text().c_str();
    EXPECT_EQ(counts(), "345");
    EXPECT_TRUE(planets().axes()[0]->rightSlots()[0]->isEmpty());

    // Three small masses used up: the small box springs back and chooses nothing.
    place(kSmallBox, kAxis0Right0);
    place(kSmallBox, kAxis1Right0);
    place(kSmallBox, kAxis1Right1);
    ASSERT_EQ(planets().smallCount(), 0);
    tap(kSmallBox);
    EXPECT_EQ(planets().selectedMasse(), "");
    EXPECT_EQ(planets().checkboxLayout("smallMasseButton")->state(), KaCheckboxLayout::unactive);
}

// A second click on the chosen box: the second click of a double click keeps the size chosen,
// a click after a pause takes it down. Either way the box shows what a slot's click then does.
TEST_F(PuzzlePlanetsTest, TheChosenBoxShowsWhetherASecondClickLeftItChosen)
{
    struct Case {
        const char* what;
        int gapMs;
        bool chosen;
    };
    for (const Case c : {Case{"double click", 120, true}, Case{"click after a pause", 400, false}}) {
        SCOPED_TRACE(c.what);
        lua("ShowPuzzle(9)");
        ASSERT_TRUE(planets().isOpen());
        tap(kSmallBox);
        advance(c.gapMs);
        tap(kSmallBox);
        const bool framed = planets().checkboxLayout("smallMasseButton")->state() == KaCheckboxLayout::active;
        EXPECT_EQ(framed, c.chosen);
        EXPECT_EQ(planets().selectedMasse() == PuzzlePlanets::kSmallMasse, c.chosen);
        advance(400);
        tap(kAxis0Right0);
        EXPECT_EQ(counts(), c.chosen ? "245" : "345") << "the slot's click lays the mass only when chosen";
        planets().close();
        advance(20);
    }
}

TEST_F(PuzzlePlanetsTest, AReopenedPuzzleForgetsTheChosenMassAndStartsAfresh)
{
    lua("ShowPuzzle(9)");
    tap(kBigBox);
    ASSERT_EQ(planets().selectedMasse(), PuzzlePlanets::kBigMasse);
    click(30, 294);
    EXPECT_FALSE(planets().isOpen());
    advance(20);
    lua("ShowPuzzle(9)");
    ASSERT_TRUE(planets().isOpen());
    EXPECT_EQ(planets().selectedMasse(), "");
    EXPECT_EQ(planets().axes().count(), 6u);
    tap(kAxis0Right0);
    EXPECT_TRUE(planets().axes()[0]->rightSlots()[0]->isEmpty());
    EXPECT_EQ(counts(), "345");
    const std::string logged = logOf([&] { lua("ShowPuzzle(9)"); });
    EXPECT_NE(logged.find("open already"), std::string::npos);
    EXPECT_EQ(planets().axes().count(), 6u);
}

TEST_F(PuzzlePlanetsTest, TheScrollKeepsTheBackgroundCentredAcrossAndWithinItsHeight)
{
    lua("ShowPuzzle(9)");
    KaLayout* background = planets().layout("background");
    ASSERT_NE(background, nullptr);
    press(24, 160);
    for (int y : {180, 240, 300, 100, 20, 5})
        moveTo(30 + y % 7, y);
    release(24, 5);
    const KaVector3f32 anchor = background->anchor();
    EXPECT_FLOAT_EQ(anchor.x, 0.5f);
    EXPECT_GE(anchor.y, 0.0f);
    EXPECT_LE(anchor.y, 1.0f);
    EXPECT_EQ(background->userPosition().x, anchor.x);
    EXPECT_EQ(background->userPosition().y, anchor.y);
}

// The handle follows the drag and stays where it is let go; the sky scrolls as far along its
// range as the handle is along the bar's travel (the bar's height less the handle's).
TEST_F(PuzzlePlanetsTest, TheScrollHandleStaysWhereItIsDroppedAndTheSkyFollowsItInProportion)
{
    lua("ShowPuzzle(9)");
    KaLayout* background = planets().layout("background");
    KaLayout* bar = planets().layout("scrollButton");
    KaLayout* handle = planets().layout("scrollHandle");
    ASSERT_TRUE(background && bar && handle);
    const float travel = bar->ySize() - handle->ySize();
    ASSERT_GT(travel, 40.0f);
    EXPECT_FLOAT_EQ(background->anchor().y, 0.5f);
    struct Step {
        float alongBar;  // the drag, in bar travels, downward
        float sky;       // the sky's anchor after it
    };
    const Step kSteps[] = {{0.25f, 0.75f}, {-0.5f, 0.25f}, {0.25f, 0.5f}};
    for (const Step& step : kSteps) {
        const KaVector2s32 from = centreOf(handle);
        const int to = from.y - int(std::lround(step.alongBar * travel));
        press(from.x, from.y);
        for (int i = 1; i <= 4; ++i)
            moveTo(from.x, from.y + (to - from.y) * i / 4);
        release(from.x, to);
        moveTo(from.x + 100, to + 30);
        for (int frame = 0; frame < 3; ++frame)
            turn();
        EXPECT_NEAR(background->anchor().y, step.sky, 0.01f) << step.alongBar;
        EXPECT_EQ(background->userPosition().y, background->anchor().y);
        EXPECT_NEAR(centreOf(handle).y, to, 1.0f) << "the handle is left under the point it was dropped at";
    }
}

TEST_F(PuzzlePlanetsTest, TheHelpBoxShowsTheMarkersOfTheSlotsAndIsLabelled)
{
    lua("ShowPuzzle(9)");
    KaLayout* label = planets().layout("marksLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isWorldVisible());
    KaLayout* marker = planets().axes()[1]->gui().layout("helpMarkerRightSlot1");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isVisible());
    click(458, 124);
    EXPECT_TRUE(marker->isVisible());
    click(458, 124);
    EXPECT_FALSE(marker->isVisible());
}

// With the help box ticked, a marker shows over each slot the player may fill while it is empty,
// and all of it lies on the screen whatever way its beam tilts; a mass laid hides its slot's
// marker, and taking it back shows the marker again.
TEST_F(PuzzlePlanetsTest, HelpMarkersShowOverTheEmptyFreeSlotsOnlyAndWhollyOnTheScreen)
{
    lua("ShowPuzzle(9)");
    click(458, 124);
    ASSERT_EQ(planets().checkboxLayout("helpButton")->state(), KaCheckboxLayout::active);
    KaLayout* screen = planets().layout("puzzlePlanets");
    ASSERT_NE(screen, nullptr);
    // The markers shown; each one checked on the way against its slot and the box.
    auto shownMarkers = [&](bool ticked) {
        int shown = 0;
        const KaMatrix4x4 toScreen = screen->worldTransformationMatrix().inverse();
        const float halfW = screen->xSize() / 2, halfH = screen->ySize() / 2;
        for (unsigned a = 0; a < planets().axes().count(); ++a) {
            PuzzlePlanets::Axis& axis = *planets().axes()[a];
            const std::pair<const char*, const KaArray<PuzzlePlanets::Slot*>*> arms[] = {
                {"helpMarkerLeftSlot", &axis.leftSlots()}, {"helpMarkerRightSlot", &axis.rightSlots()}};
            for (const auto& arm : arms) {
                for (unsigned s = 0; s < arm.second->count(); ++s) {
                    const PuzzlePlanets::Slot& slot = *(*arm.second)[s];
                    KaLayout* marker = axis.gui().layout((arm.first + std::to_string(s)).c_str());
                    const bool free = dynamic_cast<KaButtonLayout*>(slot.layout()) && slot.isEmpty();
                    if (!marker) {
                        EXPECT_FALSE(free) << "a free slot without a marker: axis " << a << " " << arm.first << s;
                        continue;
                    }
                    EXPECT_EQ(marker->isWorldVisible(), ticked && free) << "axis " << a << " " << arm.first << s;
                    if (!marker->isWorldVisible())
                        continue;
                    ++shown;
                    const KaMatrix4x4 toMarker = toScreen * marker->worldTransformationMatrix();
                    const float w = marker->xSize() / 2, h = marker->ySize() / 2;
                    for (const KaVector3f32 corner : {KaVector3f32(-w, -h, 0), KaVector3f32(w, -h, 0),
                                                      KaVector3f32(-w, h, 0), KaVector3f32(w, h, 0)}) {
                        const KaVector3f32 at = toMarker.transform(corner);
                        EXPECT_TRUE(std::fabs(at.x) <= halfW && std::fabs(at.y) <= halfH)
                            << "axis " << a << " " << arm.first << s << " has a corner off the screen at " << at.x
                            << ", " << at.y;
                    }
                }
            }
        }
        return shown;
    };
    EXPECT_EQ(shownMarkers(true), 4);
    place(kBigBox, kAxis0Right0);
    ASSERT_FALSE(planets().axes()[0]->rightSlots()[0]->isEmpty());
    EXPECT_EQ(shownMarkers(true), 3);
    tap(kAxis0Right0);
    ASSERT_TRUE(planets().axes()[0]->rightSlots()[0]->isEmpty());
    EXPECT_EQ(shownMarkers(true), 4);
    click(458, 124);
    EXPECT_EQ(shownMarkers(false), 0);
}

TEST_F(PuzzlePlanetsTest, AScreenOrBeamFileWithoutANeededNameIsRefused)
{
    data.write("GUI/PuzzlePlanetsAxis3.lua", "KaLayout{ name = 'beam' }\n");
    std::string logged = logOf([&] { lua("ShowPuzzle(9)"); });
    EXPECT_FALSE(planets().isOpen());
    EXPECT_NE(logged.find("GUI/PuzzlePlanetsAxis3.lua has no \"axis\""), std::string::npos) << logged;
    EXPECT_EQ(planets().axes().count(), 0u);
    advance(20);

    copySample("GUI/PuzzlePlanetsAxis3.lua");
    data.write("GUI/PuzzlePlanets.lua", "KaLayout{ name = 'puzzlePlanets' }\n");
    logged = logOf([&] { lua("ShowPuzzle(9)"); });
    EXPECT_FALSE(planets().isOpen());
    EXPECT_NE(logged.find("\"centralAxis\""), std::string::npos) << logged;
}

} // namespace
