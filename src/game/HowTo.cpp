/*
 * Shows the how-to pictures one click at a time. `Enter` loads the background and the quit button
 * and shows page 0. Each click on the page loads the next picture until the next `kPages` entry is
 * empty, and then it leaves. `Leave` only unhooks the clicks and starts the portrait close. The
 * screen is taken down in `onBoardsClosed`, when `portraitSignal` fires, and that handler then
 * enters the main menu.
 */
#include "game/HowTo.h"

#include "foundation/KaCore.h"
#include "game/Application.h"

const char* const HowTo::kPages[12] = {
    "/lookAround_0.png",       "/lookAround_1.png",       "/iButton_0.png",          "/iButton_1.png",
    "/pickedUpObject_0.png",   "/pickedUpObject_1.png",   "/pickedUpObject_2.png",   "/equipItem_0.png",
    "/pickedUpObject2_0.png", "/pickedUpObject2_1.png", "/pickedUpObject2_2.png", ""};

HowTo::HowTo() = default;
HowTo::~HowTo() = default;

KaString HowTo::pagePath(int index)
{
    // Each `kPages` name starts with "/", so the result is the folder, the language, then the
    // picture's name.
    return "2D/bd/Colored/" + KaCore::instance()->language() + kPages[index];
}

void HowTo::Enter()
{
    m_pagesShown = 0;
    background.Load("2D/bd/Colored/Bg.png");
    background.setPosition(KaVector3f32(0.0f, 0.0f, 0.0f));

    quitButton.load("2D/Menus/Options/Quit.png", "2D/Menus/Options/Quit_over.png", "");
    quitButton.setPosition(KaVector3f32(440.0f, 280.0f, 2.0f));

    pageButton.setPosition(KaVector3f32(0.0f, 0.0f, 1.0f));
    // Counts page 0 as shown before loading it, so the first click tests `kPages[1]`.
    m_pagesShown = 1;
    pageButton.load(pagePath(0), "", "");

    quitButton.onClick().add(this, &HowTo::Leave);
    pageButton.onClick().add(this, &HowTo::NextPage);
    Application::instance()->transition().portraitSignal.add(this, &HowTo::onBoardsClosed);
}

bool HowTo::NextPage()
{
    // Trace: with page k shown, `m_pagesShown` is k+1. The last picture, `kPages[10]`, leaves the
    // count at 11, so the next click finds `kPages[11]` empty and leaves. Eleven pages show, and
    // the index never reaches 12.
    if (kPages[m_pagesShown][0] == '\0')
        return Leave();
    ++m_pagesShown;
    pageButton.load(pagePath(m_pagesShown - 1), "", "");
    return false;
}

bool HowTo::Leave()
{
    // Unhooked first so clicks during the closing neither turn pages nor call `Leave` again.
    quitButton.onClick().remove(this, &HowTo::Leave);
    pageButton.onClick().remove(this, &HowTo::NextPage);
    Application::instance()->transition().PortraitClose();
    return false;
}

void HowTo::Unload()
{
    background.unload();
    quitButton.unload();
    pageButton.unload();
    quitButton.setVisible(false);
    pageButton.setVisible(false);
    quitButton.onClick().remove(this, &HowTo::Leave);
    pageButton.onClick().remove(this, &HowTo::NextPage);
    // Without this, a later portrait close started by another screen would run `onBoardsClosed`
    // here again.
    Application::instance()->transition().portraitSignal.remove(this, &HowTo::onBoardsClosed);
}

bool HowTo::onBoardsClosed()
{
    Unload();
    Application::instance()->mainMenu().EnterOrQuit();
    return false;
}
