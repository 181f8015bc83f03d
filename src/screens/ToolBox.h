#pragma once

#include "foundation/KaString.h"
#include "screens/InventoryObject.h"
#include "screens/ItemTexts.h"
#include "screens/SlotPages.h"
#include "script/KaLuaGUI.h"
#include "script/KaLuaScript.h"
#include "ui/KaLayout.h"

class KaButtonLayout;
class KaSpriteLayout;
class KaTextLayout;
class TiXmlElement;

// The tool box: a second paged bag, for tools, shown beside the close-up ("zoom") of one thing
// the player examines. The player selects a tool and clicks the zoomed thing or one of the zoom
// GUI's zones; the combination (tool, zoom id, zone) goes to the scripts' "OnToolObjectCombined",
// and closing a shown box reports "OnToolBoxLeft". The script events run in the running game's
// Lua state, where the story script "Inventory/ToolBox.lua" re-adds the tools at every start:
// tools are not saved. The inventory owns the only tool box; main thread only.
class ToolBox : public KaLayout {
public:
    ToolBox();
    ~ToolBox() override;

    // Loads "Inventory/ToolBoxGUI.lua" and the tool texts and hides the box. The script is
    // bound to the running game's Lua state even when the texts cannot be read.
    void Load();
    // Deletes every tool and unloads the GUI; the selection is forgotten.
    void Unload();
    bool isLoaded() const;
    // Loads and runs "Inventory/ToolBox.lua" in the running game's Lua state.
    void RunScript();

    // Shows the box. Opening it, it picks the tool named as the object held in the bag (on that
    // tool's page), or no tool when the bag holds none of them: a tool picked at an earlier
    // opening is let go. The presses aimed at what was there before it opened are held
    // (KaInputMgr::holdPresses), so the rest of a double click that opened it acts on nothing.
    void Show();
    // Unloads the zoom GUI and hides the box; reports "OnToolBoxLeft" when it was shown, and then
    // holds the presses made on it.
    void Hide();
    // Whether the box is on screen.
    bool isShown() const { return m_root && m_root->isVisible(); }
    // Opens the zoom id (its picture and, when it has one, its GUI) and reports
    // "OnToolBoxZoomLoaded". An id that is not a plain name is refused with a log line.
    void ShowZoom(const KaString& id);
    // Puts a new tool into the first free slot; false, the tool dropped, when none is free or
    // the name is not a plain name.
    bool AddTool(const KaString& name);
    KaString ObjectName(const KaString& name) const { return m_texts.text(name, "name"); }
    KaString ObjectDescription(const KaString& name) const { return m_texts.text(name, "description"); }
    // Whether the close-up picture "Inventory/Zooms/<id>.png" exists, there or in the language
    // folder beside it where the picture is loaded from (a close-up with words of its own).
    static bool ZoomPictureExists(const KaString& id);
    void Select(InventoryObject* tool);
    void SetPage(int n);
    // Adds the tools of a "ZoomInventory" element (Page > Slot > Object) from the first free slot.
    void Restore(const TiXmlElement* element);

    bool OnPreviousPageClicked();
    bool OnNextPageClicked();
    bool OnDiode0Clicked();
    bool OnDiode1Clicked();
    bool OnDiode2Clicked();
    bool OnQuitClicked();
    bool OnZoomObjectClicked();
    bool OnZoomButton0Clicked();
    bool OnZoomButton1Clicked();
    bool OnZoomButton2Clicked();
    bool OnZoomButton3Clicked();
    bool OnToolSelected(InventoryObject& tool);

    int currentPage() const { return m_currentPage; }
    InventoryObject* selectedTool() const { return m_selectedTool; }
    const KaString& zoomedId() const { return m_zoomedId; }
    std::vector<InventoryObject*> tools() const { return m_pages.objects(); }
    KaLuaGUI& gui() { return m_gui; }
    KaLuaGUI& zoomGui() { return m_zoomGui; }
    KaLuaScript& script() { return m_script; }

private:
    bool AddToSlot(InventoryObject* tool);
    // Reports the selected tool on the zone of the zoom shown.
    void combine(const char* zone);
    // Forgets the zoom GUI's buttons and unloads it.
    void unloadZoom();
    KaString selectedToolName() const;
    // Picks the tool named as the object selected in the bag, or no tool.
    void pickHeldObject();

    KaLuaGUI m_gui;
    int m_currentPage = 0;
    InventoryObject* m_selectedTool = nullptr;
    ItemTexts m_texts;
    DoubleClick m_doubleClick;
    KaLuaScript m_script;
    KaString m_zoomedId;
    KaLuaGUI m_zoomGui;

    SlotPages m_pages;
    KaLayout* m_root = nullptr;
    KaLayout* m_selectionSprite = nullptr;
    KaTextLayout* m_text = nullptr;
    KaSpriteLayout* m_objectUpSprite = nullptr;
    KaLayout* m_interactionZone = nullptr;
    KaButtonLayout* m_zoomButtons[4] = {nullptr, nullptr, nullptr, nullptr};
};
