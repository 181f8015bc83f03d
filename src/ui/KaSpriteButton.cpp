/*
 * Implements the sprite button's label hooks for a text-sprite label, and clears the label
 * together with the pictures.
 */
#include "ui/KaSpriteButton.h"

void KaSpriteButton::unload()
{
    Ka3DObject::setSize(KaVector3f32(0.0f, 0.0f, 0.0f));
    upSprite.unload();
    // This is read after upSprite.unload(), so the button takes the cleared picture's size.
    button.setSize(upSprite.size());
    downSprite.unload();
    disabledSprite.unload();
    label.unload();
}

void KaSpriteButton::setLabelText(const KaString& text)
{
    label.setText(text);
}

void KaSpriteButton::showLabel(bool visible)
{
    label.visible = visible;
}

void KaSpriteButton::fitLabel(const KaVector3f32& size)
{
    label.setSize(size);
}

void KaSpriteButton::placeLabel()
{
    const KaVector3f32 at = position();
    // A tiny z step puts the label just in front of the pictures in the depth-sorted draw list.
    label.setPosition(KaVector3f32(at.x, at.y, at.z + 0.0001f));
}
