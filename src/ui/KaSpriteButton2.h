#pragma once

#include "ui/KaSpriteButtonBase.h"
#include "ui/KaText2.h"

// A sprite button whose label is texture-font text in the XML text markup, wrapped in the
// widget's size and centred vertically just in front of the pictures.
class KaSpriteButton2 : public KaSpriteButtonBase
{
public:
    KaSpriteButton2() = default;
    ~KaSpriteButton2() override = default;

    // Centres the label's text vertically on the widget, just in front of the pictures.
    void placeLabel() override;
    // Resizes the widget, the button inside its margins and the label's text size.
    void setSize(const KaVector3f32& size) override;

    KaText2 label;

protected:
    Ka3DObject& labelObject() override { return label; }
    bool labelFollowsLooks() const override { return false; }
    void setLabelText(const KaString& text) override;
    void showLabel(bool visible) override;
    void fitLabel(const KaVector3f32& size) override;
    void placeLabelAfterLoad() override { placeLabel(); }
};
