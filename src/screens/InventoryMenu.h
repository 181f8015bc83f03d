#pragma once

#include "screens/Diary.h"
#include "screens/DocumentsBrowser.h"
#include "screens/Inventory.h"
#include "screens/Recipies.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

// The in-game menu opened from the scene screen: it hosts the inventory (which owns the tool
// box), the documents browser, the diary and the recipe book, and offers its own buttons back
// to the scene, to the main menu (saving the game first), to the diary and to the recipe book.
// While it is open the running game does not run. The running game owns one, loads it at each
// game start and unloads it when the game is left; main thread only.
class InventoryMenu : public KaLayout {
public:
    InventoryMenu();
    ~InventoryMenu() override;

    // Loads the frame and every hosted screen; nothing of the menu is visible afterwards. Their
    // pictures are only sized: each is read when first drawn (KaSpriteLayout::DeferredPictures).
    void Load();
    void Unload();
    // Stops the running game and shows the frame and the inventory. False, logged, when the
    // frame's GUI file did not load: the game then goes on as it was.
    bool Open();
    // Hides every hosted screen (the tool box reporting when it was shown) and the frame, and
    // lets the running game run again unless a movie still plays.
    void Close();
    // Whether the frame is shown.
    bool isOpen();

    bool OnQuitButtonClicked();
    bool OnMainMenuButtonClicked();
    bool OnDiaryButtonClicked();
    bool OnRecipiesButtonClicked();

    Inventory& inventory() { return m_inventory; }
    KaLuaGUI& gui() { return m_gui; }

    DocumentsBrowser& documentsBrowser() { return m_documentsBrowser; }
    Diary& diary() { return m_diary; }
    Recipies& recipies() { return m_recipies; }

private:
    KaLuaGUI m_gui;
    Inventory m_inventory;
    DocumentsBrowser m_documentsBrowser;
    Diary m_diary;
    Recipies m_recipies;
    KaLayout* m_frame = nullptr;
};
