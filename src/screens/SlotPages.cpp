/*
 * Walks a slot screen's named layouts. page and slot build names from their indices, and every
 * walk stops at the first index without a layout, so numbering must run from 0 without gaps. slots
 * feeds objects and firstFreeSlot. save writes pages and slots in the same order restore reads
 * them, and restore hands each rebuilt object to the caller's place function. DoubleClick and
 * showSelection are small helpers the slot screens share.
 */
#include "screens/SlotPages.h"

#include "foundation/KaLog.h"
#include "game/UserFiles.h"
#include "script/KaLuaGUI.h"
#include "screens/InventoryObject.h"
#include "screens/ItemTexts.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaTextLayout.h"

#include <string>

namespace {

KaString numbered(const char* stem, int n)
{
    // For example, ("page", 2) gives "page2", built as a std::string and then copied.
    return KaString((stem + std::to_string(n)).c_str());
}

KaString slotName(int p, int s)
{
    // For example, (1, 3) gives "page1Slot3".
    return KaString(("page" + std::to_string(p) + "Slot" + std::to_string(s)).c_str());
}

// Appends the objects among the slot's children, in child order.
void appendObjects(KaLayout* slot, std::vector<InventoryObject*>& found)
{
    KaArray<KaI3DObject2*>& children = slot->children();
    for (unsigned i = 0; i < children.count(); ++i) {
        if (InventoryObject* object = dynamic_cast<InventoryObject*>(children[i]))
            found.push_back(object);
    }
}

} // namespace

KaLayout* SlotPages::page(int p) const
{
    // A negative index finds nothing without a lookup.
    return p < 0 ? nullptr : m_gui.layout(numbered("page", p));
}

KaLayout* SlotPages::slot(int p, int s) const
{
    return p < 0 || s < 0 ? nullptr : m_gui.layout(slotName(p, s));
}

std::vector<KaLayout*> SlotPages::slots() const
{
    std::vector<KaLayout*> found;
    // Stops at the first missing page: with page0, page1 and page3 present, page3 is never
    // reached.
    for (int p = 0; page(p); ++p) {
        for (int s = 0; KaLayout* layout = slot(p, s); ++s)
            found.push_back(layout);
    }
    return found;
}

std::vector<InventoryObject*> SlotPages::objects() const
{
    std::vector<InventoryObject*> found;
    for (KaLayout* layout : slots())
        appendObjects(layout, found);
    return found;
}

std::vector<InventoryObject*> SlotPages::objectsOnPage(int p) const
{
    std::vector<InventoryObject*> found;
    if (page(p)) {
        for (int s = 0; KaLayout* layout = slot(p, s); ++s)
            appendObjects(layout, found);
    }
    return found;
}

KaLayout* SlotPages::firstFreeSlot() const
{
    for (KaLayout* layout : slots()) {
        // Any child, an object or decoration, makes the slot taken.
        if (layout->childCount() == 0)
            return layout;
    }
    return nullptr;
}

bool SlotPages::showPage(int n) const
{
    if (!page(n))
        return false;
    // Visits every page so the others are hidden and their lamps enabled; a page without a lamp is
    // skipped.
    for (int i = 0; KaLayout* shown = page(i); ++i) {
        shown->setVisible(i == n);
        if (KaButtonLayout* lamp = m_gui.buttonLayout(numbered("diode", i)))
            lamp->setEnable(i != n);
    }
    return true;
}

void SlotPages::save(TiXmlElement& section) const
{
    for (int p = 0; page(p); ++p) {
        // A Page element is written for every page, even one without slots.
        TiXmlElement pageElement("Page");
        for (int s = 0; KaLayout* layout = slot(p, s); ++s) {
            TiXmlElement slotElement("Slot");
            KaArray<KaI3DObject2*>& children = layout->children();
            for (unsigned i = 0; i < children.count(); ++i) {
                // Decoration a GUI may put into a slot is not an object and is not saved.
                if (InventoryObject* object = dynamic_cast<InventoryObject*>(children[i]))
                    object->Save(&slotElement);
            }
            // Empty slots still get a Slot element.
            pageElement.InsertEndChild(slotElement);
        }
        section.InsertEndChild(pageElement);
    }
}

void SlotPages::restore(const TiXmlElement* section, const char* screen, const ItemTexts& texts,
                        const std::function<bool(InventoryObject*)>& place) const
{
    if (!section)
        return;
    // Counted once; the limit is the number of slots the GUI has now, not the number in the save.
    const size_t slotCount = slots().size();
    size_t read = 0;
    for (const TiXmlElement* page = section->FirstChildElement("Page"); page;
         page = page->NextSiblingElement("Page")) {
        for (const TiXmlElement* slot = page->FirstChildElement("Slot"); slot;
             slot = slot->NextSiblingElement("Slot")) {
            for (const TiXmlElement* object = slot->FirstChildElement("Object"); object;
                 object = object->NextSiblingElement("Object")) {
                // The post-increment counts every Object element, left-out ones included. With 12
                // slots, elements 1 to 12 compare 0 to 11, and the 13th stops the read.
                if (read++ == slotCount) {
                    logMessage("[%s::Restore] The save lists more objects than the %zu slots; the rest are left "
                               "out.\n",
                               screen, slotCount);
                    return;
                }
                const char* id = object->Attribute("id");
                // A missing id attribute counts as not plain and is logged through logValue.
                if (!id || !isPlainName(id)) {
                    logMessage("[%s::Restore] The saved id \"%s\" is not a plain name; it is left out.\n", screen,
                               logValue(id).c_str());
                    continue;
                }
                // Empty texts mean no item list could be read, so ids are not checked against it.
                if (!texts.isEmpty() && !texts.knows(id)) {
                    logMessage("[%s::Restore] The saved id \"%s\" names no object of the game; it is left out.\n",
                               screen, logValue(id).c_str());
                    continue;
                }
                InventoryObject* restored = new InventoryObject;
                restored->Restore(*object);
                // On true the object is the caller's to keep; on false it is deleted here.
                if (!place(restored)) {
                    delete restored;
                    logMessage("[%s::Restore] Every slot is taken; the save's further objects are left out.\n",
                               screen);
                    return;
                }
            }
        }
    }
}

bool DoubleClick::click()
{
    const uint64_t time = KaInputMgr::instance()->eventTime();
    // The first click is never a double. A time earlier than the last one also counts as no
    // double, since subtracting would wrap round the unsigned value.
    const bool second = m_clicked && time >= m_last && time - m_last < KaInputMgr::kDoubleClickMicroseconds;
    m_clicked = true;
    // Every click becomes the new reference, so a third quick click also makes a double with the
    // second.
    m_last = time;
    return second;
}

void showSelection(KaLayout* marker, KaTextLayout* text, InventoryObject* object, const char* markupHead,
                   const KaString& name, const KaString& description)
{
    if (!object) {
        if (marker)
            marker->setVisible(false);
        if (text)
            text->setText(KaString());
        return;
    }
    if (marker) {
        marker->setVisible(object->isWorldVisible());
        // The marker takes the slot's x and y but keeps its own z; it stays put when the object's
        // parent is not a layout.
        if (KaLayout* slot = dynamic_cast<KaLayout*>(object->parent())) {
            const KaVector3f32 at = slot->userPosition();
            marker->setPosition(KaVector3f32(at.x, at.y, marker->userPosition().z));
        }
    }
    if (text)
        text->setText(KaString(markupHead) + name + "<br/>" + description);
}
