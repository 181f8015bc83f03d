/*
 * Builds the load screen from its Lua GUI. `Enter` makes one `SaveButton` per button named "0",
 * "1", … up to the first missing name, keeps them in `m_slots` sorted by played time, and places
 * them into the holders "slot0", "slot1", …. Dragging the slide button moves the strip through the
 * position animation and changes `m_currentIndex`. A slot click records its file and asks the
 * question box. Yes unloads the game and closes the landscape boards. `landscapeSignal` or
 * `stayLandscapeSignal` then runs `onBoardsClosed`, which leaves the menu and starts the chosen
 * save. The slots, the move listener and the transition hooks belong to this menu and are let go
 * in `Leave`.
 */
#include "game/LoadingMenu.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaUserXml.h"
#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaInputMgr.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char kGuiFile[] = "GUI/LoadingMenu.lua";
const char kConfirmFile[] = "GUI/ConfirmLoadGame.lua";

Application& application() { return *Application::instance(); }

KaInputMgr* inputManager() { return KaSingleton<KaInputMgr>::instance(); }

} // namespace

LoadingMenu::SaveButton::SaveButton(const KaString& slotName, KaButtonLayout* button, LoadingMenu* menu)
    : name(slotName), playedTime(kUnknownPlayedTime), m_button(button), m_menu(menu)
{
    // The slot fills the holder it is put into.
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, 0.0f));
    setPositionType(Percent);
    setPosition(KaVector3f32(0.5f, 0.5f, 0.0f));
    // A missing save skips the parsing entirely: `playedTime` keeps `kUnknownPlayedTime` and the
    // button ends up disabled.
    bool usable = KaFile::Exists(savePath());
    if (usable) {
        const KaPath fullPath = KaFile::RealPath(savePath(), KaString(""));
        TiXmlDocument document;
        if (!loadUserXml(fullPath, document)) {
            logMessage("LoadingMenu::SaveButton::SaveButton: Failed to load file \"%s\"\n", fullPath.c_str());
            usable = false;
        } else {
            KaString scene;
            // A save naming no usable scene is disabled, but its played time is still read below,
            // so it still takes its place in the strip's order.
            if (!GameWarp::savedScene(document, scene)) {
                logMessage("LoadingMenu::SaveButton::SaveButton: \"%s\" names no usable scene (\"%s\").\n",
                           fullPath.c_str(), logValue(scene).c_str());
                usable = false;
            }
            const TiXmlElement* played = document.FirstChildElement("PlayedTime");
            const char* text = played ? played->Attribute("value") : nullptr;
            // The value counts only when exactly one double is read and it is finite. For example,
            // "abc", "inf" and "nan" all fall back to `kUnknownPlayedTime`, as does a missing
            // element or attribute.
            if (text && (std::sscanf(text, "%lf", &playedTime) != 1 || !std::isfinite(playedTime)))
                playedTime = kUnknownPlayedTime;
        }
    }
    if (!usable) {
        // Written without firing the state signals.
        m_button->setEnable(false);
    }
    addChild(m_button);
    // The click goes through `onClicked`, which hands this slot to `m_menu->onSlotClicked`.
    m_button->onClicked.add(this, &SaveButton::onClicked, 0.0f);
}

LoadingMenu::SaveButton::~SaveButton()
{
    // Undoes the constructor's hook and parenting, leaving the button, which the GUI owns, as it
    // was given.
    m_button->onClicked.remove(this, &SaveButton::onClicked);
    removeChild(m_button);
}

bool LoadingMenu::SaveButton::onClicked() { return m_menu->onSlotClicked(this); }

LoadingMenu::LoadingMenu()
{
    // Connected once for the object's lifetime, so entering the menu again never adds a second
    // handler.
    m_confirm.yesSignal.add(this, &LoadingMenu::onConfirmed, 0.0f);
}

// The application's other members may be gone already: only the slots and the move handler
// are let go.
LoadingMenu::~LoadingMenu() { releaseSlots(); }

