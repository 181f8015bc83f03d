#pragma once

#include "foundation/KaString.h"

#include <tinyxml.h>

#include <cstdint>
#include <functional>
#include <vector>

class InventoryObject;
class ItemTexts;
class KaLayout;
class KaLuaGUI;
class KaTextLayout;

// The pages and slots of a paged slot screen, looked up by name in its GUI: pages "page" + p
// and slots "page" + p + "Slot" + s, each counted from 0 while a layout of that name exists,
// and the optional page lamps "diode" + p. A slot is free while it has no child. The inventory
// and the tool box share this walk, so that both fill, show and save their slots alike.
class SlotPages {
public:
    explicit SlotPages(const KaLuaGUI& gui) : m_gui(gui) {}

    KaLayout* page(int p) const;
    KaLayout* slot(int p, int s) const;
    // Every slot, in page then slot order.
    std::vector<KaLayout*> slots() const;
    // The objects held by the slots, in page, slot then child order; other children are left out.
    std::vector<InventoryObject*> objects() const;
    // The objects held by the slots of page p, in slot then child order.
    std::vector<InventoryObject*> objectsOnPage(int p) const;
    // The first slot without a child, or null when every slot holds something.
    KaLayout* firstFreeSlot() const;
    // Shows page n and hides the others; the lamp of page n takes its disabled look, the others
    // their up look, without firing their signals. False, and nothing changes, without a page n.
    bool showPage(int n) const;

    // Appends Page > Slot > Object elements to section: one "Page" per page, one "Slot" per
    // slot (empty ones included) and one "Object" per object of the slot.
    void save(TiXmlElement& section) const;
    // Makes one object for each "Object" element of the "Slot" elements of the "Page" elements
    // of section, in document order, and hands it to place. Reads no more of them than there are
    // slots, and stops when place refuses one (every slot is taken; that object is deleted): the
    // rest are left out, unread, with one log line naming the screen. An "id" that is not a plain
    // name, or that names no item of texts (when texts could be read), is left out with a log line
    // naming the screen.
    void restore(const TiXmlElement* section, const char* screen, const ItemTexts& texts,
                 const std::function<bool(InventoryObject*)>& place) const;

private:
    const KaLuaGUI& m_gui;
};

// Tells the double clicks on one thing (a slot screen's objects, a puzzle's box): a click is the
// second of a double click when it happened less than the input manager's double-click time
// after the previous one. The times are those of the button changes, not of their handling,
// which a long frame puts off.
class DoubleClick {
public:
    // Notes the click being handled; true when it makes a double click with the previous one.
    bool click();

private:
    bool m_clicked = false;
    uint64_t m_last = 0;
};

// Shows the selection of a slot screen: the marker (when there is one) on the object's slot,
// shown only while the object is visible with its ancestors, and the object's name and
// description in text, after the markup head. Without an object the marker is hidden and the
// text emptied.
void showSelection(KaLayout* marker, KaTextLayout* text, InventoryObject* object, const char* markupHead,
                   const KaString& name, const KaString& description);
