#pragma once

#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject.h"
#include "ui/KaButton.h"
#include "ui/KaSprite.h"

class TiXmlElement;

// What the two sprite buttons share: a flat button whose rectangle is the picture's shrunk by
// four margins, with up, down and disabled pictures and a text label. Pressing shows the down
// picture and releasing the up picture again, when there is a down picture; disabling shows
// the disabled picture, when there is one. The label kinds differ, so the label is reached
// through a few hooks.
class KaSpriteButtonBase : public Ka3DObject
{
public:
    ~KaSpriteButtonBase() override;

    // Loads the disabled, down and up pictures in that order; an empty path unloads that
    // picture. Each picture that loads sizes the button (less the margins), the up picture
    // last, and loading the up picture enables the button. The widget and its label then take
    // the button's size plus the margins.
    void load(const KaString& up, const KaString& down, const KaString& disabled);
    // Left and right margins := x, bottom and top := y; places and sizes the button again.
    void setMargins(float x, float y);
    // A disabled button no longer reacts, and shows its disabled picture when it has one.
    void setEnable(bool enabled);
    // Shows or hides the up picture and the label and takes the button in or out of the
    // input; hiding also hides the down and disabled pictures, a pressed button included
    // (it is released first, and its release shows nothing).
    void setVisible(bool visible);
    void setText(const KaString& text);
    // Reads the margins, the scale centre, the pictures (resolved against folder), "enable",
    // "text" and "visible" of a sprite button element.
    void loadXML(const TiXmlElement& element, const KaString& folder);
    // Fired at a click of the button.
    KaSignal0Param& onClick() { return button.onClick; }

    void setScreen(KaScreen* screen) override;
    void setParent(KaI3DObject* parent) override;
    void setScale(const KaVector3f32& scale) override;
    void setScaleCenter(const KaVector3f32& center) override;
    void setRotation(float degrees) override;
    void setOpacity(float opacity) override;
    // The pictures go to the position, the button to the position plus the left and bottom
    // margins, and the label in front of the pictures.
    void setPosition(const KaVector3f32& position) override;

    KaButton button;
    KaSprite upSprite;
    KaSprite downSprite;
    KaSprite disabledSprite;
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float bottomMargin = 0.0f;
    float topMargin = 0.0f;

protected:
    KaSpriteButtonBase();

    virtual Ka3DObject& labelObject() = 0;
    // Whether screen, scale, scale centre, rotation and opacity go to the label too.
    virtual bool labelFollowsLooks() const = 0;
    virtual void setLabelText(const KaString& text) = 0;
    virtual void showLabel(bool visible) = 0;
    // Gives the label the widget's size.
    virtual void fitLabel(const KaVector3f32& size) = 0;
    // Puts the label in front of the pictures at the widget's position.
    virtual void placeLabel() = 0;
    // Run at the end of load.
    virtual void placeLabelAfterLoad() {}

    // Places and sizes the button inside the widget's rectangle less the margins.
    void placeButton();
    KaVector3f32 labelSize();

private:
    // Calls the setter on the button, the three pictures and, when toLabel, the label.
    template <class Arg, class Value>
    void passOn(void (KaI3DObject::*set)(Arg), const Value& value, bool toLabel)
    {
        KaI3DObject* parts[] = {&button, &upSprite, &downSprite, &disabledSprite};
        for (KaI3DObject* part : parts)
            (part->*set)(value);
        if (toLabel)
            (labelObject().*set)(value);
    }
    void loadPicture(KaSprite& sprite, const KaString& path, bool up);
    bool onButtonPressed();
    bool onButtonReleased();
};
