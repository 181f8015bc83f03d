#pragma once

#include "ui/KaSpriteButtonBase.h"
#include "ui/KaTextSprite.h"

// A sprite button whose label is tag-markup text printed into a picture of the widget's size,
// drawn just in front of the pictures.
class KaSpriteButton : public KaSpriteButtonBase
{
public:
    KaSpriteButton() = default;
    ~KaSpriteButton() override = default;

    // Size 0, no pictures, no label picture.
    void unload();

    KaTextSprite label;

protected:
    Ka3DObject& labelObject() override { return label; }
    bool labelFollowsLooks() const override { return true; }
    void setLabelText(const KaString& text) override;
    void showLabel(bool visible) override;
    void fitLabel(const KaVector3f32& size) override;
    void placeLabel() override;
};
