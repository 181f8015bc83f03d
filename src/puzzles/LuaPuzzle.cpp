/*
 * Loads a puzzle's Lua GUI file and tracks whether the screen has everything it needs. loadGui
 * resets a missing flag, each failed find* lookup sets it through kept, and lookupsComplete then
 * either lets the wake-up go on or logs and unloads.
 */
#include "puzzles/LuaPuzzle.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaLayout.h"

LuaPuzzle::LuaPuzzle(const char* className, const char* guiPath) : Puzzle(className), m_path(guiPath) {}

LuaPuzzle::~LuaPuzzle() = default;

bool LuaPuzzle::found(const void* object, const char* className, const KaString& name, const char* path)
{
    if (!object)
        logMessage("[%s::WakeUp] The GUI file %s has no \"%s\".\n", className, path, name.c_str());
    return object != nullptr;
}

void LuaPuzzle::loadGui()
{
    // Cleared before loading, so a failed lookup from an earlier opening does not refuse this one.
    m_missing = false;
    m_gui.load(KaPath(m_path));
}

KaLayout* LuaPuzzle::findLayout(const KaString& name)
{
    return kept(m_gui.layout(name), name);
}

KaButtonLayout* LuaPuzzle::findButton(const KaString& name)
{
    return kept(m_gui.buttonLayout(name), name);
}

KaLuaGUI::RotationAnimation* LuaPuzzle::findRotation(const KaString& name)
{
    return kept(m_gui.rotationLinearAnimation(name), name);
}

bool LuaPuzzle::lookupsComplete()
{
    if (!m_missing)
        return true;
    refuseToOpen();
    return false;
}

void LuaPuzzle::refuseToOpen()
{
    logMessage("[%s::WakeUp] The puzzle does not open.\n", className());
    unloadGui();
}

void LuaPuzzle::showScreen(KaLayout* root)
{
    showUnderDialog(root);
    setOpen(true);
}

void LuaPuzzle::unloadGui()
{
    // The open flag drops before the GUI is unloaded, so the dialog box is told of the close
    // first.
    setOpen(false);
    m_gui.unload();
}
