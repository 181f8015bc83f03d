#pragma once

#include "ui/KaMovement.h"

// Absolute movement: each channel with samples goes from its start value (default 0) to its
// end value (default 1) along its curve. Only load() clears the finished state, so a movement
// played again after its end without load() ends at its first update.
class KaMovement2 : public KaMovement {
public:
    KaMovement2();

    void playOnTarget(KaI3DObject* target) override;

    double startValue(Channel channel) const { return m_start[channel]; }
    void setStartValue(Channel channel, double value) { m_start[channel] = value; }

protected:
    float step(Channel channel, float v) override;
    bool isRelative() const override { return false; }
    // Reads "StartValue".
    void loadChannelXML(Channel channel, const TiXmlElement* element) override;

private:
    double m_start[kChannelCount];
};
