#include "game/Confirm.h"

#include "game/Application.h"
#include "game/GuiParts.h"
#include "ui/KaButtonLayout.h"

void Confirm::Load(const KaString& path)
{
    m_gui.load(KaPath(path));
    if (KaLayout* box = requiredLayout(m_gui, "confirm", path))
        Application::instance()->insertScreen(box);
    if (KaButtonLayout* yes = requiredButton(m_gui, "yes", path))
        yes->onClicked.add(this, &Confirm::onYes);
    if (KaButtonLayout* no = requiredButton(m_gui, "no", path))
        no->onClicked.add(this, &Confirm::onNo);
}

void Confirm::Show(bool visible)
{
    if (KaLayout* box = m_gui.layout("confirm"))
        box->setVisible(visible);
}

void Confirm::Unload()
{
    m_gui.unload();
}

bool Confirm::onYes()
{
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
