#pragma once
#include "ui/KaAnimation.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

struct JournalEntry;

// Records, in order, the signals of the animations it watches and any other event a test
// adds. It must outlive the animations it watches (declare it first).
class Journal {
public:
    Journal();
    ~Journal();

    // Connects onStop and onFinished of animation, recorded as "<name> stop" and
    // "<name> finished".
    void watch(KaAnimation& animation, const std::string& name);
    void add(const std::string& event) { events.push_back(event); }

    std::vector<std::string> events;

private:
    std::vector<std::unique_ptr<JournalEntry>> m_entries;
};

// Runs animations frame by frame on a fake clock whose animation time sits on a whole
// millisecond, so that the times the animations see are exact.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Moves the clock on by milliseconds and runs one animation frame.
    void frame(uint64_t milliseconds = 0)
    {
        m_clock.advanceMilliseconds(milliseconds);
        KaAnimation::updateAll();
    }

    FakeClock m_clock;
};

} // namespace test
