/*
 * Relative movement: for each channel it remembers the part of curve value x end value already
 * added, so each step yields only the new difference.
 */
#include "ui/KaMovement3.h"

KaMovement3::KaMovement3()
{
    forgetContribution();
}

void KaMovement3::play()
{
    m_finished = false;
    KaAnimation::play();
}

void KaMovement3::playOnTarget(KaI3DObject* target)
{
    m_target = target;
    forgetContribution();
    m_finished = false;
    KaAnimation::play();
}

float KaMovement3::step(Channel channel, float v)
{
    // Example: end 10 with v 0.3, then 0.5, gives changes of 3, then 2.
    const float contribution = v * float(endValue(channel));
    const float change = contribution - m_applied[channel];
    m_applied[channel] = contribution;
    return change;
}

void KaMovement3::forgetContribution()
{
    for (float& applied : m_applied)
        applied = 0.0f;
}
