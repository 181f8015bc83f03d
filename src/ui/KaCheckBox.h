#pragma once

#include "foundation/KaSignal.h"
#include "media/Ka3DObject.h"
#include "ui/KaButton.h"
#include "ui/KaSprite.h"

#include <cstdint>

class KaImage;
class TiXmlElement;

// A flat check box: a button for the input under four pictures, ticked and unticked, each in
// an enabled and a disabled look. A click toggles it, or in radio mode only ticks it; while
// the button is held the box previews the state a click would give. Every change of state,
// and every setTicked, is announced through onChanged. The look follows the button's active
// flag, and nothing is shown while the button takes no input.
class KaCheckBox : public Ka3DObject {
public:
    enum Mode { Normal = 0, Radio = 1 };

    KaCheckBox();
    ~KaCheckBox() override;

    // Gives each given picture to its sprite (the disabled unticked one first, the ticked one
    // last), each sizing the button to its picture less the margins; a null picture unloads
    // its sprite, except the ticked one, whose sprite keeps what it had. The box takes the
    // button's size plus the margins, then announces its state and shows the matching look.
    void load(const KaImage* active, const KaImage* unactive, const KaImage* disabledActive,
              const KaImage* disabledUnactive);
    // Reads the margins ("leftMargin"... children with a "value"), the four picture files
    // (asked from the resource manager), "visible" and "mode", then loads the pictures.
    void loadXML(const TiXmlElement& element);
    // x to the left and right margins, y to the bottom and top ones; the button is placed
    // and sized again inside the box.
    void setMargins(float x, float y);
    // Stores the state and announces it, also when it does not change.
    void setTicked(bool ticked);
    bool isTicked() const { return ticked; }
    // Registers or withdraws the button's input; a box without input shows nothing.
    void setVisible(bool visible);
    // Shows exactly the sprite of the state and of the button's active flag.
    void updateSprites();

    // The box stays where it is given; the button goes inside the margins.
    void setPosition(const KaVector3f32& position) override;
    void setScale(const KaVector3f32& scale) override;
    void setScaleCenter(const KaVector3f32& center) override;
    void setRotation(float degrees) override;
    void setOpacity(float opacity) override;

    float leftMargin() const { return m_leftMargin; }
    float rightMargin() const { return m_rightMargin; }
    float bottomMargin() const { return m_bottomMargin; }
    float topMargin() const { return m_topMargin; }

    int32_t mode = Normal;
    KaButton button;
    KaSprite activeSprite;
    KaSprite unactiveSprite;
    KaSprite disabledActiveSprite;
    KaSprite disabledUnactiveSprite;
    // Called with the state after setTicked, after a toggling click and after load.
    KaSignal1Param<bool> onChanged;

private:
    bool preview();
    bool restore();
    bool toggle();
    // Shows the ticked or the unticked look, disabled looks hidden.
    void showEnabledLook(bool showTicked);
    // The picture becomes the sprite's texture and sizes the button; null unloads the sprite.
    void takePicture(KaSprite& sprite, const KaImage* picture, bool keepWhenNull);
    template <class Set>
    void eachSprite(Set set);

    bool ticked = false;
    float m_leftMargin = 0.0f;
    float m_rightMargin = 0.0f;
    float m_bottomMargin = 0.0f;
    float m_topMargin = 0.0f;
};
