/*
 * Runs the shared part of a timed movement. load() and loadXML() fill the per-channel curves, the
 * end values and the duration. update() evaluates every non-empty curve at the elapsed time and
 * writes the result onto the target. The subclass decides, through step() and isRelative(),
 * whether a curve value becomes an absolute value or a change to add, and combine() applies that
 * choice. After the update that reaches the duration, the next update calls finish() instead of
 * moving the target.
 */
#include "ui/KaMovement.h"

#include "foundation/KaCurve.h"
#include "media/KaI3DObject.h"

#include <tinyxml.h>

#include <cstdlib>

KaMovement::KaMovement()
{
    // Every channel's end value defaults to 1, so with KaMovement2's start of 0 the step equals
    // the curve value.
    for (double& end : m_end)
        end = 1.0;
}

KaMovement::~KaMovement() = default;

void KaMovement::load(KaI3DObject* target, double duration, KaStream& stream)
{
    stop();
    // Curves are read in channel order, which must match the stream's layout.
    for (KaArray<double>& curve : m_curves)
        readCurve(stream, curve);
    m_duration = duration;
    m_target = target;
    m_elapsed = 0.0;
    m_finished = false;
    // This comes last, so a relative movement starts the new run with nothing applied.
    forgetContribution();
}

void KaMovement::readXMLNumber(const TiXmlElement* parent, const char* name, double& value)
{
    const TiXmlElement* element = parent->FirstChildElement(name);
    // A missing element, or one without text, leaves value untouched; text that is not a number
    // gives atof's 0.
    const char* text = element ? element->GetText() : nullptr;
    if (text)
        value = std::atof(text);
}

// This class reads no channel values of its own; KaMovement2 reads its start values through the
// override.
void KaMovement::loadChannelXML(Channel, const TiXmlElement*)
{
}

void KaMovement::loadXML(const TiXmlElement* element)
{
    if (!element)
        return;
    struct ChannelName {
        const char* name;
        Channel channel;
    };
    static const ChannelName kChannels[] = {
        {"PositionX", PositionX}, {"PositionY", PositionY}, {"PositionZ", PositionZ},
        {"RotationZ", RotationZ}, {"Opacity", Opacity},     {"ScaleXY", ScaleXY},
    };
    readXMLNumber(element, "Duration", m_duration);
    for (const ChannelName& entry : kChannels) {
        const TiXmlElement* channel = element->FirstChildElement(entry.name);
        if (!channel)
            continue;
        // The subclass reads its own channel values before the end value and the curve are read.
        loadChannelXML(entry.channel, channel);
        readXMLNumber(channel, "EndValue", m_end[entry.channel]);
        parseCurve(m_curves[entry.channel], channel->FirstChildElement("Interpolation"));
    }
}

void KaMovement::update(double time)
{
    // This is the update after the one that reached the duration: it hands over to finish() and
    // leaves the target alone.
    if (m_finished) {
        finish();
        return;
    }
    m_elapsed = time - startTime();
    // The negated test also turns a NaN difference into 0; for example, start 500 and time 300
    // give 0.
    if (!(m_elapsed >= 0.0))
        m_elapsed = 0.0;
    // Example: with duration 1000 and 1200 elapsed, finished is set and elapsed is clamped to
    // 1000, so this update applies the curves' ends.
    if (m_duration <= m_elapsed) {
        m_finished = true;
        m_elapsed = m_duration;
    }
    if (!m_target)
        return;

    float value[kChannelCount];
    bool has[kChannelCount];
    for (int c = 0; c < kChannelCount; ++c) {
        // A channel with no samples is skipped entirely, not driven to 0.
        has[c] = !m_curves[c].isEmpty();
        value[c] = has[c] ? float(evaluateCurve(m_elapsed, m_duration, m_curves[c])) : 0.0f;
    }

    // The position is read and written back even when no position channel has samples.
    KaVector3f32 position = m_target->position();
    float* component[3] = {&position.x, &position.y, &position.z};
    for (int c = PositionX; c <= PositionZ; ++c) {
        if (has[c])
            *component[c] = combine(*component[c], step(Channel(c), value[c]));
    }
    m_target->setPosition(position);

    if (has[RotationZ])
        m_target->setRotation(combine(m_target->rotation(), step(RotationZ, value[RotationZ])));
    if (has[ScaleXY]) {
        const KaVector3f32 scale = m_target->scale();
        const float change = step(ScaleXY, value[ScaleXY]);
        // One scale step drives x and y alike; z is kept.
        m_target->setScale(KaVector3f32(combine(scale.x, change), combine(scale.y, change), scale.z));
    }
    if (has[Opacity])
        m_target->setOpacity(combine(m_target->opacity(), step(Opacity, value[Opacity])));
}
