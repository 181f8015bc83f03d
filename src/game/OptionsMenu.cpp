#include "game/OptionsMenu.h"

#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"

namespace {

const char kGuiFile[] = "GUI/OptionsMenu.lua";

} // namespace

bool OptionsMenu::isOn(KaCheckboxLayout::State state)
{
    return state == KaCheckboxLayout::active || state == KaCheckboxLayout::activeDisabled;
}

void OptionsMenu::Enter()
{
    Application* app = Application::instance();
    if (app->MusicOn && !MainMenu::storyMusicPlays())
        MainMenu::startMusic(MainMenu::kThemeMusic, true);

    load(KaPath(kGuiFile));
    if (KaLayout* menu = requiredLayout(*this, "menu2", kGuiFile))
        app->insertScreen(menu);
    if (KaButtonLayout* quit = requiredButton(*this, "quitButton", kGuiFile))
        quit->onClicked.add(this, &OptionsMenu::onQuit);
    if (KaButtonLayout* credits = requiredButton(*this, "creditsButton", kGuiFile))
        credits->onClicked.add(this, &OptionsMenu::onCredits);

    struct Option {
        const char* box;
        bool Application::*flag;
        bool (OptionsMenu::*handler)(KaCheckboxLayout::State);
    };
    const Option options[] = {
        {"musicOn", &Application::MusicOn, &OptionsMenu::onMusicOn},
        {"permanentHelp", &Application::PermanentHelp, &OptionsMenu::onPermanentHelp},
        {"inverseLook", &Application::InverseLook, &OptionsMenu::onInverseLook},
        {"compassLook", &Application::compassLook, &OptionsMenu::onCompassLook},
    };
    for (const Option& option : options) {
        KaCheckboxLayout* box = requiredCheckbox(*this, option.box, kGuiFile);
        if (!box)
            continue;
        if (app->*option.flag)
            box->setState(KaCheckboxLayout::active);
        box->onStateChanged.add(this, option.handler);
    }
    if (KaCheckboxLayout* compass = checkboxLayout("compassLook"))
        compass->setVisible(false);
}

void OptionsMenu::Leave()
{
    unload();
}

bool OptionsMenu::onQuit()
{
    Leave();
    Application::instance()->mainMenu().Enter();
    return false;
}

bool OptionsMenu::onCredits()
{
    Leave();
    Application::instance()->credits().Enter();
    return false;
}

bool OptionsMenu::onMusicOn(KaCheckboxLayout::State state)
{
    Application* app = Application::instance();
    app->MusicOn = isOn(state);
    KaMusic& music = app->music();
    if (app->MusicOn) {
        music.play();
        music.volume(1.0f);
    } else {
        music.stop();
    }
    return false;
}

bool OptionsMenu::onPermanentHelp(KaCheckboxLayout::State state)
{
    Application::instance()->PermanentHelp = isOn(state);
    return false;
}

bool OptionsMenu::onInverseLook(KaCheckboxLayout::State state)
{
    Application::instance()->InverseLook = isOn(state);
    return false;
}

bool OptionsMenu::onCompassLook(KaCheckboxLayout::State state)
{
    Application::instance()->compassLook = isOn(state);
    return false;
}
