#pragma once

#include "ui/KaAnimation.h"

// Waits for a length of time that the frames really showed. Each frame counts the time since
// the frame before, but never more than kLongestFrameMilliseconds, so a frame that came late
// (a stall under load, while the screen stood still) takes little of the wait. onFinished
// fires at the update that completes it. While held (what it waits on is hidden from view), frames
// count nothing. An animation under the shared clock; main thread only.
class KaDrawnWait : public KaAnimation {
public:
    // The most one frame counts, in milliseconds.
    static constexpr double kLongestFrameMilliseconds = 100.0;

    // Starts the wait for milliseconds of drawn time, from now; a running wait starts again.
    void start(double milliseconds);
    // Holds the wait, or lets it count again: frames drawn while held count nothing. The hold
    // outlasts a start.
    void setHeld(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }
    // The drawn time counted since the start, in milliseconds.
    double drawnMilliseconds() const { return m_drawn; }
    void update(double time) override;

private:
    double m_wait = 0.0;
    double m_drawn = 0.0;
    double m_lastTime = 0.0;
    bool m_held = false;
};
