#pragma once

#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "script/KaXMLGUI.h"
#include "ui/KaSprite.h"

// The picture-grid puzzle, which no puzzle number, script function or event opens: it is built
// and destroyed with the running game, and its screen is never built nor its GUI loaded.
class PuzzleHanjie {
public:
    const KaXMLGUI& gui() const { return m_gui; }

private:
    KaXMLGUI m_gui;
    KaSprite m_sprite;
    KaTimer m_timer;
    KaString m_guiPath;
    KaString m_soundPath;
};
