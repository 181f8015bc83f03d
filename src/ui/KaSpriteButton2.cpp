/*
 * Label hooks for a texture-font label, which is sized to the widget and placed again whenever the
 * size or the text changes.
 */
#include "ui/KaSpriteButton2.h"

#include "foundation/KaUtils.h"

void KaSpriteButton2::placeLabel()
{
    const KaVector3f32 at = position();
    const float height = size().y;
    const float textHeight = label.textSize().y;
    // Example: height 40 and text height 20 give at.y + 30.
    label.setPosition(KaVector3f32(at.x, at.y + height - (height - textHeight) * 0.5f, at.z + 0.0001f));
}

void KaSpriteButton2::setSize(const KaVector3f32& size)
{
    // An unchanged size does nothing; otherwise the button, then the label size, then the label
    // place follow, each using the previous step's result.
    if (size == this->size())
        return;
    Ka3DObject::setSize(size);
    placeButton();
    fitLabel(labelSize());
    placeLabel();
}

void KaSpriteButton2::setLabelText(const KaString& text)
{
    label.setText(text);
    // The label is placed again because the text's height may change with the text.
    placeLabel();
}

void KaSpriteButton2::showLabel(bool visible)
{
    label.setVisible(visible);
}

void KaSpriteButton2::fitLabel(const KaVector3f32& size)
{
    label.setTextSize(truncateToInt32(size.x), truncateToInt32(size.y));
}
