/*
 * Keeps the player's collected objects in paged slots, the object in hand, a magnifier switch and
 * three dress checkboxes. Only one dress box is chosen at a time; the choice is written to game
 * globals and announced to the scene script as "OnDressChanged". Load must come before Enter: it
 * builds the screen, wires buttons and boxes through small name tables, loads the object texts and
 * resets the flags. Enter shows the screen, picks a page and reapplies the dress globals.
 * Selecting an object shows its name and description and makes its picture the game's current
 * object sprite. The objects, the tool box's saved zoom and four flags form a section of the save.
 */
#include "screens/Inventory.h"

#include "foundation/KaCore.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "game/Application.h"
#include "game/UserFiles.h"
#include "screens/InventoryMenu.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* const kGuiPath = "Inventory/Inventory.lua";
// Put before the selected object's name and description in the selection text.
const char* const kSelectionMarkup = "<section style=\"center\" /><color r=\"50\" g=\"50\" b=\"50\"/>"
                                     "<font file=\"Common/Fonts/Colaborate-Regular_r_24.tef\" />";
// The flags of the save section, in their order.
const char* const kFlagElements[4] = {"YsalineDressable", "CorentilDressable", "MonkDressable", "WartVisible"};

// The running game, reached through the application for globals, the script, the menu and the
// current object sprite.
GameWarp& game()
{
    return Application::instance()->game();
}

// A saved flag: true when "value", read as a decimal integer, is greater than 0.
bool savedFlag(const TiXmlElement& element)
{
    const char* value = element.Attribute("value");
    // A missing attribute is false; "2" gives true, while "0", "-1" or "abc" (read as 0) give
    // false.
    return value && std::strtol(value, nullptr, 10) > 0;
}

} // namespace

// Each dress names its own checkbox, the two others it turns off when chosen, and the game global
// recording whether it is worn.
const Inventory::Dress Inventory::kYsaline = {&Inventory::m_ysaline, {&Inventory::m_corentil, &Inventory::m_monk},
                                              "DRESS_YSALINE"};
const Inventory::Dress Inventory::kCorentil = {&Inventory::m_corentil, {&Inventory::m_ysaline, &Inventory::m_monk},
                                               "DRESS_CORENTIL"};
const Inventory::Dress Inventory::kMonk = {&Inventory::m_monk, {&Inventory::m_ysaline, &Inventory::m_corentil},
                                           "DRESS_MONK"};

Inventory::Inventory() : m_pages(m_gui) {}

Inventory::~Inventory()
{
    Unload();
}