bool LoadingMenu::Enter()
{
    Application& app = application();
    // `loadScreen` has checked "quitButton", so the lookup two lines down cannot answer null.
    KaLayout* menu = loadScreen(m_gui, kGuiFile, "menu", {"quitButton"});
    if (!menu)
        return false;
    app.insertScreen(menu);
    m_gui.buttonLayout("quitButton")->onClicked.add(this, &LoadingMenu::onReturnToMainMenu, 0.0f);
    // These four may be null. `onMove`, `slide` and `showCurrentTitle` each test the parts they
    // need.
    m_slider = requiredButton(m_gui, "slideButton", kGuiFile);
    m_strip = requiredLayout(m_gui, "slots", kGuiFile);
    m_slideAnimation = requiredPositionAnimation(m_gui, "slideAnimation", kGuiFile);
    m_text = requiredText(m_gui, "text", kGuiFile);

    // Slot buttons are numbered from "0". The first gap ends the list, so a button numbered past
    // the gap is never used.
    for (int i = 0;; ++i) {
        const KaString name(i);
        KaButtonLayout* button = m_gui.buttonLayout(name);
        if (!button)
            break;
        SaveButton* slot = new SaveButton(name, button, this);
        if (const KaString* title = app.texts().value("Save" + name))
            slot->title = *title;
        // Stable insertion: the new slot goes after every slot whose time is not greater than its
        // own. For example, with times [30, 100], a slot with 50 lands at position 1, giving [30,
        // 50, 100]. Equal times keep the GUI order, and unknown times (1e43) gather at the end.
        unsigned position = 0;
        while (position < m_slots.count() && !(m_slots[position]->playedTime > slot->playedTime))
            ++position;
        m_slots.insertAt(position, slot);
    }
    // A "slot" layout beyond the slot list stays empty.
    for (unsigned j = 0;; ++j) {
        // A slot beyond the last holder stays without a parent, which is why `releaseSlots` tests
        // `parent()`.
        KaLayout* holder = m_gui.layout("slot" + KaString(int(j)));
        if (!holder)
            break;
        if (j < m_slots.count())
            holder->addChild(m_slots[j]);
    }

    if (m_slider)
        m_slider->onDown.add(this, &LoadingMenu::onSlidePressed, 0.0f);
    inputManager()->onMouseMove().add(this, &LoadingMenu::onMove, 0.0f);
    // The flag lets `releaseSlots` remove the move handler only when it was added.
    m_moveConnected = true;
    // Index 0 is the slot with the least played time.
    m_currentIndex = 0;
    if (KaButtonLayout* back = m_gui.buttonLayout("returnToMenu"))
        back->onClicked.add(this, &LoadingMenu::onReturnToMenuButton, 0.0f);

    m_confirm.Load(kConfirmFile);
    m_confirm.Show(false);
    // Removes the three transition hooks before adding them, so each is connected once whatever
    // state the menu was in.
    connectTransition(true);
    showCurrentTitle();
    return true;
}

void LoadingMenu::Leave()
{
    // The slots must go before `m_gui.unload()`, because deleting them touches the GUI's buttons
    // and holders.
    releaseSlots();
    m_confirm.Unload();
    connectTransition(false);
    // Cleared so a late move event or title update finds no part and does nothing.
    m_slider = nullptr;
    m_strip = nullptr;
    m_slideAnimation = nullptr;
    m_text = nullptr;
    m_gui.unload();
}

void LoadingMenu::releaseSlots()
{
    for (unsigned i = 0; i < m_slots.count(); ++i) {
        SaveButton* slot = m_slots[i];
        // A slot is detached from its holder before it is deleted, so the holder never keeps a
        // pointer to a deleted slot.
        if (KaI3DObject2* holder = slot->parent())
            holder->removeChild(slot);
        delete slot;
    }
    m_slots.clear();
    if (m_moveConnected) {
        inputManager()->onMouseMove().remove(this, &LoadingMenu::onMove);
        m_moveConnected = false;
    }
}

void LoadingMenu::connectTransition(bool connect)
{
    RotationAnim& boards = application().transition();
    // Always removes first: true connects exactly one of each hook, and false only disconnects.
    boards.landscapeSignal.remove(this, &LoadingMenu::onBoardsClosed);
    boards.portraitSignal.remove(this, &LoadingMenu::onReturnToMainMenu);
    boards.stayLandscapeSignal.remove(this, &LoadingMenu::onBoardsClosed);
    if (!connect)
        return;
    boards.landscapeSignal.add(this, &LoadingMenu::onBoardsClosed, 0.0f);
    boards.portraitSignal.add(this, &LoadingMenu::onReturnToMainMenu, 0.0f);
    boards.stayLandscapeSignal.add(this, &LoadingMenu::onBoardsClosed, 0.0f);
}

