/*
 * Builds each object from its own load of the GUI file. It takes the "object" button as a child
 * wired to OnObjectClicked and uses the "upLayout" sprite to hold the picture. unloadGui undoes
 * both, and Load, discard and the destructor all run it first, so a reload never leaves a second
 * button or a second handler. Picture paths come from the name alone, and loupe mode tints the
 * sprite from four globals of the object's GUI.
 */
#include "screens/InventoryObject.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "game/Application.h"
#include "screens/InventoryMenu.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"

#include <tinyxml.h>

#include <cmath>

namespace {

const char* const kGuiPath = "Inventory/InventoryObject.lua";
const char* const kTintGlobals[4] = {"loupeModeColorR", "loupeModeColorG", "loupeModeColorB", "loupeModeColorA"};

// A tint global as one byte: a number truncated toward zero and held to 0..255; anything else 0.
uint8_t tintByte(const KaVariant& value)
{
    if (value.type() != KaVariant::Double && value.type() != KaVariant::Float)
        return 0;
    // Examples: 12.9 gives 12 and 300 gives 255. Both -4 and NaN give 0, since the test !(number >
    // 0.0) also catches NaN.
    const double number = std::trunc(value.toDouble());
    if (!(number > 0.0))
        return 0;
    return number >= 255.0 ? 255 : uint8_t(number);
}

} // namespace

InventoryObject::InventoryObject() = default;

InventoryObject::~InventoryObject()
{
    unloadGui();
    if (KaI3DObject2* slot = parent())
        slot->removeChild(this);
}

void InventoryObject::unloadGui()
{
    if (m_button) {
        m_button->onClicked.remove(this, &InventoryObject::OnObjectClicked);
        if (m_button->parent() == this)
            removeChild(m_button);
    }
    m_button = nullptr;
    m_upLayout = nullptr;
    m_gui.unload();
}

void InventoryObject::Load(const KaString& name)
{
    unloadGui();
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, 1.0f));
    m_gui.load(KaPath(kGuiPath));
    m_name = name;
    m_button = m_gui.buttonLayout("object");
    m_upLayout = m_gui.spriteLayout("upLayout");
    // A missing part is only logged. The object still keeps its name and its slot, but it shows no
    // picture without upLayout and receives no clicks without the button.
    if (!m_button || !m_upLayout) {
        logMessage("[InventoryObject::Load] %s lacks \"%s\"; the object \"%s\" is not shown.\n", kGuiPath,
                   m_button ? "upLayout" : "object", logValue(name).c_str());
    }
    if (m_button) {
        addChild(m_button);
        m_button->onClicked.add(this, &InventoryObject::OnObjectClicked, 0.0f);
    }
    if (m_upLayout)
        m_upLayout->load(picturePath());
}

void InventoryObject::Save(TiXmlNode* parent) const
{
    TiXmlElement element("Object");
    element.SetAttribute("id", m_name.c_str());
    parent->InsertEndChild(element);
}

void InventoryObject::Restore(const TiXmlElement& element)
{
    const char* id = element.Attribute("id");
    Load(KaString(id ? id : ""));
}

void InventoryObject::discard()
{
    unloadGui();
    if (KaI3DObject2* slot = parent())
        slot->removeChild(this);
    queueDeferredDeletion(this);
}

KaPath InventoryObject::picturePath() const
{
    return KaPath("Inventory/Objects/" + m_name + ".png");
}

KaPath InventoryObject::hoverPicturePath() const
{
    return KaPath("Inventory/Objects/" + m_name + "Over.png");
}

void InventoryObject::setHover(bool on)
{
    if (m_upLayout)
        m_upLayout->load(on ? hoverPicturePath() : picturePath());
}

void InventoryObject::setLoupeMode(bool on)
{
    m_loupeMode = on;
    KaColor colour(255, 255, 255, 255);
    // Opaque white is the untinted look. Only an object with a "<name>_zoom" close-up takes the
    // global tint, and a global that is not a number gives 0 for its channel.
    if (on && ToolBox::ZoomPictureExists(m_name + "_zoom")) {
        colour = KaColor(0, 0, 0, 255);
        uint8_t* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
        for (int i = 0; i < 4; ++i)
            *channels[i] = tintByte(m_gui.value(kTintGlobals[i]));
    }
    if (m_upLayout)
        m_upLayout->setColor(colour);
}

bool InventoryObject::OnObjectClicked()
{
    // Outside loupe mode every click is passed on. In loupe mode only an object with a close-up
    // reports the click, and it reports before the tool box opens.
    if (!m_loupeMode) {
        onClicked.call(*this);
        return false;
    }
    const KaString zoom = m_name + "_zoom";
    if (!ToolBox::ZoomPictureExists(zoom))
        return false;
    onClicked.call(*this);
    InventoryMenu& menu = Application::instance()->game().inventoryMenu();
    // A double click has closed the menu meanwhile: the close-up would stand over the scene.
    if (!menu.isOpen())
        return false;
    menu.inventory().SetLoupeUnactive();
    ToolBox& toolBox = menu.inventory().toolBox();
    toolBox.Show();
    toolBox.ShowZoom(zoom);
    return false;
}
