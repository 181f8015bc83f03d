#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaString.h"
#include "foundation/KaVector2s32.h"
#include "game/Confirm.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

class KaButtonLayout;
class KaTextLayout;

// The load menu of "GUI/LoadingMenu.lua": the save slots "0.xml" to "10.xml" side by side in a
// strip ordered by played time, slid one slot at a time by dragging, the current slot's title
// shown below. A click on a usable slot asks "GUI/ConfirmLoadGame.lua"; yes closes the boards
// of the landscape transition and the game starts from that save behind them. A missing save,
// one that does not parse and one that names no usable scene are shown disabled. Every index
// is held to the slot list, whatever the GUI file holds. Main thread only.
class LoadingMenu {
public:
    // One slot of the strip: a layout holding the GUI's button of that slot (which stays the
    // GUI's), with what the save tells of itself.
    class SaveButton : public KaLayout {
    public:
        // Reads the save "Backup/" + name + ".xml": its played time, or disables the button
        // when the save is missing or unusable. The button becomes this layout's child and its
        // click asks menu to load the save.
        SaveButton(const KaString& name, KaButtonLayout* button, LoadingMenu* menu);
        // Gives the button back, without this parent and the click.
        ~SaveButton() override;

        KaString savePath() const { return "Backup/" + name + ".xml"; }
        KaButtonLayout* button() const { return m_button; }

        KaString name;
        // Seconds, kUnknownPlayedTime when the save does not tell.
        double playedTime;
        KaString title;

    private:
        bool onClicked();

        KaButtonLayout* m_button;
        LoadingMenu* m_menu;
    };

    // The played time of a slot whose save does not tell it: such slots come last.
    static constexpr double kUnknownPlayedTime = 1e43;
    // A drag slides the strip once it has moved this fraction of the strip's width.
    static constexpr float kSlideThreshold = 0.1f;
    // How far one slide moves the strip, as a fraction of its parent.
    static constexpr float kSlideStep = 0.3f;

    LoadingMenu();
    ~LoadingMenu();
    LoadingMenu(const LoadingMenu&) = delete;
    LoadingMenu& operator=(const LoadingMenu&) = delete;

    // Builds the screen with the slots ordered by played time, the first one current. False when
    // its GUI file gives no menu with its quit button (logged): nothing changes.
    bool Enter();
    // Takes the screen, its slots and its question box down. Nothing when it is not shown.
    void Leave();

    bool isShown() const { return m_gui.isLoaded(); }
    const KaLuaGUI& gui() const { return m_gui; }
    Confirm& confirm() { return m_confirm; }
    // The slots in the order of the strip.
    const KaArray<SaveButton*>& slots() const { return m_slots; }
    unsigned currentIndex() const { return m_currentIndex; }
    // The save the question is about, such as "3.xml".
    const KaString& chosenFile() const { return m_chosenFile; }

    bool onSlotClicked(SaveButton* slot);
    bool onSlidePressed();
    bool onMove(unsigned pointer);
    bool onConfirmed();
    bool onBoardsClosed();
    // The quit button and the portrait transition: back to the main menu.
    bool onReturnToMainMenu();
    bool onReturnToMenuButton();

private:
    // Slides the strip by offset (a fraction of its parent) and shows the title of the slot
    // at the new index.
    void slide(float offset, unsigned newIndex);
    // The title of the current slot when its save exists, else nothing.
    void showCurrentTitle();
    void connectTransition(bool connect);
    // Deletes the slots (their buttons stay the GUI's) and takes the move handler out.
    void releaseSlots();

    KaLuaGUI m_gui;
    Confirm m_confirm;
    KaArray<SaveButton*> m_slots;
    unsigned m_currentIndex = 0;
    KaVector2s32 m_pressPosition;
    KaString m_chosenFile;
    bool m_moveConnected = false;
    // The parts the strip needs, looked up once when the menu is entered.
    KaButtonLayout* m_slider = nullptr;
    KaLayout* m_strip = nullptr;
    KaLuaGUI::PositionAnimation* m_slideAnimation = nullptr;
    KaTextLayout* m_text = nullptr;
};
