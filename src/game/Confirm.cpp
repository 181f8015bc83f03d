/*
 * Builds the yes/no box from its GUI file, places it under the transition, and wires each button
 * to hide the box before firing its signal.
 */
#include "game/Confirm.h"

#include "foundation/KaLog.h"
#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"

bool Confirm::Load(const KaString& path)
{
    // The path is stored before loading so that Ask can name the file even when the load failed.
    m_path = path;
    // A box without both answers would hold the player.
    KaLayout* box = loadScreen(m_gui, path, "confirm", {"yes", "no"});
    if (!box)
        return false;
    Application::instance()->insertScreen(box);
    m_gui.buttonLayout("yes")->onClicked.add(this, &Confirm::onYes);
    m_gui.buttonLayout("no")->onClicked.add(this, &Confirm::onNo);
    return true;
}

void Confirm::Show(bool visible)
{
    if (KaLayout* box = m_gui.layout("confirm"))
        box->setVisible(visible);
}

bool Confirm::Ask()
{
    KaLayout* box = m_gui.layout("confirm");
    if (!box) {
        logMessage("[Confirm] %s has no question box: the question is not asked and nothing is done.\n",
                   logValue(m_path).c_str());
        return false;
    }
    box->setVisible(true);
    return true;
}

void Confirm::Unload()
{
    m_gui.unload();
}

bool Confirm::onYes()
{
    // Hiding first lets a handler of the signal show the box again for another question.
    Show(false);
    yesSignal.call();
    return false;
}

bool Confirm::onNo()
{
    Show(false);
    noSignal.call();
    return false;
}
