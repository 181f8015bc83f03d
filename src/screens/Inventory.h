#pragma once

#include "foundation/KaString.h"
#include "screens/InventoryObject.h"
#include "screens/ItemTexts.h"
#include "screens/SlotPages.h"
#include "screens/ToolBox.h"
#include "script/KaLuaGUI.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaLayout.h"

#include <vector>

class KaTextLayout;
class TiXmlElement;
class TiXmlNode;

// The objects the player carries, in slots spread over pages ("Inventory/Inventory.lua"), with
// their names and descriptions from the object texts file. A click selects an object (its
// picture goes to the scene screen's current-object sprite), a second single click on it puts
// it back (nothing is then in hand), a double click selects it and closes the inventory menu.
// The magnifier box puts every object into loupe mode; the three dress boxes are one radio
// group whose choice goes to the Lua globals "DRESS_YSALINE", "DRESS_CORENTIL"
// and "DRESS_MONK" and to the script's "OnDressChanged". The capacity is the number of slots
// the GUI defines. The inventory owns the tool box and writes its own save section. The
// running game owns one, inside its inventory menu; main thread only.
class Inventory : public KaLayout {
public:
    Inventory();
    ~Inventory() override;

    // Loads the screen and the texts and hides the screen; a texts file that cannot be read
    // only leaves names and descriptions empty.
    void Load();
    // Empties the inventory and the tool box and unloads both screens.
    void Unload();
    // Shows the screen on its current page with the boxes the flags offer and the dress chosen
    // by the globals. A current page without objects gives way to the first page that holds
    // some, so that the bag never opens looking empty while it is not.
    void Enter();
    void Hide();

    // Puts a new object into the first free slot; false, the object dropped, when every slot is
    // taken or the name is not a plain name.
    bool AddObject(const KaString& name);
    // Removes the first object of that name, in page, slot and child order.
    void RemoveObject(const KaString& name);
    void RemoveSelected();
    unsigned ObjectCount(const KaString& name) const;
    KaString SelectedObjectName() const;
    KaString ObjectName(const KaString& name) const { return m_texts.text(name, "name"); }
    KaString ObjectDescription(const KaString& name) const { return m_texts.text(name, "description"); }

    void Select(InventoryObject* object);
    void SetPage(int n);
    void SetYsalineDressable(bool on);
    void SetCorentilDressable(bool on);
    void SetMonkDressable(bool on);
    // Takes effect on the magnifier box at the next Enter.
    void SetWartVisible(bool on) { m_wartVisible = on; }
    void SetLoupeUnactive();

    // Appends the "Inventory" section; Restore reads one into a freshly loaded inventory.
    void Save(TiXmlNode* parent) const;
    void Restore(const TiXmlElement* element);

    bool OnPreviousPageClicked();
    bool OnNextPageClicked();
    bool OnDiode0Clicked();
    bool OnDiode1Clicked();
    bool OnDiode2Clicked();
    bool OnLoupeChanged(KaCheckboxLayout::State state);
    bool OnYsalineDressChanged(KaCheckboxLayout::State state);
    bool OnCorentilDressChanged(KaCheckboxLayout::State state);
    bool OnMonkDressChanged(KaCheckboxLayout::State state);
    bool OnObjectSelected(InventoryObject& object);

    ToolBox& toolBox() { return m_toolBox; }
    int currentPage() const { return m_currentPage; }
    InventoryObject* selectedObject() const { return m_selectedObject; }
    std::vector<InventoryObject*> objects() const { return m_pages.objects(); }
    bool ysalineDressable() const { return m_ysalineDressable; }
    bool corentilDressable() const { return m_corentilDressable; }
    bool monkDressable() const { return m_monkDressable; }
    bool wartVisible() const { return m_wartVisible; }
    KaLuaGUI& gui() { return m_gui; }

private:
    // One of the three dress boxes: its box, the two others and its global.
    struct Dress {
        KaCheckboxLayout* Inventory::*box;
        KaCheckboxLayout* Inventory::*others[2];
        const char* global;
    };
    static const Dress kYsaline;
    static const Dress kCorentil;
    static const Dress kMonk;

    bool AddToSlot(InventoryObject* object);
    void dressChanged(const Dress& dress, KaCheckboxLayout::State state);
    void setDressable(bool& flag, KaCheckboxLayout* box, bool on);

    KaLuaGUI m_gui;
    ToolBox m_toolBox;
    int m_currentPage = 0;
    InventoryObject* m_selectedObject = nullptr;
    ItemTexts m_texts;
    DoubleClick m_doubleClick;
    bool m_ysalineDressable = true;
    bool m_corentilDressable = false;
    bool m_monkDressable = false;
    bool m_wartVisible = false;

    SlotPages m_pages;
    KaLayout* m_root = nullptr;
    KaCheckboxLayout* m_loupe = nullptr;
    KaCheckboxLayout* m_ysaline = nullptr;
    KaCheckboxLayout* m_corentil = nullptr;
    KaCheckboxLayout* m_monk = nullptr;
    KaLayout* m_selectionSprite = nullptr;
    KaTextLayout* m_text = nullptr;
};
