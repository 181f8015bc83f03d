/*
 * Runs the balance-beam puzzle. WakeUp loads the screen, checks the layouts it needs, then builds
 * kAxisCount Axis objects; each loads its own beam file into "centralAxis" and creates one Slot
 * for each numbered slot layout it finds. A click on a slot button swaps masses between the slot
 * and the player's counts. Slot::onChanged makes its Axis retilt and fire Axis::onChanged, and the
 * puzzle then checks whether every beam is level. The check boxes set m_selectedMasse, which slots
 * read through friend access. A win can close the puzzle from inside a slot's click, so the code
 * that runs after setMasse copes with an unloaded screen.
 */
#include "puzzles/PuzzlePlanets.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaPath.h"
#include "game/Application.h"
#include "media/KaSoundManager.h"
#include "puzzles/PuzzleNumbers.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaLayout.h"
#include "ui/KaSpriteLayout.h"

#include <algorithm>

const char* const PuzzlePlanets::kGuiPath = "GUI/PuzzlePlanets.lua";
const char* const PuzzlePlanets::kSmallMasse = "GUI/PuzzlePlanetsSmallMasse.lua";
const char* const PuzzlePlanets::kMediumMasse = "GUI/PuzzlePlanetsMediumMasse.lua";
const char* const PuzzlePlanets::kBigMasse = "GUI/PuzzlePlanetsBigMasse.lua";

