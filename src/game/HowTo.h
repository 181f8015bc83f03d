#pragma once

#include "foundation/KaString.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

// The how-to screen, built in code: full-screen pictures of the player's language shown one
// per click on the page, over a background, with a quit button. After the last page, or at
// the quit button, the portrait transition closes and the main menu comes back behind the
// boards. The screen keeps the landscape input mapping throughout.
class HowTo {
public:
    HowTo();
    ~HowTo();
    HowTo(const HowTo&) = delete;
    HowTo& operator=(const HowTo&) = delete;

    void Enter();
    // Shows the next page, or leaves after the last one; false.
    bool NextPage();
    // Stops taking clicks and closes the boards; false.
    bool Leave();
    // Takes the screen down: no picture, no button, no listener left.
    void Unload();
    // Takes the screen down and enters the main menu; false.
    bool onBoardsClosed();

    int pagesShown() const { return m_pagesShown; }
    // The picture of page index for the core's language.
    static KaString pagePath(int index);

    // The page pictures' names in the order shown, the empty name marking the end.
    static const char* const kPages[12];

    KaSprite background;
    KaSpriteButton quitButton;
    KaSpriteButton pageButton;

private:
    int m_pagesShown = 0;
};
