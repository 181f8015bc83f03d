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

void Credits::Enter()
{
    Application* app = Application::instance();
    if (app->MusicOn)
        MainMenu::startMusic(kMusic, true);

    m_gui.load(KaPath(kGuiFile));
    if (KaLayout* menu = requiredLayout(m_gui, "menu", kGuiFile))
        app->insertScreen(menu);
    if (KaButtonLayout* quit = requiredButton(m_gui, "quitButton2", kGuiFile))
        quit->onClicked.add(this, &Credits::onReturn);

    KaTextLayout* text = requiredText(m_gui, "text", kGuiFile);
    auto* scroll = requiredPositionAnimation(m_gui, "scrollTextPositionAnim", kGuiFile);
    if (scroll) {
        scroll->onFinished.add(this, &Credits::onReturn);
        scroll->target = text;
        scroll->play();
    }
    if (auto* anchor = requiredAnchorAnimation(m_gui, "scrollTextAnchorAnim", kGuiFile)) {
        anchor->target = text;
        anchor->play();
    }
}

void Credits::Leave()
{
    m_gui.unload();
}

bool Credits::onReturn()
{
    Leave();
    Application::instance()->optionsMenu().Enter();
    return false;
}
