/*
 * Looks up named parts of a loaded Lua GUI and logs each one that is missing. Every `required*`
 * wrapper goes through one template that writes the log line and passes the pointer back
 * unchanged, so callers must still test for null. `loadScreen` loads the file, then checks the top
 * layout and every exit button. If any check fails, it unloads the GUI again.
 */
#include "game/GuiParts.h"

#include "foundation/KaLog.h"

namespace {

// Answers found as given. The log line is the only side effect, and it is written only on null.
template <class T>
T* required(T* found, const char* kind, const char* name, const KaString& file)
{
    if (!found)
        logMessage("[GUI] %s has no %s named \"%s\".\n", logValue(file).c_str(), kind, name);
    return found;
}

} // namespace

KaLayout* loadScreen(KaLuaGUI& gui, const KaString& file, const char* top, std::initializer_list<const char*> exits)
{
    bool usable = gui.load(KaPath(file));
    KaLayout* shown = requiredLayout(gui, top, file);
    // Once the load fails, a found top layout no longer makes the screen usable, but the lookup
    // above has still run and logged.
    usable = usable && shown;
    // `requiredButton` is called before `&& usable`, so it runs for every exit even after one has
    // failed. Two missing exits give two log lines, not one.
    for (const char* exit : exits)
        usable = requiredButton(gui, exit, file) && usable;
    if (usable)
        return shown;
    logMessage("[GUI] %s cannot be shown: the screen stays closed.\n", logValue(file).c_str());
    // Drops whatever the file did build, so a screen without its top layout or exits leaves
    // nothing loaded behind it.
    gui.unload();
    return nullptr;
}

KaLayout* requiredLayout(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.layout(name), "layout", name, file);
}

KaButtonLayout* requiredButton(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.buttonLayout(name), "button layout", name, file);
}

KaCheckboxLayout* requiredCheckbox(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.checkboxLayout(name), "check box layout", name, file);
}

KaTextLayout* requiredText(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.textLayout(name), "text layout", name, file);
}

KaLuaGUI::PositionAnimation* requiredPositionAnimation(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.layoutPositionLinearAnimation(name), "position animation", name, file);
}

KaLuaGUI::AnchorAnimation* requiredAnchorAnimation(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.layoutAnchorLinearAnimation(name), "anchor animation", name, file);
}

KaLuaGUI::RotationAnimation* requiredRotationAnimation(const KaLuaGUI& gui, const char* name, const KaString& file)
{
    return required(gui.rotationLinearAnimation(name), "rotation animation", name, file);
}
