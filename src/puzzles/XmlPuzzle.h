#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaString.h"
#include "foundation/KaVector2s32.h"
#include "media/Ka3DObject.h"
#include "puzzles/Puzzle.h"
#include "script/KaXMLGUI.h"

class KaButton;
class KaImage;
class KaSprite;
class KaSpriteButton;

// A puzzle whose screen is an XML GUI file of flat sprites and buttons, parented to the puzzle.
// The dispatch scales the puzzle to (1, 1, 0.0001) and sets it just above the in-game layout,
// so the GUI keeps its x and y and draws, and takes presses, in front of the in-game screens.
// Every object a puzzle needs is looked up through find*: a missing one is logged by name and
// the wake-up refuses to open, emptying the GUI again.
class XmlPuzzle : public Ka3DObject, public Puzzle {
public:
    explicit XmlPuzzle(const char* className);
    ~XmlPuzzle() override;

    Ka3DObject* flatScreen() override { return this; }
    KaXMLGUI& guiObject() { return gui; }

protected:
    // Parents the GUI to the puzzle and loads path; false, logged, when it cannot be read.
    // Lookups made after it start with nothing missing.
    bool loadGui(const char* path);
    KaSprite* findSprite(const char* name);
    KaButton* findButton(const char* name);
    KaSpriteButton* findSpriteButton(const char* name);
    const KaString* findValue(const char* name);
    KaIntrusivePtr<KaImage> findImage(const char* name);
    // True when every lookup since loadGui succeeded; otherwise logs that the puzzle does not
    // open and empties the GUI.
    bool lookupsComplete();
    // Empties the GUI (its objects go to the deferred-deletion list) and marks the puzzle closed.
    void clearGui();

    // Takes presses and reacts to them.
    static void enable(KaButton* button);
    // Disabled, not reacting, no held pointer, not pressed.
    static void release(KaButton* button);
    static void show(KaSprite* sprite, bool visible);
    // Where the pointer is in the puzzle's own units (those of its GUI file), however the
    // dispatch scales and places the screen in the window.
    KaVector2s32 localPointer(unsigned index = 0);

    KaXMLGUI gui;

private:
    void noteMissing(const char* kind, const char* name);

    KaString m_path;
    bool m_missing = false;
};
