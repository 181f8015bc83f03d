/*
 * Shows the numbered splash files in turn, each until the timer's alarm calls ShowNext again; the
 * first number without a file hands over to the main menu.
 */
#include "game/SplashScreens.h"

#include "foundation/KaFile.h"
#include "game/Application.h"
#include "game/GuiParts.h"

SplashScreens::SplashScreens()
{
    m_timer.onAlarm.add(this, &SplashScreens::ShowNext);
}

SplashScreens::~SplashScreens() = default;

void SplashScreens::Start()
{
    m_next = 0;
    ShowNext();
}

bool SplashScreens::ShowNext()
{
    m_gui.unload();
    for (;;) {
        const KaString path = "GUI/Splash" + KaString(m_next) + ".lua";
        // Advanced before the load, so a skipped file is not tried again: with m_next at 2,
        // Splash2 is read and 3 comes next.
        ++m_next;
        if (!KaFile::Exists(path)) {
            Application::instance()->mainMenu().EnterOrQuit();
            return false;
        }
        m_gui.load(KaPath(path));
        if (KaLayout* splash = requiredLayout(m_gui, "splash", path)) {
            Application::instance()->rootLayout().addChild(splash);
            m_timer.start();
            m_timer.setAlarm(kDuration);
            return false;
        }
        m_gui.unload();
    }
}
