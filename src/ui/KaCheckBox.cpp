/*
 * A check box built from a KaButton, inset in the box by the margins, and four screen sprites, one
 * for each mix of enabled look and tick. The button's press previews the other tick, its release
 * restores the current one, and its click toggles. Every tick change goes through onChanged and
 * updateSprites, which leaves at most one sprite visible. Transform setters pass the value to the
 * box, the button and each sprite, so they move together.
 */
#include "ui/KaCheckBox.h"

#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaUtils.h"
#include "media/KaImage.h"
#include "ui/KaScreen.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

namespace {

// The "value" of the child element named name into margin; kept when either is missing.
void readMargin(const TiXmlElement& element, const char* name, float& margin)
{
    if (const TiXmlElement* child = element.FirstChildElement(name))
        child->QueryFloatAttribute("value", &margin);
}

// The picture a file attribute names, from the resource manager; null without one.
KaIntrusivePtr<KaImage> pictureOf(const TiXmlElement& element, const char* attribute)
{
    const char* file = element.Attribute(attribute);
    // An empty attribute counts as no file.
    if (!file || !*file)
        return KaIntrusivePtr<KaImage>();
    return KaResourceManager::instance()->getResource<KaImage>(KaPath(file));
}

} // namespace

KaCheckBox::KaCheckBox()
    : activeSprite(KaScreen::instance()),
      unactiveSprite(KaScreen::instance()),
      disabledActiveSprite(KaScreen::instance()),
      disabledUnactiveSprite(KaScreen::instance())
{
    // Enabled from the start, so the box takes clicks before any setVisible.
    button.setEnable(true);
    button.onPressed.add(this, &KaCheckBox::preview);
    button.onReleased.add(this, &KaCheckBox::restore);
    button.onClick.add(this, &KaCheckBox::toggle);
}

KaCheckBox::~KaCheckBox()
{
    // The button outlives the sprites; releasing it as it goes must not reach them.
    button.onPressed.remove(this, &KaCheckBox::preview);
    button.onReleased.remove(this, &KaCheckBox::restore);
    button.onClick.remove(this, &KaCheckBox::toggle);
}

void KaCheckBox::takePicture(KaSprite& sprite, const KaImage* picture, bool keepWhenNull)
{
    if (!picture) {
        // Only the active picture may be missing without unloading the sprite's earlier texture.
        if (!keepWhenNull)
            sprite.unload();
        return;
    }
    sprite.setTexture(*picture);
    const KaVector3f32 pictureSize = sprite.size();
    // The button is the picture less the margins: a 40 x 30 picture with left and right margins of
    // 4 and bottom and top margins of 2 gives 32 x 26.
    button.setSize(KaVector3f32(pictureSize.x - m_leftMargin - m_rightMargin,
                                pictureSize.y - m_bottomMargin - m_topMargin, button.size().z));
}

void KaCheckBox::load(const KaImage* active, const KaImage* unactive, const KaImage* disabledActive,
                      const KaImage* disabledUnactive)
{
    // Each present picture resizes the button, so the active picture, read last, decides the size
    // whenever it is present.
    takePicture(disabledUnactiveSprite, disabledUnactive, false);
    takePicture(disabledActiveSprite, disabledActive, false);
    takePicture(unactiveSprite, unactive, false);
    takePicture(activeSprite, active, true);
    const KaVector3f32 inner = button.size();
    // Adding the margins back gives the box the size of that picture.
    Ka3DObject::setSize(
        KaVector3f32(inner.x + m_leftMargin + m_rightMargin, inner.y + m_bottomMargin + m_topMargin, inner.z));
    onChanged.call(ticked);
    updateSprites();
}

void KaCheckBox::loadXML(const TiXmlElement& element)
{
    // Margins are read before the pictures because takePicture subtracts them.
    readMargin(element, "leftMargin", m_leftMargin);
    readMargin(element, "rightMargin", m_rightMargin);
    readMargin(element, "bottomMargin", m_bottomMargin);
    readMargin(element, "topMargin", m_topMargin);

    // These references stay held until load has used the pictures.
    const KaIntrusivePtr<KaImage> active = pictureOf(element, "active_file");
    const KaIntrusivePtr<KaImage> unactive = pictureOf(element, "unactive_file");
    const KaIntrusivePtr<KaImage> disabledActive = pictureOf(element, "disable_active_file");
    const KaIntrusivePtr<KaImage> disabledUnactive = pictureOf(element, "disable_unactive_file");
    if (const char* visible = element.Attribute("visible"))
        setVisible(textFlag(visible));
    // Any other mode name leaves the mode as it was.
    if (const char* modeName = element.Attribute("mode")) {
        if (std::strcmp(modeName, "normal") == 0)
            mode = Normal;
        else if (std::strcmp(modeName, "radio") == 0)
            mode = Radio;
    }
    load(active.get(), unactive.get(), disabledActive.get(), disabledUnactive.get());
}

