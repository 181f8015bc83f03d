/*
 * Runs the options screen. The menu object is itself the GUI that is loaded, looked up in and
 * unloaded. `Enter` loads the file, starts the theme when music is on and the story music is not
 * playing, and hooks the quit and credits buttons. It also sets four check boxes from the
 * application's flags and hooks each one, so every change writes its flag back. Quit returns to
 * the main menu, and credits switches to that screen.
 */
#include "game/OptionsMenu.h"

#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"

namespace {

const char kGuiFile[] = "GUI/OptionsMenu.lua";

} // namespace

bool OptionsMenu::isOn(KaCheckboxLayout::State state)
{
    // Both the enabled and the disabled active states count as on. Every other state counts as
    // off.
    return state == KaCheckboxLayout::active || state == KaCheckboxLayout::activeDisabled;
}

bool OptionsMenu::Enter()
{
    Application* app = Application::instance();
    KaLayout* menu = loadScreen(*this, kGuiFile, "menu2", {"quitButton"});
    if (!menu)
        return false;
    // Unlike the main menu, nothing is loaded while music is off.
    if (app->MusicOn && !MainMenu::storyMusicPlays())
        MainMenu::startMusic(MainMenu::kThemeMusic, true);
    app->insertScreen(menu);
    // "quitButton" exists here because `loadScreen` required it.
    buttonLayout("quitButton")->onClicked.add(this, &OptionsMenu::onQuit);
    if (KaButtonLayout* credits = requiredButton(*this, "creditsButton", kGuiFile))
        credits->onClicked.add(this, &OptionsMenu::onCredits);

    struct Option {
        const char* box;
        // A pointer to the `Application` flag the box mirrors, read through `app->*option.flag`.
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
        // A false flag leaves the box in whatever state the GUI file gave it. The state is set
        // before the handler is connected.
        if (app->*option.flag)
            box->setState(KaCheckboxLayout::active);
        box->onStateChanged.add(this, option.handler);
    }
    // The compass box is still set and hooked like the others, only hidden.
    if (KaCheckboxLayout* compass = checkboxLayout("compassLook"))
        compass->setVisible(false);
    return true;
}

void OptionsMenu::Leave()
{
    unload();
}

bool OptionsMenu::onQuit()
{
    Application::switchScreen(*this, Application::instance()->mainMenu());
    return false;
}

bool OptionsMenu::onCredits()
{
    Application::switchScreen(*this, Application::instance()->credits());
    return false;
}

bool OptionsMenu::onMusicOn(KaCheckboxLayout::State state)
{
    Application* app = Application::instance();
    app->MusicOn = isOn(state);
    KaMusic& music = app->music();
    if (app->MusicOn) {
        // Plays whatever track the application's music holds, at volume 1.0.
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
