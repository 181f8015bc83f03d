#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaObject.h"
#include "ui/KaAnimation.h"

class KaI3DObject;
class KaStream;
class TiXmlElement;

// A timed movement of a flat screen object on six channels at once: position x, y and z,
// rotation about z (degrees), scale (x and y together) and opacity. Each channel with a curve
// follows it over the common duration (milliseconds); a channel without samples is left alone,
// except that the position is always written back. The update that reaches the duration
// applies the curves' last samples; the next one ends the movement (onStop, then onFinished).
// KaMovement2 sets absolute values, KaMovement3 adds relative ones.
class KaMovement : public KaAnimation, public KaObject {
public:
    // Channel order: field order, order in the binary form and update order.
    enum Channel { PositionX, PositionY, PositionZ, RotationZ, ScaleXY, Opacity };
    static const int kChannelCount = 6;

    ~KaMovement() override;

    // Plays the movement on target (which it does not own).
    virtual void playOnTarget(KaI3DObject* target) = 0;
    void update(double time) override;

    // Stops the movement, reads the six curves from the stream in channel order (each a 32-bit
    // count and that many doubles, raw little-endian whatever the stream's text mode) and
    // prepares a new run on target over duration milliseconds. Start and end values are kept.
    void load(KaI3DObject* target, double duration, KaStream& stream);

    // Reads "Duration" and the channel elements "PositionX", "PositionY", "PositionZ",
    // "RotationZ", "Opacity" and "ScaleXY" with their "EndValue" and "Interpolation" (whose
    // numbers are appended to the channel's curve). An absent or empty element leaves its field
    // as it is.
    void loadXML(const TiXmlElement* element);

    KaArray<double>& curve(Channel channel) { return m_curves[channel]; }
    double endValue(Channel channel) const { return m_end[channel]; }
    void setEndValue(Channel channel, double value) { m_end[channel] = value; }
    double duration() const { return m_duration; }
    void setDuration(double milliseconds) { m_duration = milliseconds; }
    // Milliseconds since the start at the last update, clamped to the duration.
    double elapsed() const { return m_elapsed; }
    KaI3DObject* target() const { return m_target; }
    // The last update reached the duration.
    bool isFinished() const { return m_finished; }

protected:
    KaMovement();

    // What the channel contributes at curve value v: the channel's new value when the movement
    // is absolute, the change to add to the target's value when it is relative.
    virtual float step(Channel channel, float v) = 0;
    virtual bool isRelative() const = 0;
    // Reads the channel's own values from its XML element, besides "EndValue".
    virtual void loadChannelXML(Channel channel, const TiXmlElement* element);
    // Forgets what a previous run contributed (relative movements).
    virtual void forgetContribution() {}

    bool hasTarget() const override { return m_target != nullptr; }

    // Sets the field to the number in the text of parent's child element name, when there is one.
    static void readXMLNumber(const TiXmlElement* parent, const char* name, double& value);

    KaI3DObject* m_target = nullptr;
    bool m_finished = false;

private:
    // The channel's new value from its current one and its step.
    float combine(float current, float change) const { return isRelative() ? current + change : change; }

    double m_end[kChannelCount];
    KaArray<double> m_curves[kChannelCount];
    double m_duration = 0.0;
    double m_elapsed = 0.0;
};