namespace {

enum Size { Small = 0, Medium = 1, Big = 2 };

const char* const kMasseButtons[3] = {"smallMasseButton", "mediumMasseButton", "bigMasseButton"};
const char* const kCountTexts[3] = {"smallMasseCountText", "mediumMasseCountText", "bigMasseCountText"};

const char* masseFile(int size)
{
    // Any size other than Small or Medium gives the big file.
    return size == Small ? PuzzlePlanets::kSmallMasse
                         : (size == Medium ? PuzzlePlanets::kMediumMasse : PuzzlePlanets::kBigMasse);
}

KaString indexed(const char* name, unsigned index, const char* suffix = "")
{
    // Joins name, index and suffix: indexed("leftSlot", 2, "Masse") gives "leftSlot2Masse".
    return KaString(name) + KaString(int(index)) + suffix;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Slot

PuzzlePlanets::Slot::Slot(Axis* axis, KaLayout* layout)
    : m_axis(axis), m_layout(layout), m_button(dynamic_cast<KaButtonLayout*>(layout))
{
    // Each slot gets one handler or the other. A button slot takes clicks and gets no upright
    // handling. A plain slot cannot be clicked, but it counter-rotates its mass in keepUpright
    // whenever its layout's world transform changes.
    if (m_button)
        m_button->onClicked.add(this, &Slot::onSlotClicked, 0.0f);
    else
        m_layout->onWorldTransformationMatrixChanged().add(this, &Slot::keepUpright, 0.0f);
}

PuzzlePlanets::Slot::~Slot()
{
    // The beam's layouts outlive its slots until the end of the frame.
    if (m_button)
        m_button->onClicked.remove(this, &Slot::onSlotClicked);
    else
        m_layout->onWorldTransformationMatrixChanged().remove(this, &Slot::keepUpright);
    m_gui.unload();
}

void PuzzlePlanets::Slot::setMasse(const KaString& path)
{
    // The previous mass goes first, so an empty path leaves the slot unloaded and isEmpty true.
    // The old mass's count is not given back here; onSlotClicked does that.
    m_gui.unload();
    m_massePath = path;
    if (path.size() != 0) {
        m_gui.load(KaPath(path));
        // If the file loads but has no "masse" layout, the slot is still not empty and weighs what
        // the file says, with nothing added to the slot's layout.
        if (KaLayout* masse = m_gui.layout("masse")) {
            // The slot's layout is brought up to date before the mass joins it: the slot of a
            // beam just loaded has no size yet, and computing it while the slot restacks for
            // its new child would restack the beam, and the slot again, within that restack.
            m_layout->size();
            m_layout->addChild(masse);
        }
    }
    // Fires for an empty path too, so the axis retilts and refreshes markers on every take-back.
    onChanged.call(*this);
}

int PuzzlePlanets::Slot::weight() const
{
    // The file's "weight" value goes through puzzleInteger.
    return isEmpty() ? 0 : puzzleInteger(m_gui.value("weight"));
}

bool PuzzlePlanets::Slot::onSlotClicked()
{
    PuzzlePlanets* puzzle = m_axis->puzzle();
    // An empty slot with nothing chosen gives a notice only; no count or mass changes.
    if (isEmpty() && puzzle->m_selectedMasse.size() == 0) {
        noticeNoWeight();
        return false;
    }
    // A held mass goes back to the player before it is replaced or taken out. For example,
    // clicking a slot that holds the small mass while medium is chosen gives small +1, then medium
    // −1.
    if (!isEmpty())
        puzzle->countUp(m_massePath);
    const KaString chosen = puzzle->m_selectedMasse;
    // This fires the chain that retilts the axis and may, on a win, close the puzzle and unload
    // its screen before the next lines run. countDown and clearSelection then meet null count
    // pictures and an unloaded screen, which they check for.
    setMasse(chosen);
    // With nothing chosen, the path is now empty and changes no count.
    puzzle->countDown(m_massePath);
    puzzle->clearSelection();
    // The sound comes from the new mass's own file and plays only when a mass was put in.
    if (!isEmpty()) {
        const KaString sound = m_gui.value("soundPath").toString();
        if (sound.size() != 0)
            KaSingleton<KaSoundManager>::instance()->playSound(sound);
    }
    return false;
}

bool PuzzlePlanets::Slot::keepUpright()
{
    // Runs on every world-transform change of a plain slot's layout; it needs both the mass and
    // the beam layout.
    KaLayout* masse = m_gui.isLoaded() ? m_gui.layout("masse") : nullptr;
    KaLayout* beam = m_axis->axisLayout();
    if (!masse || !beam)
        return false;
    const KaVariant noRotation = m_gui.value("noRotation");
    // A mass file can opt out with a boolean "noRotation" set to true; a value of any other type
    // is ignored.
    if (noRotation.type() == KaVariant::Bool && noRotation.toBool())
        return false;
    const KaQuaternion tilt = beam->rotation();
    // The conjugate of the beam's rotation (its inverse, for a unit quaternion) cancels the beam's
    // tilt, so the mass stays upright.
    masse->setRotation(KaQuaternion(-tilt.x, -tilt.y, -tilt.z, tilt.w));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Axis

PuzzlePlanets::Axis::Axis(PuzzlePlanets* puzzle, const KaString& path) : m_puzzle(puzzle)
{
    m_gui.load(KaPath(path));
    m_axisLayout = m_gui.layout("axis");
    // Without an "axis" layout no slots are made. WakeUp then sees isUsable false and gives up the
    // whole puzzle.
    if (!m_axisLayout)
        return;
    // m_centralAxis must already be looked up, so axes are built only after lookUpScreen succeeds.
    m_puzzle->m_centralAxis->addChild(m_axisLayout);
    addSlots("leftSlot", m_leftSlots);
    addSlots("rightSlot", m_rightSlots);
}

PuzzlePlanets::Axis::~Axis()
{
    for (unsigned i = 0; i < m_leftSlots.count(); ++i)
        delete m_leftSlots[i];
    for (unsigned i = 0; i < m_rightSlots.count(); ++i)
        delete m_rightSlots[i];
    m_gui.unload();
}

void PuzzlePlanets::Axis::addSlots(const char* side, KaArray<Slot*>& slots)
{
    // Slots are numbered from 0, and the first missing index ends the side, so any slots after a
    // gap are never made.
    for (unsigned i = 0;; ++i) {
        KaLayout* layout = m_gui.layout(indexed(side, i));
        if (!layout)
            return;
        Slot* slot = new Slot(this, layout);
        slots.append(slot);
        // This is connected before the initial mass is set, so the setMasse below already retilts
        // the beam. The puzzle's onAxisChanged is connected only after every axis is built, so
        // initial masses never reach the win check.
        slot->onChanged.add(this, &Axis::onSlotChanged, 0.0f);
        const KaVariant masse = m_gui.value(indexed(side, i, "Masse"));
        // A missing or non-string "<side><i>Masse" value starts the slot empty. Initial masses
        // from the file leave the player's counts untouched.
        slot->setMasse(masse.type() == KaVariant::String ? masse.toString() : KaString());
    }
}

int PuzzlePlanets::Axis::computeBalance() const
{
    int balance = 0;
    // Left weights pull negative and right weights positive, each doubled: left 1 and right 3 give
    // −2 + 6 = 4.
    for (unsigned i = 0; i < m_leftSlots.count(); ++i)
        balance -= 2 * m_leftSlots[i]->weight();
    for (unsigned i = 0; i < m_rightSlots.count(); ++i)
        balance += 2 * m_rightSlots[i]->weight();
    // Clamped to ±kMaxBalance: left 5 alone gives −10, held to −5. Only exactly 0 counts as level
    // in onAxisChanged.
    return balance < -kMaxBalance ? -kMaxBalance : (balance > kMaxBalance ? kMaxBalance : balance);
}

bool PuzzlePlanets::Axis::onSlotChanged(Slot&)
{
    // Markers are refreshed first because the changed slot may have just become free or filled.
    showHelpMarkers(m_helpShown);
    // The clamped balance is used directly as the beam's z rotation.
    m_axisLayout->setRotation(zRotation(float(computeBalance())));
    onChanged.call(*this);
    return false;
}

void PuzzlePlanets::Axis::showHelpMarkers(bool shown)
{
    // Stored so later slot changes in onSlotChanged reapply the same help state.
    m_helpShown = shown;
    updateHelpMarkers(m_leftSlots, "helpMarkerLeftSlot");
    updateHelpMarkers(m_rightSlots, "helpMarkerRightSlot");
}

void PuzzlePlanets::Axis::updateHelpMarkers(const KaArray<Slot*>& slots, const char* markerName)
{
    for (unsigned i = 0; i < slots.count(); ++i) {
        // Marker i belongs to slot i of the same side, and a missing marker is skipped. Only free
        // slots, clickable and empty, show one while help is on.
        if (KaLayout* marker = m_gui.layout(indexed(markerName, i)))
            marker->setVisible(m_helpShown && slots[i]->isFree());
    }
}

// ---------------------------------------------------------------------------------------------
// The puzzle

PuzzlePlanets::PuzzlePlanets() : Puzzle("PuzzlePlanets") {}

PuzzlePlanets::~PuzzlePlanets()
{
    // close removes this as well, but the puzzle can be destroyed while still open.
    KaInputMgr::instance()->onMouseMove().remove(this, &PuzzlePlanets::onScrollMove);
    deleteAxes();
}

void PuzzlePlanets::deleteAxes()
{
    for (unsigned i = 0; i < m_axes.count(); ++i)
        delete m_axes[i];
    m_axes.clear();
}

const char* PuzzlePlanets::lookUpScreen()
{
    // Required names are checked in order, and the first one missing is returned for the log.
    // "scrollHandle" and the count texts are optional and may stay null.
    if (!(m_root = layout("puzzlePlanets")))
        return "puzzlePlanets";
    if (!(m_centralAxis = layout("centralAxis")))
        return "centralAxis";
    if (!(m_background = layout("background")))
        return "background";
    if (!(m_quitButton = buttonLayout("quitButton")))
        return "quitButton";
    if (!(m_scrollButton = buttonLayout("scrollButton")))
        return "scrollButton";
    m_scrollHandle = layout("scrollHandle");
    for (int size = Small; size <= Big; ++size) {
        if (!(m_masseButtons[size] = checkboxLayout(kMasseButtons[size])))
            return kMasseButtons[size];
        m_countTexts[size] = spriteLayout(kCountTexts[size]);
    }
    if (!(m_helpButton = checkboxLayout("helpButton")))
        return "helpButton";
    return nullptr;
}

void PuzzlePlanets::WakeUp()
{
    if (!mayWake())
        return;
    PuzzleRandom::seedFromClock();
    // Counts are reset at every opening, so masses placed before a close are not carried over.
    m_smallCount = 3;
    m_mediumCount = 4;
    m_bigCount = 5;
    load(KaPath(kGuiPath));
    const char* missing = lookUpScreen();
    if (missing) {
        logMessage("[PuzzlePlanets::WakeUp] %s has no \"%s\"; the puzzle is not opened.\n", kGuiPath, missing);
        unload();
        return;
    }
    m_selectedMasse = KaString();
    // The boxes are reset before their handlers are connected, so this does not reach
    // onMasseChosen.
    for (KaCheckboxLayout* box : m_masseButtons)
        box->setState(KaCheckboxLayout::unactive);
    showUnderDialog(m_root);
    // A handle as tall as the bar or taller would leave no travel. It is dropped, and onScrollMove
    // then moves only the background.
    if (m_scrollHandle && m_scrollHandle->ySize() >= m_scrollButton->ySize()) {
        logMessage("[PuzzlePlanets::WakeUp] %s: \"scrollHandle\" is not shorter than \"scrollButton\"; the handle "
                   "stays where it is.\n",
                   kGuiPath);
        m_scrollHandle = nullptr;
    }
    m_quitButton->onClicked.add(this, &PuzzlePlanets::onQuit, 0.0f);
    m_masseButtons[Small]->onStateChanged.add(this, &PuzzlePlanets::onSmallChosen, 0.0f);
    m_masseButtons[Medium]->onStateChanged.add(this, &PuzzlePlanets::onMediumChosen, 0.0f);
    m_masseButtons[Big]->onStateChanged.add(this, &PuzzlePlanets::onBigChosen, 0.0f);

    // Files run from "GUI/PuzzlePlanetsAxis0.lua" to "GUI/PuzzlePlanetsAxis5.lua". The first one
    // without "axis" deletes every axis made so far, itself included, and unloads the screen.
    for (unsigned i = 0; i < kAxisCount; ++i) {
        const KaString path = indexed("GUI/PuzzlePlanetsAxis", i, ".lua");
        Axis* axis = new Axis(this, path);
        m_axes.append(axis);
        if (!axis->isUsable()) {
            logMessage("[PuzzlePlanets::WakeUp] %s has no \"axis\"; the puzzle is not opened.\n", path.c_str());
            deleteAxes();
            unload();
            return;
        }
    }
    // Connected only now, after the initial masses have set every beam's tilt, so the win check
    // starts with the player's first move.
    for (unsigned i = 0; i < m_axes.count(); ++i)
        m_axes[i]->onChanged.add(this, &PuzzlePlanets::onAxisChanged, 0.0f);
    setOpen(true);
    updateCountPictures();
    m_scrollButton->onDown.add(this, &PuzzlePlanets::onScrollStart, 0.0f);
    KaInputMgr::instance()->onMouseMove().add(this, &PuzzlePlanets::onScrollMove, 0.0f);
    m_helpButton->onStateChanged.add(this, &PuzzlePlanets::onHelpChanged, 0.0f);
    // Applies the help box's current state to the new axes, since its handler only hears later
    // changes.
    onHelpChanged(m_helpButton->state());
    speakHint();
}

void PuzzlePlanets::close()
{
    if (!isOpen())
        return;
    // Cleared first, so handlers that still run after this return early on isOpen.
    setOpen(false);
    for (unsigned i = 0; i < m_axes.count(); ++i) {
        m_axes[i]->onChanged.remove(this, &PuzzlePlanets::onAxisChanged);
        // Deferred rather than deleted, because close can run from onAxisChanged inside a slot's
        // click, with that slot and its axis still on the call stack.
        queueDeferredDeletion(m_axes[i]);
    }
    m_axes.clear();
    unload();
    // Nulling these pointers lets the null checks in updateCountPictures and clearSelection skip
    // the unloaded screen.
    m_root = m_centralAxis = m_background = nullptr;
    m_quitButton = m_scrollButton = nullptr;
    m_scrollHandle = nullptr;
    for (int size = Small; size <= Big; ++size) {
        m_masseButtons[size] = nullptr;
        m_countTexts[size] = nullptr;
    }
    m_helpButton = nullptr;
    KaInputMgr::instance()->onMouseMove().remove(this, &PuzzlePlanets::onScrollMove);
}

void PuzzlePlanets::countUp(const KaString& path)
{
    changeCount(path, 1);
}

void PuzzlePlanets::countDown(const KaString& path)
{
    changeCount(path, -1);
}

void PuzzlePlanets::changeCount(const KaString& path, int delta)
{
    // Only the three mass file paths count. An empty or other path leaves every count as it is,
    // but still redraws.
    if (path == kSmallMasse)
        m_smallCount += delta;
    else if (path == kMediumMasse)
        m_mediumCount += delta;
    else if (path == kBigMasse)
        m_bigCount += delta;
    updateCountPictures();
}

void PuzzlePlanets::updateCountPictures()
{
    const int counts[3] = {m_smallCount, m_mediumCount, m_bigCount};
    for (int size = Small; size <= Big; ++size) {
        // Each count picks its picture by number: a small count of 3 loads
        // "2D/puzzles/Planets/compeur3.png".
        if (m_countTexts[size])
            m_countTexts[size]->load(KaPath(KaString("2D/puzzles/Planets/compeur") + KaString(counts[size]) + ".png"));
    }
}

void PuzzlePlanets::clearSelection()
{
    m_selectedMasse = KaString();
    // After close the boxes are gone, so only the selection is cleared.
    if (!isLoaded())
        return;
    for (KaCheckboxLayout* box : m_masseButtons) {
        if (box)
            box->setState(KaCheckboxLayout::unactive);
    }
}

void PuzzlePlanets::speakHint()
{
    Application::instance()->DrawDialogText("Ys2741", "Ys2741.ogg", 0);
}

void PuzzlePlanets::noticeNoWeight()
{
    game().Notify("NOTE_NO_WEIGHT", GameWarp::kObjectNoticeGui);
}

void PuzzlePlanets::onMasseChosen(KaCheckboxLayout::State state, int size)
{
    if (!isOpen())
        return;
    const KaString file = masseFile(size);
    if (state == KaCheckboxLayout::unactive) {
        // Only the player's click takes the chosen box down: the boxes the puzzle sets itself
        // are never the chosen one by then.
        if (m_selectedMasse != file)
            return;
        // The second click of a double click on the box is the same "take it".
        if (m_selectionClick.click())
            m_masseButtons[size]->setState(KaCheckboxLayout::active);
        else
            m_selectedMasse = KaString();
        return;
    }
    // A box set active while it is already the chosen one changes nothing; this covers the
    // re-activation in the double-click case above.
    if (state != KaCheckboxLayout::active || m_selectedMasse == file)
        return;
    const int counts[3] = {m_smallCount, m_mediumCount, m_bigCount};
    // A size with none left in hand selects nothing, but still takes the other boxes down.
    m_selectedMasse = counts[size] < 1 ? KaString() : file;
    // A fresh DoubleClick records this choosing click as the first, so the next click on the box
    // can be the second of a double click.
    m_selectionClick = DoubleClick();
    m_selectionClick.click();
    for (int other = Small; other <= Big; ++other) {
        // Their unactive callbacks return early, since none of them is the chosen file.
        if (other != size)
            m_masseButtons[other]->setState(KaCheckboxLayout::unactive);
    }
    // The empty size's box is taken down again; its callback returns early because the selection
    // is now empty.
    if (counts[size] < 1)
        m_masseButtons[size]->setState(KaCheckboxLayout::unactive);
}

bool PuzzlePlanets::onSmallChosen(KaCheckboxLayout::State state)
{
    onMasseChosen(state, Small);
    return false;
}

bool PuzzlePlanets::onMediumChosen(KaCheckboxLayout::State state)
{
    onMasseChosen(state, Medium);
    return false;
}

bool PuzzlePlanets::onBigChosen(KaCheckboxLayout::State state)
{
    onMasseChosen(state, Big);
    return false;
}

bool PuzzlePlanets::onAxisChanged(Axis&)
{
    // Any beam not at exactly 0 ends the check; all kAxisCount beams must be level.
    for (unsigned i = 0; i < m_axes.count(); ++i) {
        if (m_axes[i]->computeBalance() != 0)
            return false;
    }
    // Closed before the outcome is reported. close clears isOpen, and later clicks on slots leave
    // the beams unchanged, so the outcome is reported only once.
    close();
    reportOutcome("OnPuzzlePlanetsAnswered");
    return false;
}

bool PuzzlePlanets::onHelpChanged(KaCheckboxLayout::State state)
{
    for (unsigned i = 0; i < m_axes.count(); ++i)
        m_axes[i]->showHelpMarkers(state == KaCheckboxLayout::active);
    return false;
}

bool PuzzlePlanets::onQuit()
{
    close();
    return false;
}

KaVector3f32 PuzzlePlanets::scrollPoint()
{
    const KaVector2s32 pointer = KaInputMgr::instance()->mousePosition(0);
    // The inverse of the root's world matrix turns the pointer's screen position into the root's
    // local space.
    return m_root->worldTransformationMatrix().inverse().transform(KaVector3f32(float(pointer.x), float(pointer.y), 0.0f));
}

bool PuzzlePlanets::onScrollStart()
{
    if (!isOpen())
        return false;
    // The press point is the base of the first move's delta.
    m_lastScrollPoint = scrollPoint();
    m_scrollButton->clickPassThrough = true;
    return false;
}

bool PuzzlePlanets::onScrollMove(unsigned pointer)
{
    // Only pointer 0 scrolls, and only while the scroll button is held down; other mouse moves are
    // ignored.
    if (!isOpen() || pointer != 0 || m_scrollButton->state() != KaButtonLayout::Down)
        return false;
    const KaVector3f32 point = scrollPoint();
    const float handle = m_scrollHandle ? m_scrollHandle->ySize() : 0.0f;
    // Travel is the bar height less the handle height, at least 1. A bar of 200 with a handle of
    // 40 gives 160, so a 16-unit drag shifts the anchor by 0.1. Without a handle, travel is the
    // whole bar height.
    const float travel = std::max(m_scrollButton->ySize() - handle, 1.0f);
    KaVector3f32 anchor = m_background->anchor() - (point - m_lastScrollPoint) * (1.0f / travel);
    anchor.x = 0.5f;
    // x is pinned at 0.5 and y held to [0, 1], the two ends of the sky.
    anchor.y = anchor.y < 0.0f ? 0.0f : (anchor.y > 1.0f ? 1.0f : anchor.y);
    m_background->setAnchor(anchor);
    m_background->setPosition(anchor);
    if (m_scrollHandle) {
        // The handle gets the background's y, so it sits as far along the bar as the sky is
        // scrolled.
        const KaVector3f32 along(0.5f, anchor.y, 0.0f);
        m_scrollHandle->setAnchor(along);
        m_scrollHandle->setPosition(along);
    }
    // Moves are incremental: each delta is measured from the last point handled.
    m_lastScrollPoint = point;
    return false;
}
