/*
 * Builds the tool box from a Lua GUI file, wires that GUI's buttons to member handlers, and keeps
 * the tools in paged slots (m_pages) along with one selected tool. Load must run first: it fills
 * every layout pointer and binds m_script to the game's context, and Show, ShowZoom and RunScript
 * check for that. Show selects the tool matching the object held in the bag. ShowZoom loads a
 * per-id zoom GUI into the interaction zone and wires up to four zone buttons. A click on the
 * zoomed object or a zone sends the selected tool, the zoom id and the zone to the script. Hide,
 * ShowZoom and Unload tear the zoom GUI down through unloadZoom.
 */
#include "screens/ToolBox.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "game/Application.h"
#include "game/UserFiles.h"
#include "screens/InventoryMenu.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

namespace {

const char* const kGuiPath = "Inventory/ToolBoxGUI.lua";
const char* const kScriptPath = "Inventory/ToolBox.lua";
const char* const kZoomFolder = "Inventory/Zooms/";
const char* const kSelectionMarkup = "<section style=\"center\" /><color r=\"255\" g=\"255\" b=\"255\"/>"
                                     "<font file=\"Common/Fonts/Colaborate-Regular_r_24.tef\" />";
// These two arrays are used by the same index: button i of a zoom GUI is wired to
// kZoomHandlers[i], and that handler reports kZoomButtons[i] as its zone, so the two lists must
// stay in the same order.
const char* const kZoomButtons[4] = {"button0", "button1", "button2", "button3"};
bool (ToolBox::*const kZoomHandlers[4])() = {&ToolBox::OnZoomButton0Clicked, &ToolBox::OnZoomButton1Clicked,
                                             &ToolBox::OnZoomButton2Clicked, &ToolBox::OnZoomButton3Clicked};

} // namespace

// m_pages receives m_gui, which the class declares earlier and so constructs first; keep that
// declaration order.
ToolBox::ToolBox() : m_pages(m_gui) {}

ToolBox::~ToolBox()
{
    // Unload discards the tools and detaches the root while the members they hang from still
    // exist.
    Unload();
}

bool ToolBox::isLoaded() const
{
    // Loaded means the GUI holds a "toolBox" layout, so a file without one counts as not loaded:
    // Hide then does nothing and ShowZoom refuses.
    return m_gui.layout("toolBox") != nullptr;
}

void ToolBox::Load()
{
    // A second Load first discards the earlier tools and GUI objects.
    if (isLoaded())
        Unload();
    setName("toolBox");
    setSizeType(Percent);
    // In Percent units 1.0 fills the parent on x and y; z keeps its current value.
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    m_gui.load(KaPath(kGuiPath));
    m_root = m_gui.layout("toolBox");
    if (m_root)
        addChild(m_root);
    else
        logMessage("[ToolBox::Load] %s has no layout \"toolBox\".\n", kGuiPath);

    // Buttons missing from the GUI are skipped without a log here; only the ones listed in
    // required below are reported.
    const struct {
        const char* name;
        bool (ToolBox::*handler)();
    } buttons[] = {
        {"previousPage", &ToolBox::OnPreviousPageClicked}, {"nextPage", &ToolBox::OnNextPageClicked},
        {"diode0", &ToolBox::OnDiode0Clicked},             {"diode1", &ToolBox::OnDiode1Clicked},
        {"diode2", &ToolBox::OnDiode2Clicked},             {"quit", &ToolBox::OnQuitClicked},
        {"object", &ToolBox::OnZoomObjectClicked},
    };
    for (const auto& button : buttons) {
        if (KaButtonLayout* layout = m_gui.buttonLayout(button.name))
            layout->onClicked.add(this, button.handler, 0.0f);
    }
    m_selectionSprite = m_gui.layout("selectionSprite");
    m_text = m_gui.textLayout("text");
    m_objectUpSprite = m_gui.spriteLayout("objectUpSprite");
    m_interactionZone = m_gui.layout("interactionZone");
    // Only these four are reported when missing; the other pointers may stay null without a log,
    // and every use checks them first.
    const struct {
        const void* object;
        const char* name;
    } required[] = {{m_gui.buttonLayout("quit"), "quit"},
                    {m_gui.buttonLayout("object"), "object"},
                    {m_objectUpSprite, "objectUpSprite"},
                    {m_interactionZone, "interactionZone"}};
    for (const auto& object : required) {
        if (!object.object)
            logMessage("[ToolBox::Load] %s has no \"%s\"; what it does is left out.\n", kGuiPath, object.name);
    }

    m_currentPage = 0;
    m_selectedTool = nullptr;
    const KaString language = KaCore::instance()->language();
    const KaString localized = "Inventory/Objects/" + language + "/Tools.xml";
    // The candidate files are given in this order: the current language's file, the file without a
    // language folder, then the English one.
    m_texts.Load({localized.c_str(), "Inventory/Objects/Tools.xml", "Inventory/Objects/en/Tools.xml"});

    // Bound even without texts: the story script and the events need the game's state.
    m_script.setContext(&Application::instance()->game().context());
    // The box starts hidden, so the first Show runs its opening branch (holding presses and
    // picking the held object).
    if (m_selectionSprite)
        m_selectionSprite->setVisible(false);
    if (m_root)
        m_root->setVisible(false);
}

