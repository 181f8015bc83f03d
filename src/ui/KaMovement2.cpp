/*
 * Absolute movement: each channel's value is its start value plus the curve value's share of the
 * way to its end value. Start values are read from XML beside the base's end values.
 */
#include "ui/KaMovement2.h"

KaMovement2::KaMovement2()
{
    for (double& start : m_start)
        start = 0.0;
}

void KaMovement2::playOnTarget(KaI3DObject* target)
{
    m_target = target;
    KaAnimation::play();
}

float KaMovement2::step(Channel channel, float v)
{
    // Example: start 10, end 50 and v 0.25 give 20.
    return float(m_start[channel] + v * (endValue(channel) - m_start[channel]));
}

void KaMovement2::loadChannelXML(Channel channel, const TiXmlElement* element)
{
    readXMLNumber(element, "StartValue", m_start[channel]);
}