void Inventory::Load()
{
    // Reloading first drops the objects and GUI of an earlier Load, so handlers are not connected
    // twice.
    if (m_gui.isLoaded())
        Unload();
    setName("inventory");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    m_gui.load(KaPath(kGuiPath));
    m_root = m_gui.layout("inventory");
    if (m_root)
        addChild(m_root);

    // The page arrows and the three lamps, connected by name; a missing button is skipped without
    // a log.
    const struct {
        const char* name;
        bool (Inventory::*handler)();
    } buttons[] = {
        {"previousPage", &Inventory::OnPreviousPageClicked}, {"nextPage", &Inventory::OnNextPageClicked},
        {"diode0", &Inventory::OnDiode0Clicked},             {"diode1", &Inventory::OnDiode1Clicked},
        {"diode2", &Inventory::OnDiode2Clicked},
    };
    for (const auto& button : buttons) {
        if (KaButtonLayout* layout = m_gui.buttonLayout(button.name))
            layout->onClicked.add(this, button.handler, 0.0f);
    }
    // Each checkbox is stored through its pointer-to-member and connected to its handler; a box
    // absent from the GUI leaves its member null.
    const struct {
        const char* name;
        KaCheckboxLayout* Inventory::*box;
        bool (Inventory::*handler)(KaCheckboxLayout::State);
    } boxes[] = {
        {"loupe", &Inventory::m_loupe, &Inventory::OnLoupeChanged},
        {"ysaline", &Inventory::m_ysaline, &Inventory::OnYsalineDressChanged},
        {"corentil", &Inventory::m_corentil, &Inventory::OnCorentilDressChanged},
        {"monk", &Inventory::m_monk, &Inventory::OnMonkDressChanged},
    };
    for (const auto& box : boxes) {
        this->*box.box = m_gui.checkboxLayout(box.name);
        if (this->*box.box)
            (this->*box.box)->onStateChanged.add(this, box.handler, 0.0f);
    }
    m_selectionSprite = m_gui.layout("selectionSprite");
    m_text = m_gui.textLayout("text");
    const struct {
        const void* object;
        const char* name;
    } required[] = {{m_root, "inventory"}, {m_loupe, "loupe"},
                    {m_ysaline, "ysaline"}, {m_corentil, "corentil"},
                    {m_monk, "monk"},       {m_selectionSprite, "selectionSprite"},
                    {m_text, "text"}};
    // Only objects whose absence turns a feature off are logged; every later use checks for null.
    for (const auto& object : required) {
        if (!object.object)
            logMessage("[Inventory::Load] %s has no \"%s\"; what it does is left out.\n", kGuiPath, object.name);
    }

    m_currentPage = 0;
    m_selectedObject = nullptr;
    const KaString language = KaCore::instance()->language();
    const KaString localized = "Inventory/Objects/Objects_" + language + ".xml";
    // Object texts come from the first that loads of the language, base and English files, e.g.
    // "Objects_fr.xml" with language "fr".
    m_texts.Load({localized.c_str(), "Inventory/Objects/Objects.xml", "Inventory/Objects/Objects_en.xml"});

    // The flags and the hidden screen do not depend on the texts.
    m_ysalineDressable = true;
    // Only Ysaline's dress is offered at first; Restore or the setters change the flags
    // afterwards.
    m_corentilDressable = false;
    m_monkDressable = false;
    m_wartVisible = false;
    if (m_selectionSprite)
        m_selectionSprite->setVisible(false);
    // The screen stays hidden until Enter.
    if (m_root)
        m_root->setVisible(false);
}

void Inventory::Unload()
{
    // The tool box is taken off whatever holds it before it unloads.
    if (KaI3DObject2* holder = m_toolBox.parent())
        holder->removeChild(&m_toolBox);
    m_toolBox.Unload();
    // Each object in the pages is discarded and the selection forgotten, so no pointer to them is
    // kept.
    for (InventoryObject* object : m_pages.objects())
        object->discard();
    m_selectedObject = nullptr;
    // The root is removed only while it is still this layout's child.
    if (m_root && m_root->parent() == this)
        removeChild(m_root);
    m_root = nullptr;
    m_loupe = m_ysaline = m_corentil = m_monk = nullptr;
    m_selectionSprite = nullptr;
    m_text = nullptr;
    m_gui.unload();
    // Cleared with the GUI; Load reads the texts again.
    m_texts.clear();
}

void Inventory::Enter()
{
    if (m_root)
        m_root->setVisible(true);
    // The page last shown, unless it is empty while another holds objects: then the first that does.
    int shown = m_currentPage;
    // Example: the current page 2 is empty, page 0 is empty and page 1 holds objects, so page 1 is
    // shown. When every page is empty, the current page is kept.
    if (m_pages.objectsOnPage(shown).empty()) {
        for (int p = 0; m_pages.page(p); ++p) {
            if (!m_pages.objectsOnPage(p).empty()) {
                shown = p;
                break;
            }
        }
    }
    SetPage(shown);
    // The magnifier box shows only while m_wartVisible is set, and each dress box only while its
    // dress is offered.
    const struct {
        KaCheckboxLayout* box;
        bool shown;
    } offered[] = {{m_loupe, m_wartVisible},
                   {m_ysaline, m_ysalineDressable},
                   {m_corentil, m_corentilDressable},
                   {m_monk, m_monkDressable}};
    for (const auto& box : offered) {
        if (box.box)
            box.box->setVisible(box.shown);
    }
    for (const Dress* dress : {&kYsaline, &kCorentil, &kMonk}) {
        // chosen starts true; that is the value used if the call does not set it.
        bool chosen = true;
        game().context().global(dress->global, chosen);
        // A worn dress is reapplied as chosen, turning the others off; in both cases the global is
        // rewritten from the box and the script hears "OnDressChanged".
        dressChanged(*dress, chosen ? KaCheckboxLayout::active : KaCheckboxLayout::unactive);
    }
    // Reselecting refreshes the selection text and the game's object sprite.
    if (m_selectedObject)
        Select(m_selectedObject);
}

