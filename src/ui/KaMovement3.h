#pragma once

#include "ui/KaMovement.h"

// Relative movement: each update adds to the target's current value the change of
// curve value x end value since the previous update, so several relative movements (and
// anything else) can move one object at the same time and their effects add up.
class KaMovement3 : public KaMovement {
public:
    KaMovement3();

    // Plays again keeping what the previous run added: the first update takes that back, so
    // the object ends where the previous run left it.
    void play() override;
    // Plays from the target's current values, adding the whole movement once more.
    void playOnTarget(KaI3DObject* target) override;

    // The part of the channel's change already added to the target.
    float applied(Channel channel) const { return m_applied[channel]; }

protected:
    float step(Channel channel, float v) override;
    bool isRelative() const override { return true; }
    void forgetContribution() override;

private:
    float m_applied[kChannelCount];
};
