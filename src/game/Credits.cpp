/*
 * Runs the credits screen. Enter loads the GUI file, starts the credits music when music is on,
 * inserts the menu and plays the scroll animations on the text. Either the return button or the
 * end of the scroll switches to the options menu, whose Enter comes before Leave unloads this GUI.
 */
#include "game/Credits.h"

#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaTextLayout.h"

namespace {

const char kGuiFile[] = "GUI/Credits.lua";

} // namespace

const char Credits::kMusic[] = "Sounds/Musiques/M_Credits.ogg";

Credits::Credits() = default;
Credits::~Credits() = default;

bool Credits::Enter()
{
    Application* app = Application::instance();
    KaLayout* menu = loadScreen(m_gui, kGuiFile, "menu", {"quitButton2"});
    if (!menu)
        return false;
    // Music starts only after the file has loaded, so a failed Enter leaves the current music
    // playing.
    if (app->MusicOn)
        MainMenu::startMusic(kMusic, true);
    app->insertScreen(menu);
    m_gui.buttonLayout("quitButton2")->onClicked.add(this, &Credits::onReturn);

    KaTextLayout* text = requiredText(m_gui, "text", kGuiFile);
    auto* scroll = requiredPositionAnimation(m_gui, "scrollTextPositionAnim", kGuiFile);
    // The scroll's end and the button share onReturn, so the screen leaves on its own once the
    // text has scrolled.
    if (scroll) {
        scroll->onFinished.add(this, &Credits::onReturn);
        scroll->target = text;
        scroll->play();
    }
    if (auto* anchor = requiredAnchorAnimation(m_gui, "scrollTextAnchorAnim", kGuiFile)) {
        anchor->target = text;
        anchor->play();
    }
    return true;
}

void Credits::Leave()
{
    m_gui.unload();
}

bool Credits::onReturn()
{
    Application::switchScreen(*this, Application::instance()->optionsMenu());
    return false;
}
