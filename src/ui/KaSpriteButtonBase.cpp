/*
 * Builds a button widget from an up, a down and a disabled picture, around an inner input button
 * set inside four margins. The inner button's pressed and released signals swap the up and down
 * pictures. setEnable and setVisible choose which picture shows. load and loadXML size the inner
 * button from the up picture minus the margins, and the widget from the button plus the margins.
 * They then let the subclass fit and place its label through the virtual hooks, and the look
 * setters pass each change on to the pieces.
 */
#include "ui/KaSpriteButtonBase.h"

#include "foundation/KaFile.h"
#include "foundation/KaUtils.h"

#include <tinyxml.h>

#include <cstdlib>
#include <strings.h>

KaSpriteButtonBase::KaSpriteButtonBase()
{
    // The button is enabled from the start; setVisible(false) is what turns it off.
    button.setEnable(true);
    button.onPressed.add(this, &KaSpriteButtonBase::onButtonPressed);
    button.onReleased.add(this, &KaSpriteButtonBase::onButtonReleased);
}

KaSpriteButtonBase::~KaSpriteButtonBase()
{
    button.onPressed.remove(this, &KaSpriteButtonBase::onButtonPressed);
    button.onReleased.remove(this, &KaSpriteButtonBase::onButtonReleased);
}

bool KaSpriteButtonBase::onButtonPressed()
{
    // Without a down picture, the up picture stays on while the button is pressed.
    if (downSprite.currentTexture()) {
        upSprite.visible = false;
        downSprite.visible = true;
    }
    return false;
}

bool KaSpriteButtonBase::onButtonReleased()
{
    if (downSprite.currentTexture()) {
        upSprite.visible = true;
        downSprite.visible = false;
    }
    return false;
}

void KaSpriteButtonBase::loadPicture(KaSprite& sprite, const KaString& path, bool up)
{
    // An empty path clears the picture but leaves the button's size.
    if (path.size() == 0) {
        sprite.unload();
        return;
    }
    sprite.Load(path);
    // A picture that did not load leaves the button the size of the previous one.
    if (sprite.currentTexture()) {
        const KaVector3f32 picture = sprite.size();
        // Example: a 120 x 40 picture with margins of 10 left, 10 right, 5 bottom and 5 top gives
        // a 100 x 30 button.
        button.setSize(KaVector3f32(picture.x - leftMargin - rightMargin, picture.y - bottomMargin - topMargin,
                                    picture.z));
    }
    // Only the up picture enables the button; down and disabled pictures start hidden.
    if (up)
        button.setEnable(true);
    else
        sprite.visible = false;
}

void KaSpriteButtonBase::load(const KaString& up, const KaString& down, const KaString& disabled)
{
    // Up is loaded last, so its size, when it loads, is the one the button keeps.
    loadPicture(disabledSprite, disabled, false);
    loadPicture(downSprite, down, false);
    loadPicture(upSprite, up, true);
    // The widget is the button plus the margins, which is the up picture's size when it loaded;
    // the qualified Ka3DObject::setSize call skips any override's re-layout.
    const KaVector3f32 whole = labelSize();
    fitLabel(whole);
    Ka3DObject::setSize(whole);
    placeLabelAfterLoad();
}

KaVector3f32 KaSpriteButtonBase::labelSize()
{
    const KaVector3f32 inner = button.size();
    // Example: a 100 x 30 button with the margins above gives 120 x 40.
    return KaVector3f32(inner.x + leftMargin + rightMargin, inner.y + bottomMargin + topMargin, inner.z);
}

void KaSpriteButtonBase::placeButton()
{
    const KaVector3f32 at = position();
    const KaVector3f32 own = size();
    button.setPosition(KaVector3f32(at.x + leftMargin, at.y + bottomMargin, at.z));
    // The button's z size is 0, whatever the widget's is.
    button.setSize(KaVector3f32(own.x - leftMargin - rightMargin, own.y - bottomMargin - topMargin, 0.0f));
}

void KaSpriteButtonBase::setMargins(float x, float y)
{
    leftMargin = rightMargin = x;
    bottomMargin = topMargin = y;
    // The widget keeps its size; the button shrinks or grows inside it.
    placeButton();
    fitLabel(labelSize());
}