void ToolBox::Unload()
{
    // The zoom GUI is torn down first because its root is a child of m_interactionZone, which
    // m_gui owns and releases below.
    unloadZoom();
    for (InventoryObject* tool : m_pages.objects())
        tool->discard();
    // Cleared because the selected tool was among those just discarded.
    m_selectedTool = nullptr;
    // The root is removed only while it is still this layout's child.
    if (m_root && m_root->parent() == this)
        removeChild(m_root);
    m_root = nullptr;
    m_selectionSprite = nullptr;
    m_text = nullptr;
    m_objectUpSprite = nullptr;
    m_interactionZone = nullptr;
    // The layout pointers are nulled before this call because the GUI releases the objects they
    // point to.
    m_gui.unload();
    m_texts.clear();
}

void ToolBox::RunScript()
{
    // The context is null until Load binds it, so the script cannot run before Load.
    if (!m_script.context()) {
        logMessage("[ToolBox::RunScript] The tool box is not loaded; %s is not run.\n", kScriptPath);
        return;
    }
    m_script.load(KaString(kScriptPath));
    m_script.run();
}

void ToolBox::Show()
{
    if (!m_root)
        return;
    // This branch runs only when the box goes from hidden to shown; calling Show on a visible box
    // keeps the current selection and doesn't hold presses again.
    if (!m_root->isVisible()) {
        // The box opens in answer to a click (a thing of the scene, an object of the bag): the
        // rest of a double click reaches nothing in it.
        KaInputMgr::instance()->holdPresses();
        pickHeldObject();
    }
    m_root->setVisible(true);
    // The page is shown again, and the tool is selected again even when showPage refuses the page,
    // so the selection sprite and text are always redrawn.
    SetPage(m_currentPage);
    if (m_selectedTool)
        Select(m_selectedTool);
}

void ToolBox::Hide()
{
    if (!isLoaded())
        return;
    // Read before hiding, so "OnToolBoxLeft" and the held presses happen only when the box goes
    // from shown to hidden.
    const bool wasShown = m_root && m_root->isVisible();
    // What was pressed on the box reaches nothing under it (the bag, or the scene's bag button).
    if (wasShown)
        KaInputMgr::instance()->holdPresses();
    if (m_root)
        m_root->setVisible(false);
    unloadZoom();
    // unloadZoom leaves m_zoomedId alone, so the script receives the id of the last zoom shown.
    if (wasShown)
        m_script.Execute("OnToolBoxLeft", KaVariant(selectedToolName()), KaVariant(m_zoomedId));
}

bool ToolBox::ZoomPictureExists(const KaString& id)
{
    // An empty path means localizedPath found no picture.
    return KaResourceManager::localizedPath(kZoomFolder + id + ".png").size() != 0;
}

void ToolBox::unloadZoom()
{
    // Each handler is removed before its button goes away, and the slots are nulled, so a later
    // call finds nothing. With no zoom loaded, layout("root") is null and only unload runs.
    for (int i = 0; i < 4; ++i) {
        if (m_zoomButtons[i])
            m_zoomButtons[i]->onClicked.remove(this, kZoomHandlers[i]);
        m_zoomButtons[i] = nullptr;
    }
    if (KaLayout* root = m_zoomGui.layout("root")) {
        if (KaI3DObject2* holder = root->parent())
            holder->removeChild(root);
    }
    m_zoomGui.unload();
}

void ToolBox::ShowZoom(const KaString& id)
{
    if (!isLoaded()) {
        logMessage("[ToolBox::ShowZoom] \"%s\": the tool box is not loaded.\n", logValue(id).c_str());
        return;
    }
    // The id becomes part of file paths below, so only ids that isPlainName accepts go further.
    if (!isPlainName(id)) {
        logMessage("[ToolBox::ShowZoom] \"%s\" is not a zoom name; nothing is shown.\n", logValue(id).c_str());
        return;
    }
    // The id is kept before the zoom GUI is replaced, and is kept even when the zoom has only a
    // picture and no GUI file.
    m_zoomedId = id;
    unloadZoom();
    const KaPath guiPath(kZoomFolder + id + ".lua");
    // A zoom GUI file is optional; without one there are no zone buttons, only the picture and the
    // object button.
    if (KaFile::Exists(guiPath)) {
        m_zoomGui.load(guiPath);
        KaLayout* root = m_zoomGui.layout("root");
        // A root with no interaction zone to hold it is left unattached and not logged.
        if (root && m_interactionZone)
            m_interactionZone->addChild(root);
        else if (!root)
            logMessage("[ToolBox::ShowZoom] %s has no layout \"root\".\n", logValue(guiPath).c_str());
        for (int i = 0; i < 4; ++i) {
            m_zoomButtons[i] = m_zoomGui.buttonLayout(kZoomButtons[i]);
            if (m_zoomButtons[i])
                m_zoomButtons[i]->onClicked.add(this, kZoomHandlers[i], 0.0f);
        }
    }
    if (m_objectUpSprite)
        m_objectUpSprite->load(KaPath(kZoomFolder + id + ".png"));
    m_script.Execute("OnToolBoxZoomLoaded", KaVariant(id));
}

