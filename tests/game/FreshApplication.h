#pragma once
#include "foundation/KaCore.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "game/ProgramEntry.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <string>

namespace test {

// The application of one test, as a fresh run of the program has it: none until the test first
// asks for one, and a HOME of the test's own, without user-dirs.dirs, for the user folder where
// the application writes its options when it goes and the game its continuation save. A
// fixture holds one as its first member, so that it comes before anything that builds the
// application, and ends the application in its TearDown while the window and the OpenGL context
// still exist. The screens, the game and its puzzles, the music, the sounds still playing, the
// language and every connection to the transition's signals go with it, as at the program's end:
// no later test in the same process meets them.
class FreshApplication {
public:
    FreshApplication()
    {
        // A fixture that does not hold one may have left its application.
        end();
        m_environment.set("HOME", m_home.path());
        m_environment.unset("XDG_CONFIG_HOME");
    }
    ~FreshApplication() { end(); }
    FreshApplication(const FreshApplication&) = delete;
    FreshApplication& operator=(const FreshApplication&) = delete;

    // Ends the application as the program's shutdown does (the sound device closes with it),
    // and the core, which keeps the language and the settings.
    static void end()
    {
        ProgramEntry::endApplication();
        KaSingleton<KaCore>::deleteInstance();
    }

    // The test's HOME.
    const std::string& home() const { return m_home.path(); }

private:
    TempDir m_home;
    ScopedEnvironment m_environment;
};

} // namespace test