void Inventory::Hide()
{
    if (m_root)
        m_root->setVisible(false);
    m_toolBox.Hide();
}

bool Inventory::AddToSlot(InventoryObject* object)
{
    // With no free slot, returns false without connecting anything; AddObject then deletes the
    // object.
    KaLayout* slot = m_pages.firstFreeSlot();
    if (!slot)
        return false;
    slot->addChild(object);
    // Every slotted object, added or restored, is selected through OnObjectSelected.
    object->onClicked.add(this, &Inventory::OnObjectSelected, 0.0f);
    return true;
}

bool Inventory::AddObject(const KaString& name)
{
    // A name that is not plain is refused before any object is made.
    if (!isPlainName(name)) {
        logMessage("[Inventory::AddObject] \"%s\" is not an object name; nothing is added.\n", logValue(name).c_str());
        return false;
    }
    InventoryObject* object = new InventoryObject;
    object->Load(name);
    if (AddToSlot(object))
        return true;
    delete object;
    return false;
}

void Inventory::RemoveObject(const KaString& name)
{
    // Only the first object with the name is removed; a duplicate stays. The selection is cleared
    // before the object is discarded.
    for (InventoryObject* object : m_pages.objects()) {
        if (object->name() == name) {
            if (object == m_selectedObject)
                Select(nullptr);
            object->discard();
            return;
        }
    }
}

void Inventory::RemoveSelected()
{
    // Nothing in hand: no change.
    if (!m_selectedObject)
        return;
    // Discarded first; Select(nullptr) then clears the view and the game's object sprite.
    m_selectedObject->discard();
    Select(nullptr);
}

unsigned Inventory::ObjectCount(const KaString& name) const
{
    unsigned count = 0;
    // Duplicates each count, so two objects of one name give 2.
    for (InventoryObject* object : m_pages.objects())
        count += object->name() == name ? 1 : 0;
    return count;
}

KaString Inventory::SelectedObjectName() const
{
    return m_selectedObject ? m_selectedObject->name() : KaString();
}

void Inventory::Select(InventoryObject* object)
{
    GameWarp& running = game();
    // The game's object sprite is cleared first and set again only for a real object, so
    // Select(nullptr) leaves the hand empty.
    running.SetCurrentObjectSprite(KaString());
    if (object) {
        showSelection(m_selectionSprite, m_text, object, kSelectionMarkup, ObjectName(object->name()),
                      ObjectDescription(object->name()));
    } else {
        showSelection(m_selectionSprite, m_text, nullptr, kSelectionMarkup, KaString(), KaString());
    }
    m_selectedObject = object;
    if (object)
        running.SetCurrentObjectSprite(object->picturePath());
}

void Inventory::SetPage(int n)
{
    // A page that does not exist changes nothing, m_currentPage included.
    if (!m_pages.showPage(n))
        return;
    m_currentPage = n;
    // The selection is shown again for the new page.
    if (m_selectedObject)
        Select(m_selectedObject);
}

bool Inventory::OnPreviousPageClicked()
{
    SetPage(m_currentPage - 1);
    return false;
}

bool Inventory::OnNextPageClicked()
{
    SetPage(m_currentPage + 1);
    return false;
}

bool Inventory::OnDiode0Clicked()
{
    // The lamps jump straight to pages 0 to 2.
    SetPage(0);
    return false;
}

bool Inventory::OnDiode1Clicked()
{
    SetPage(1);
    return false;
}

bool Inventory::OnDiode2Clicked()
{
    SetPage(2);
    return false;
}

bool Inventory::OnObjectSelected(InventoryObject& object)
{
    // Read first, so the choice below knows whether this click is the second of a double click.
    const bool second = m_doubleClick.click();
    // A single click on the object in hand puts it back; a close-up asked with the magnifier
    // keeps it in hand, and a double click takes it to the scene.
    const bool putBack = &object == m_selectedObject && !second && !object.loupeMode();
    // Example: a single click on the held object with the magnifier off gives Select(nullptr); a
    // click on another object, or a double click, selects the clicked one.
    Select(putBack ? nullptr : &object);
    logMessage("OnObjectSelected\n");
    // A double click ends by closing the inventory menu with the object still in hand.
    if (second)
        game().inventoryMenu().Close();
    return false;
}

