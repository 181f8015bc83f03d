#pragma once

#include "foundation/KaPath.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

class KaButtonLayout;
class KaSpriteLayout;
class TiXmlElement;
class TiXmlNode;

// One object of the inventory or one tool of the tool box: a small screen made from
// "Inventory/InventoryObject.lua" that fills its slot, shows the picture
// "Inventory/Objects/<name>.png" (or its "Over" picture while it is the selected tool) and
// reports clicks on onClicked. In loupe mode an object with a close-up picture is tinted, and a
// click on it selects it and opens its close-up in the tool box; one without a close-up then
// ignores clicks. The screen holding the slot owns the object; deleting it frees the slot at
// once. Main thread only.
class InventoryObject : public KaLayout {
public:
    InventoryObject();
    ~InventoryObject() override;

    // Fills the parent slot, loads the GUI and the picture of name.
    void Load(const KaString& name);
    // Appends "Object" with "id" = the name.
    void Save(TiXmlNode* parent) const;
    // Loads the object named by the element's "id" (empty when missing).
    void Restore(const TiXmlElement& element);
    // Detaches the object from its slot and unloads its GUI at once, and hands it over for
    // deletion at the end of the frame: a click being reported may still reach it safely.
    void discard();

    void setLoupeMode(bool on);
    void setHover(bool on);
    bool OnObjectClicked();

    KaPath picturePath() const;
    KaPath hoverPicturePath() const;
    const KaString& name() const { return m_name; }
    bool loupeMode() const { return m_loupeMode; }
    KaLuaGUI& gui() { return m_gui; }

    // Fired with the object when it is clicked.
    KaSignal1Param<InventoryObject&> onClicked;

private:
    // Takes the GUI's objects out of this layout and unloads the GUI.
    void unloadGui();

    bool m_loupeMode = false;
    KaString m_name;
    KaLuaGUI m_gui;
    KaButtonLayout* m_button = nullptr;
    KaSpriteLayout* m_upLayout = nullptr;
};
