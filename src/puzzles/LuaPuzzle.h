#pragma once

#include "foundation/KaString.h"
#include "puzzles/Puzzle.h"
#include "script/KaLuaGUI.h"

class KaButtonLayout;
class KaLayout;

// A puzzle whose screen is a Lua GUI file: its root layout hangs as the last child of the
// application's root layout while the puzzle is open. Every object a puzzle needs is looked up
// through find*: a missing one is logged by name, and the wake-up then refuses to open,
// unloading the GUI again. Closing unloads the GUI: its objects are hidden at once and deleted
// at the end of the frame, so a handler still running may touch them until it returns.
class LuaPuzzle : public Puzzle {
public:
    LuaPuzzle(const char* className, const char* guiPath);
    ~LuaPuzzle() override;

    KaLuaGUI& gui() { return m_gui; }

    // Whether object was found; when not, logs that the file at path has no object of that name,
    // in the words of the wake-up of className.
    static bool found(const void* object, const char* className, const KaString& name, const char* path);

protected:
    // Loads the puzzle's GUI file; lookups made after it start with nothing missing.
    void loadGui();
    KaLayout* findLayout(const KaString& name);
    KaButtonLayout* findButton(const KaString& name);
    KaLuaGUI::RotationAnimation* findRotation(const KaString& name);
    // True when every lookup since loadGui found its object; otherwise refuses to open.
    bool lookupsComplete();
    // Logs that the puzzle does not open and unloads the GUI.
    void refuseToOpen();
    // Hangs root under the dialog box (showUnderDialog); the puzzle is open.
    void showScreen(KaLayout* root);
    // The puzzle is closed and its GUI unloaded.
    void unloadGui();

private:
    // Keeps the object when it was found, else notes that a lookup failed.
    template <class T>
    T* kept(T* object, const KaString& name)
    {
        if (!found(object, className(), name, m_path))
            m_missing = true;
        return object;
    }

    KaLuaGUI m_gui;
    const char* m_path;
    bool m_missing = false;
};
