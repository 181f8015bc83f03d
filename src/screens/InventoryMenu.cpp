#include "screens/InventoryMenu.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSpriteLayout.h"

namespace {

const char* const kGuiPath = "InventoryMenu/InventoryMenu.lua";

GameWarp& game()
{
    return Application::instance()->game();
}

} // namespace

InventoryMenu::InventoryMenu() = default;

InventoryMenu::~InventoryMenu()
{
    // The running game may be going too: the screens are let go without reaching it.
    m_inventory.Unload();
    m_documentsBrowser.Unload();
    m_diary.Unload();
    m_recipies.Unload();
    m_gui.unload();
}

void InventoryMenu::Load()
{
    if (m_gui.isLoaded())
        Unload();
    // The menu and its screens are loaded with the game but first shown when the bag opens:
    // their pictures are read then.
    KaSpriteLayout::DeferredPictures deferred;
    setName("inventoryMenu");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    m_inventory.Load();
    addChild(&m_inventory);
    m_documentsBrowser.Load();
    addChild(&m_documentsBrowser);

    // A frame without its way back to the scene is not shown at all: the game keeps running.
    m_frame = loadScreen(m_gui, kGuiPath, "inventoryMenu", {"quitButton"});
    if (m_frame) {
        addChild(m_frame);
        const struct {
            const char* name;
            bool (InventoryMenu::*handler)();
        } buttons[] = {
            {"quitButton", &InventoryMenu::OnQuitButtonClicked},
            {"mainMenuButton", &InventoryMenu::OnMainMenuButtonClicked},
            {"diary", &InventoryMenu::OnDiaryButtonClicked},
            {"recipies", &InventoryMenu::OnRecipiesButtonClicked},
        };
        for (const auto& button : buttons) {
            if (KaButtonLayout* layout = requiredButton(m_gui, button.name, kGuiPath))
                layout->onClicked.add(this, button.handler, 0.0f);
        }
        m_frame->setVisible(false);
    }

    ToolBox& toolBox = m_inventory.toolBox();
    toolBox.Load();
    addChild(&toolBox);
    m_diary.Load();
    addChild(&m_diary);
    m_recipies.Load();
    addChild(&m_recipies);
    m_documentsBrowser.AttachZoom(*this);
}

bool InventoryMenu::Open()
{
    if (!m_frame) {
        logMessage("[InventoryMenu::Open] %s gave no menu to show: the game goes on.\n", kGuiPath);
        return false;
    }
    // The menu opens where the bag button was clicked: the rest of a double click on the button
    // closes nothing.
    if (!isOpen())
        KaInputMgr::instance()->holdPresses();
    game().setRunning(false);
    m_frame->setVisible(true);
    m_inventory.Enter();
    return true;
}

void InventoryMenu::Close()
{
    // The presses made on the menu before its closing could be seen reach nothing under it.
    if (isOpen())
        KaInputMgr::instance()->holdPresses();
    // The inventory's Hide also hides the tool box.
    m_inventory.Hide();
    m_documentsBrowser.setVisible(false);
    m_diary.Close();
    m_recipies.Close();
    if (m_frame)
        m_frame->setVisible(false);
    game().Resume();
}

bool InventoryMenu::isOpen()
{
    return m_frame && m_frame->isVisible();
}

void InventoryMenu::Unload()
{
    Close();
    removeChild(&m_inventory);
    m_inventory.Unload();
    removeChild(&m_documentsBrowser);
    m_documentsBrowser.Unload();
    removeChild(&m_diary);
    m_diary.Unload();
    removeChild(&m_recipies);
    m_recipies.Unload();
    if (m_frame && m_frame->parent() == this)
        removeChild(m_frame);
    m_frame = nullptr;
    m_gui.unload();
}

bool InventoryMenu::OnQuitButtonClicked()
{
    Close();
    return false;
}

bool InventoryMenu::OnMainMenuButtonClicked()
{
    GameWarp& running = game();
    running.Save(GameWarp::kContinuationSave);
    RotationAnim& transition = Application::instance()->transition();
    // A second press while the boards close must not leave the game twice.
    transition.portraitSignal.remove(&running, &GameWarp::ReturnToMainMenu);
    transition.portraitSignal.add(&running, &GameWarp::ReturnToMainMenu, 0.0f);
    transition.PortraitClose();
    running.setRunning(false);
    return false;
}

bool InventoryMenu::OnDiaryButtonClicked()
{
    m_diary.Open();
    return false;
}

bool InventoryMenu::OnRecipiesButtonClicked()
{
    m_recipies.Open();
    return false;
}