void KaCheckBox::setMargins(float x, float y)
{
    // One value per axis: x serves both sides and y serves bottom and top. The button is shifted
    // by the left and bottom margins, since y grows upward.
    m_leftMargin = m_rightMargin = x;
    m_bottomMargin = m_topMargin = y;
    const KaVector3f32 at = position();
    const KaVector3f32 own = size();
    button.setPosition(KaVector3f32(at.x + m_leftMargin, at.y + m_bottomMargin, at.z));
    button.setSize(KaVector3f32(own.x - m_leftMargin - m_rightMargin, own.y - m_bottomMargin - m_topMargin, 0.0f));
}

void KaCheckBox::setTicked(bool value)
{
    // onChanged fires even when the value does not change.
    ticked = value;
    onChanged.call(ticked);
    updateSprites();
}

void KaCheckBox::setVisible(bool visible)
{
    // Visibility is the button's enabled flag: a hidden box takes no clicks and drops a held
    // press, and updateSprites hides every sprite.
    button.setEnable(visible);
    updateSprites();
}

void KaCheckBox::updateSprites()
{
    const bool shown = button.isEnabled();
    const bool enabledLook = button.isActive();
    // A shown box has exactly one visible sprite: the active flag picks the enabled or disabled
    // pair, and ticked picks within it.
    activeSprite.visible = enabledLook && ticked && shown;
    unactiveSprite.visible = enabledLook && !ticked && shown;
    disabledActiveSprite.visible = !enabledLook && ticked && shown;
    disabledUnactiveSprite.visible = !enabledLook && !ticked && shown;
}

void KaCheckBox::showEnabledLook(bool showTicked)
{
    // Always an enabled look, used while the button is held.
    activeSprite.visible = showTicked;
    unactiveSprite.visible = !showTicked;
    disabledActiveSprite.visible = false;
    disabledUnactiveSprite.visible = false;
}

bool KaCheckBox::preview()
{
    // A ticked radio box keeps its look while held, since clicking cannot untick it.
    if (mode == Radio && ticked)
        return false;
    showEnabledLook(!ticked);
    return false;
}

bool KaCheckBox::restore()
{
    showEnabledLook(ticked);
    return false;
}

bool KaCheckBox::toggle()
{
    // A radio box only ticks: clicking a ticked one changes nothing and fires no onChanged.
    if (mode == Radio && ticked)
        return false;
    ticked = !ticked;
    onChanged.call(ticked);
    updateSprites();
    return false;
}

template <class Set>
void KaCheckBox::eachSprite(Set set)
{
    set(activeSprite);
    set(unactiveSprite);
    set(disabledActiveSprite);
    set(disabledUnactiveSprite);
}

void KaCheckBox::setPosition(const KaVector3f32& at)
{
    Ka3DObject::setPosition(at);
    button.setPosition(KaVector3f32(at.x + m_leftMargin, at.y + m_bottomMargin, at.z));
    // The sprites sit at the box corner; only the button is offset by the margins.
    eachSprite([&](KaSprite& sprite) { sprite.setPosition(at); });
}

void KaCheckBox::setScale(const KaVector3f32& value)
{
    Ka3DObject::setScale(value);
    button.setScale(value);
    eachSprite([&](KaSprite& sprite) { sprite.setScale(value); });
}

void KaCheckBox::setScaleCenter(const KaVector3f32& center)
{
    Ka3DObject::setScaleCenter(center);
    button.setScaleCenter(center);
    eachSprite([&](KaSprite& sprite) { sprite.setScaleCenter(center); });
}

void KaCheckBox::setRotation(float degrees)
{
    Ka3DObject::setRotation(degrees);
    button.setRotation(degrees);
    eachSprite([&](KaSprite& sprite) { sprite.setRotation(degrees); });
}

void KaCheckBox::setOpacity(float value)
{
    Ka3DObject::setOpacity(value);
    button.setOpacity(value);
    eachSprite([&](KaSprite& sprite) { sprite.setOpacity(value); });
}
