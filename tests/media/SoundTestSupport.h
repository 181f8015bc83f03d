#pragma once
// Helpers of the tests that really play sound through OpenAL Soft.
#include "media/KaSoundManager.h"
#include "foundation/KaSingleton.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

inline KaSoundManager* manager()
{
    return KaSingleton<KaSoundManager>::instance();
}

// What body wrote to the log (standard output). The checks on it run after the
// capture has ended, so the test framework's own messages stay visible.
template <class Body>
std::string logOf(Body&& body)
{
    test::LogCapture log;
    body();
    return log.text();
}

// Runs the sound manager's frame update every 10 ms until done() holds or the
// time limit passes; true when done() held. Sound plays in real time.
inline bool updateUntil(const std::function<bool()>& done, int limitMs = 4000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        manager()->update();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs frame updates for the given time; false as soon as stillTrue() fails.
inline bool updateWhile(const std::function<bool()>& stillTrue, int durationMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
    while (std::chrono::steady_clock::now() < end) {
        manager()->update();
        if (!stillTrue())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Runs body in a freshly started copy of this test program, where OpenAL has
// not read its configuration yet (it does so once per process), with the given
// environment; the test passes when body returns true.
#define KA_EXPECT_IN_FRESH_PROCESS(body)                                                       \
    do {                                                                                       \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                        \
        EXPECT_EXIT(std::exit((body)() ? 0 : 1), ::testing::ExitedWithCode(0), "");            \
    } while (0)

// Points OpenAL Soft at its wave writer: everything played goes, as 16-bit mono
// at 44100 Hz, into the WAV file at outputPath (written whole when the device closes).
void useWaveWriter(const std::string& folder, const std::string& outputPath);

// Closes the sound device, which completes the wave writer's file, and tells
// whether that file holds the expected samples in a row (each within 3 steps),
// from its first sample louder than threshold on. Explains a mismatch on stderr.
bool waveOutputHolds(const std::string& outputPath, const std::vector<int16_t>& expected, int threshold);

} // namespace soundtest