bool Inventory::OnLoupeChanged(KaCheckboxLayout::State state)
{
    // Every object, on every page, follows the magnifier's state.
    for (InventoryObject* object : m_pages.objects())
        object->setLoupeMode(state == KaCheckboxLayout::active);
    return false;
}

void Inventory::SetLoupeUnactive()
{
    // Turns the magnifier box off when the GUI has one.
    if (m_loupe)
        m_loupe->setState(KaCheckboxLayout::unactive);
}

void Inventory::dressChanged(const Dress& dress, KaCheckboxLayout::State state)
{
    // The dress's own box, reached through its pointer-to-member; it may be null.
    KaCheckboxLayout* own = this->*dress.box;
    // Choosing a dress turns the other two boxes off and sets its own to activeDisabled.
    if (state == KaCheckboxLayout::active) {
        for (KaCheckboxLayout* Inventory::*other : dress.others) {
            if (this->*other)
                (this->*other)->setState(KaCheckboxLayout::unactive);
        }
        if (own)
            own->setState(KaCheckboxLayout::activeDisabled);
    }
    GameWarp& running = game();
    // True only when the own box ends up activeDisabled; an unactive state leaves the boxes alone
    // and sets the global from the box as it stands.
    running.context().setGlobal(dress.global, own && own->state() == KaCheckboxLayout::activeDisabled);
    // The script is told after every call, whatever state came in.
    running.script().Execute("OnDressChanged");
}

bool Inventory::OnYsalineDressChanged(KaCheckboxLayout::State state)
{
    dressChanged(kYsaline, state);
    return false;
}

bool Inventory::OnCorentilDressChanged(KaCheckboxLayout::State state)
{
    dressChanged(kCorentil, state);
    return false;
}

bool Inventory::OnMonkDressChanged(KaCheckboxLayout::State state)
{
    dressChanged(kMonk, state);
    return false;
}

void Inventory::setDressable(bool& flag, KaCheckboxLayout* box, bool on)
{
    // The flag is kept even without a box, so Save and Enter still see it.
    flag = on;
    if (box)
        box->setVisible(on);
}

void Inventory::SetYsalineDressable(bool on)
{
    setDressable(m_ysalineDressable, m_ysaline, on);
}

void Inventory::SetCorentilDressable(bool on)
{
    setDressable(m_corentilDressable, m_corentil, on);
}

void Inventory::SetMonkDressable(bool on)
{
    setDressable(m_monkDressable, m_monk, on);
}

void Inventory::Save(TiXmlNode* parent) const
{
    TiXmlElement section("Inventory");
    m_pages.save(section);
    // Written in kFlagElements order as value 1 or 0, which savedFlag reads back.
    const bool flags[4] = {m_ysalineDressable, m_corentilDressable, m_monkDressable, m_wartVisible};
    for (int i = 0; i < 4; ++i) {
        TiXmlElement flag(kFlagElements[i]);
        flag.SetAttribute("value", flags[i] ? 1 : 0);
        section.InsertEndChild(flag);
    }
    parent->InsertEndChild(section);
}

void Inventory::Restore(const TiXmlElement* element)
{
    // A missing section leaves everything as it is.
    if (!element)
        return;
    // Objects are rebuilt through SlotPages with the object texts and slotted by AddToSlot.
    m_pages.restore(element, "Inventory", m_texts, [this](InventoryObject* object) { return AddToSlot(object); });
    // Every "ZoomInventory" element is handed to the tool box, in order.
    for (const TiXmlElement* zoom = element->FirstChildElement("ZoomInventory"); zoom;
         zoom = zoom->NextSiblingElement("ZoomInventory"))
        m_toolBox.Restore(zoom);
    bool* flags[4] = {&m_ysalineDressable, &m_corentilDressable, &m_monkDressable, &m_wartVisible};
    // A flag absent from the save keeps its current value; when an element repeats, the last one
    // wins.
    for (int i = 0; i < 4; ++i) {
        for (const TiXmlElement* flag = element->FirstChildElement(kFlagElements[i]); flag;
             flag = flag->NextSiblingElement(kFlagElements[i]))
            *flags[i] = savedFlag(*flag);
    }
}