bool ToolBox::AddToSlot(InventoryObject* tool)
{
    // On failure the tool is not taken, and the caller still owns it.
    KaLayout* slot = m_pages.firstFreeSlot();
    if (!slot)
        return false;
    slot->addChild(tool);
    // Each tool placed in a slot reports its clicks to OnToolSelected.
    tool->onClicked.add(this, &ToolBox::OnToolSelected, 0.0f);
    return true;
}

bool ToolBox::AddTool(const KaString& name)
{
    if (!isPlainName(name)) {
        logMessage("[ToolBox::AddTool] \"%s\" is not a tool name; nothing is added.\n", logValue(name).c_str());
        return false;
    }
    InventoryObject* tool = new InventoryObject;
    tool->Load(name);
    if (AddToSlot(tool))
        return true;
    // No slot was free, so the new tool is deleted here.
    delete tool;
    return false;
}

void ToolBox::Restore(const TiXmlElement* element)
{
    // Each tool restored goes through AddToSlot, so it lands in the first free slot and gets the
    // click handler.
    m_pages.restore(element, "ToolBox", m_texts, [this](InventoryObject* tool) { return AddToSlot(tool); });
}

KaString ToolBox::selectedToolName() const
{
    return m_selectedTool ? m_selectedTool->name() : KaString();
}

void ToolBox::pickHeldObject()
{
    const KaString held = Application::instance()->game().inventoryMenu().inventory().SelectedObjectName();
    // An empty held name skips the search. Pages are tried from 0 until m_pages.page(p) returns
    // null, and the first tool with that name wins.
    for (int p = 0; held.size() != 0 && m_pages.page(p); ++p) {
        for (InventoryObject* tool : m_pages.objectsOnPage(p)) {
            if (tool->name() == held) {
                m_currentPage = p;
                Select(tool);
                return;
            }
        }
    }
    // The bag holds no tool, so any earlier selection is cleared.
    Select(nullptr);
}

// Also called with the tool already selected, to redraw its name and description after the page
// changes.
void ToolBox::Select(InventoryObject* tool)
{
    if (m_selectedTool)
        m_selectedTool->setHover(false);
    if (tool) {
        showSelection(m_selectionSprite, m_text, tool, kSelectionMarkup, ObjectName(tool->name()),
                      ObjectDescription(tool->name()));
        tool->setHover(true);
    } else {
        showSelection(m_selectionSprite, m_text, nullptr, kSelectionMarkup, KaString(), KaString());
    }
    m_selectedTool = tool;
}

void ToolBox::SetPage(int n)
{
    // The handlers pass m_currentPage plus or minus 1 without bounds; showPage decides whether n
    // exists, and a refused n leaves the current page unchanged.
    if (!m_pages.showPage(n))
        return;
    m_currentPage = n;
    if (m_selectedTool)
        Select(m_selectedTool);
}

bool ToolBox::OnPreviousPageClicked()
{
    SetPage(m_currentPage - 1);
    return false;
}

bool ToolBox::OnNextPageClicked()
{
    SetPage(m_currentPage + 1);
    return false;
}

bool ToolBox::OnDiode0Clicked()
{
    SetPage(0);
    return false;
}

bool ToolBox::OnDiode1Clicked()
{
    SetPage(1);
    return false;
}

bool ToolBox::OnDiode2Clicked()
{
    SetPage(2);
    return false;
}

bool ToolBox::OnQuitClicked()
{
    Hide();
    return false;
}

void ToolBox::combine(const char* zone)
{
    // Zone is "object" for the zoomed picture's button, or one of kZoomButtons for the zoom GUI's
    // zones.
    m_script.Execute("OnToolObjectCombined", KaVariant(selectedToolName()), KaVariant(m_zoomedId),
                     KaVariant(zone));
}

bool ToolBox::OnZoomObjectClicked()
{
    combine("object");
    return false;
}

bool ToolBox::OnZoomButton0Clicked()
{
    combine(kZoomButtons[0]);
    return false;
}

bool ToolBox::OnZoomButton1Clicked()
{
    combine(kZoomButtons[1]);
    return false;
}

bool ToolBox::OnZoomButton2Clicked()
{
    combine(kZoomButtons[2]);
    return false;
}

bool ToolBox::OnZoomButton3Clicked()
{
    combine(kZoomButtons[3]);
    return false;
}

bool ToolBox::OnToolSelected(InventoryObject& tool)
{
    Select(&tool);
    logMessage("OnObjectSelected\n");
    // The click counts toward a double click; the second click of one closes the inventory menu
    // after the tool is selected.
    if (m_doubleClick.click())
        Application::instance()->game().inventoryMenu().Close();
    return false;
}
