#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaObject.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"
#include "puzzles/Puzzle.h"
#include "screens/SlotPages.h"
#include "script/KaLuaGUI.h"
#include "ui/KaCheckboxLayout.h"

class KaButtonLayout;
class KaLayout;
class KaSpriteLayout;

// Puzzle 9: six balance beams ("axes") whose arms carry slots for masses. The player picks a
// mass size with its check box (3 small, 4 medium and 5 big in hand at each opening; a later
// click on the chosen box takes it down, the second click of a double click keeps it) and
// clicks a usable slot to put it there, or to take its mass back; each beam tilts by twice the
// weights on its right minus those on its left, at most 5 degrees either way. When every beam
// is level the puzzle closes and then the scene script hears "OnPuzzlePlanetsAnswered" once.
// A drag on the scroll button scrolls the background in proportion: the drag of the bar's whole
// travel (its height less its handle's, "scrollHandle" when the file has one) takes the sky from
// one end to the other, and the handle stays where the drag left it, as far along the bar as the
// sky is scrolled. A help box shows markers on the slots.
// Everything is rebuilt at every opening, the selection included; a second opening while open
// changes nothing. Main thread only.
class PuzzlePlanets : public KaLuaGUI, public Puzzle {
public:
    static const char* const kGuiPath;
    static const char* const kSmallMasse;
    static const char* const kMediumMasse;
    static const char* const kBigMasse;
    static constexpr int kAxisCount = 6;
    // The tilt of a beam is held to this many degrees either way.
    static constexpr int kMaxBalance = 5;

    class Axis;

    // A place for one mass on an arm of a beam, bound to a layout of the beam's GUI file: a
    // button layout the player can click, or a plain layout whose mass stays upright.
    class Slot : public KaObject {
    public:
        Slot(Axis* axis, KaLayout* layout);
        ~Slot() override;

        // Puts the mass of that GUI file into the slot, or empties it for "".
        void setMasse(const KaString& path);
        // The mass's "weight", 0 when the slot is empty.
        int weight() const;
        bool isEmpty() const { return !m_gui.isLoaded(); }
        // Whether the player may put a mass here and none is in it yet.
        bool isFree() const { return m_button && isEmpty(); }
        const KaString& massePath() const { return m_massePath; }
        KaLayout* layout() const { return m_layout; }
        KaLuaGUI& gui() { return m_gui; }

        // Fired after every change of mass.
        KaSignal1Param<Slot&> onChanged;

    private:
        bool onSlotClicked();
        bool keepUpright();

        Axis* m_axis;
        KaLayout* m_layout;
        KaButtonLayout* m_button;
        KaLuaGUI m_gui;
        KaString m_massePath;
    };

    // One beam, loaded from its axis file into the puzzle's "centralAxis", with its slots.
    class Axis : public KaObject {
    public:
        Axis(PuzzlePlanets* puzzle, const KaString& path);
        ~Axis() override;

        // Whether the file gave the beam its "axis" layout.
        bool isUsable() const { return m_axisLayout != nullptr; }
        // Twice the weights on the right minus twice those on the left, held to [-5, 5].
        int computeBalance() const;
        PuzzlePlanets* puzzle() const { return m_puzzle; }
        KaLuaGUI& gui() { return m_gui; }
        KaLayout* axisLayout() const { return m_axisLayout; }
        const KaArray<Slot*>& leftSlots() const { return m_leftSlots; }
        const KaArray<Slot*>& rightSlots() const { return m_rightSlots; }
        // Shows the help markers of the free slots, or hides them all; while shown, a slot's
        // marker follows it, hidden while it holds a mass.
        void showHelpMarkers(bool shown);

        // Fired after every new balance.
        KaSignal1Param<Axis&> onChanged;

    private:
        void addSlots(const char* side, KaArray<Slot*>& slots);
        bool onSlotChanged(Slot& slot);
        void updateHelpMarkers(const KaArray<Slot*>& slots, const char* markerName);

        PuzzlePlanets* m_puzzle;
        KaLuaGUI m_gui;
        KaLayout* m_axisLayout = nullptr;
        KaArray<Slot*> m_leftSlots;
        KaArray<Slot*> m_rightSlots;
        bool m_helpShown = false;
    };

    PuzzlePlanets();
    ~PuzzlePlanets() override;

    // Opens the puzzle. A screen or beam file without one of the names the puzzle needs is
    // refused with a log line naming it: nothing opens.
    void wake(int32_t) override { WakeUp(); }
    void WakeUp();
    // Takes the screen down; nothing when closed.
    void close() override;

    const KaArray<Axis*>& axes() const { return m_axes; }
    const KaString& selectedMasse() const { return m_selectedMasse; }
    int smallCount() const { return m_smallCount; }
    int mediumCount() const { return m_mediumCount; }
    int bigCount() const { return m_bigCount; }

    // The count of a mass size goes up or down by one; other paths change nothing.
    void countUp(const KaString& path);
    void countDown(const KaString& path);
    // No mass chosen, and the three mass boxes unactive while the screen is up.
    void clearSelection();
    // Speaks "Ys2741" through the dialog lines.
    static void speakHint();
    // Tells in a notice that a weight is chosen before a free slot is clicked.
    static void noticeNoWeight();

    bool onScrollStart();
    bool onScrollMove(unsigned pointer);

private:
    friend class Slot;

    // Looks the screen's names up; the first one missing, or null.
    const char* lookUpScreen();
    void changeCount(const KaString& path, int delta);
    void updateCountPictures();
    // A box the player set: the chosen size (its count allowing) and the two other boxes taken
    // down, or the chosen box taken down and nothing chosen, save by the second click of a
    // double click, which keeps it chosen.
    void onMasseChosen(KaCheckboxLayout::State state, int size);
    bool onSmallChosen(KaCheckboxLayout::State state);
    bool onMediumChosen(KaCheckboxLayout::State state);
    bool onBigChosen(KaCheckboxLayout::State state);
    bool onAxisChanged(Axis& axis);
    bool onHelpChanged(KaCheckboxLayout::State state);
    bool onQuit();
    // The position of pointer 0 in the local space of "puzzlePlanets".
    KaVector3f32 scrollPoint();
    void deleteAxes();

    KaArray<Axis*> m_axes;
    KaString m_selectedMasse;
    // The clicks on the chosen box since it was chosen.
    DoubleClick m_selectionClick;
    int m_smallCount = 3;
    int m_mediumCount = 4;
    int m_bigCount = 5;
    KaVector3f32 m_lastScrollPoint;

    KaLayout* m_root = nullptr;
    KaLayout* m_centralAxis = nullptr;
    KaLayout* m_background = nullptr;
    KaButtonLayout* m_quitButton = nullptr;
    KaButtonLayout* m_scrollButton = nullptr;
    // Optional: drawn on the scroll button, it shows how far the sky is scrolled.
    KaLayout* m_scrollHandle = nullptr;
    KaCheckboxLayout* m_masseButtons[3] = {nullptr, nullptr, nullptr};
    KaCheckboxLayout* m_helpButton = nullptr;
    KaSpriteLayout* m_countTexts[3] = {nullptr, nullptr, nullptr};
};