void KaSpriteButtonBase::setEnable(bool enabled)
{
    button.setActive(enabled);
    // While the inner button is disabled, as setVisible(false) leaves it, the pictures are not
    // touched.
    if (!button.isEnabled())
        return;
    if (enabled) {
        disabledSprite.visible = false;
        // Re-enabling shows the down picture only when the button is still pressed and has one.
        const bool down = button.isPressed() && downSprite.currentTexture();
        downSprite.visible = down;
        upSprite.visible = !down;
    } else if (disabledSprite.currentTexture()) {
        upSprite.visible = false;
        downSprite.visible = false;
        disabledSprite.visible = true;
    }
}

void KaSpriteButtonBase::setVisible(bool visible)
{
    // The button first: hiding a pressed button releases it, which shows the up picture.
    button.setEnable(visible);
    upSprite.visible = visible;
    showLabel(visible);
    // Showing the widget again brings back only the up picture.
    if (!visible) {
        downSprite.visible = false;
        disabledSprite.visible = false;
    }
}

void KaSpriteButtonBase::setText(const KaString& text)
{
    setLabelText(text);
}

void KaSpriteButtonBase::loadXML(const TiXmlElement& element, const KaString& folder)
{
    const struct {
        const char* name;
        float* margin;
    } margins[] = {
        {"leftMargin", &leftMargin},
        {"rightMargin", &rightMargin},
        {"bottomMargin", &bottomMargin},
        {"topMargin", &topMargin},
    };
    // A margin child without a readable value attribute keeps the margin as it is.
    for (const auto& entry : margins) {
        if (const TiXmlElement* child = element.FirstChildElement(entry.name))
            child->QueryFloatAttribute("value", entry.margin);
    }
    KaSprite::readScaleCenter(element, *this);

    KaString paths[3]; // up, down, disabled
    KaString text;
    // Names are compared case-insensitively; "enable" acts as soon as it is met, before the
    // pictures below are loaded.
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        if (strcasecmp(a->Name(), "up_file") == 0)
            paths[0] = a->Value();
        else if (strcasecmp(a->Name(), "down_file") == 0)
            paths[1] = a->Value();
        else if (strcasecmp(a->Name(), "disable_file") == 0)
            paths[2] = a->Value();
        else if (strcasecmp(a->Name(), "enable") == 0)
            setEnable(textFlag(a->Value()));
        else if (strcasecmp(a->Name(), "text") == 0)
            text = a->Value();
    }
    // Empty paths stay empty, which loadPicture treats as clearing the picture.
    for (KaString& path : paths) {
        if (path.size() != 0)
            path = KaFile::RealPath(path, folder);
    }
    load(paths[0], paths[1], paths[2]);
    // An empty or absent text leaves the label's text as it was.
    if (text.size() != 0)
        setText(text);
    // Visibility is applied last, so it overrides the up picture shown by load.
    if (const char* visible = element.Attribute("visible"))
        setVisible(textFlag(visible));
}

void KaSpriteButtonBase::setScreen(KaScreen* screen)
{
    Ka3DObject::setScreen(screen);
    // Each look change is passed on with labelFollowsLooks() as the flag, while the parent is
    // always passed on with true.
    passOn(&KaI3DObject::setScreen, screen, labelFollowsLooks());
}

void KaSpriteButtonBase::setParent(KaI3DObject* parent)
{
    Ka3DObject::setParent(parent);
    passOn(&KaI3DObject::setParent, parent, true);
}

void KaSpriteButtonBase::setScale(const KaVector3f32& scale)
{
    Ka3DObject::setScale(scale);
    passOn(&KaI3DObject::setScale, scale, labelFollowsLooks());
}

void KaSpriteButtonBase::setScaleCenter(const KaVector3f32& center)
{
    Ka3DObject::setScaleCenter(center);
    passOn(&KaI3DObject::setScaleCenter, center, labelFollowsLooks());
}

void KaSpriteButtonBase::setRotation(float degrees)
{
    Ka3DObject::setRotation(degrees);
    passOn(&KaI3DObject::setRotation, degrees, labelFollowsLooks());
}

void KaSpriteButtonBase::setOpacity(float opacity)
{
    Ka3DObject::setOpacity(opacity);
    passOn(&KaI3DObject::setOpacity, opacity, labelFollowsLooks());
}

void KaSpriteButtonBase::setPosition(const KaVector3f32& position)
{
    Ka3DObject::setPosition(position);
    upSprite.setPosition(position);
    downSprite.setPosition(position);
    disabledSprite.setPosition(position);
    // The button sits inside the margins, as in placeButton; the label is placed last by the
    // subclass.
    button.setPosition(KaVector3f32(position.x + leftMargin, position.y + bottomMargin, position.z));
    placeLabel();
}