void LoadingMenu::showCurrentTitle()
{
    if (!m_text)
        return;
    // With no slots, or an index past the end, the title is empty. A slot whose save has since
    // disappeared shows no title either.
    const bool known = m_currentIndex < m_slots.count() && KaFile::Exists(m_slots[m_currentIndex]->savePath());
    m_text->setText(known ? m_slots[m_currentIndex]->title : KaString());
}

bool LoadingMenu::onSlotClicked(SaveButton* slot)
{
    // For example, the slot named "3" makes "3.xml". The file is kept until `onBoardsClosed` hands
    // it to `GameWarp::Start`.
    m_chosenFile = slot->name + ".xml";
    m_confirm.Ask();
    return false;
}

bool LoadingMenu::onSlidePressed()
{
    // The press position is the origin that `onMove` measures the drag from.
    m_pressPosition = inputManager()->mousePosition(0);
    if (m_slider)
        m_slider->clickPassThrough = true;
    return false;
}

bool LoadingMenu::onMove(unsigned pointer)
{
    // A move counts only for pointer 0 while the slide button is held down, and only when no slide
    // animation is playing. This keeps one long drag from queuing several slides.
    if (pointer != 0 || !m_slider || m_slider->state() != KaButtonLayout::Down || !m_strip ||
        (m_slideAnimation && m_slideAnimation->isRunning()))
        return false;
    const float width = m_strip->size().x;
    if (!(width > 0.0f))
        return false;
    // The drag is measured as a fraction of the strip's width. For example, with width 800, press
    // x 100 and current x 200, moved is 0.125, which is past 0.1, so the strip slides by +0.3 to
    // the previous index. A drag to the right goes toward index 0.
    const float moved = float(inputManager()->mousePosition(0).x - m_pressPosition.x) / width;
    if (moved > kSlideThreshold) {
        if (m_currentIndex > 0)
            slide(kSlideStep, m_currentIndex - 1);
    } else if (moved < -kSlideThreshold) {
        if (m_currentIndex + 1 < m_slots.count())
            slide(-kSlideStep, m_currentIndex + 1);
    } else {
        return false;
    }
    // Reached whenever the drag passes the threshold, even at either end of the strip where no
    // slide happens.
    m_slider->clickPassThrough = false;
    return false;
}

void LoadingMenu::slide(float offset, unsigned newIndex)
{
    // Callers must have checked `m_slider` and `m_strip`. Without the animation, only the index
    // and the title change.
    if (m_slideAnimation) {
        m_slideAnimation->target = m_strip;
        m_slideAnimation->method = &KaLayout::setPosition;
        // Starting from the current position makes slides add up: 0, then -0.3, then -0.6 after
        // two drags to the left.
        m_slideAnimation->start = m_strip->userPosition();
        m_slideAnimation->end = m_slideAnimation->start + KaVector3f32(offset, 0.0f, 0.0f);
        m_slideAnimation->play();
    }
    m_currentIndex = newIndex;
    // A drag that slides is no click: neither the strip nor a slot keeps the pointer.
    m_slider->reset();
    for (unsigned i = 0; i < m_slots.count(); ++i)
        m_slots[i]->button()->reset();
    showCurrentTitle();
}

bool LoadingMenu::onConfirmed()
{
    // The game is unloaded now, but it is started only in `onBoardsClosed`, once the closed boards
    // hide the change.
    GameWarp& game = application().game();
    game.Unload();
    application().transition().LandscapeClose();
    return false;
}

bool LoadingMenu::onBoardsClosed()
{
    // The chosen file is copied before `Leave` takes the screen down, and that copy is what
    // `Start` receives.
    const KaString chosen = m_chosenFile;
    Leave();
    GameWarp& game = application().game();
    game.LoadInGame();
    game.Start(chosen);
    return false;
}

bool LoadingMenu::onReturnToMainMenu()
{
    Application::switchScreen(*this, application().mainMenu());
    return false;
}

// The portrait close that follows reaches `onReturnToMainMenu` through `portraitSignal`, which
// `connectTransition` hooked up.
bool LoadingMenu::onReturnToMenuButton()
{
    // Leaving a running game saves it as the continuation save; without one nothing is written.
    application().game().Unload();
    application().transition().PortraitClose();
    return false;
}
