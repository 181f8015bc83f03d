#include "AnimationTestSupport.h"

namespace test {

namespace {

struct Idle : KaAnimation {
    void update(double) override {}
};

} // namespace

// Listener of one signal that writes its text into a journal.
struct JournalEntry {
    Journal* journal;
    std::string text;
    bool record()
    {
        journal->add(text);
        return false;
    }
};

Journal::Journal() = default;
Journal::~Journal() = default;

void Journal::watch(KaAnimation& animation, const std::string& name)
{
    m_entries.emplace_back(new JournalEntry{this, name + " stop"});
    animation.onStop.add(m_entries.back().get(), &JournalEntry::record);
    m_entries.emplace_back(new JournalEntry{this, name + " finished"});
    animation.onFinished.add(m_entries.back().get(), &JournalEntry::record);
}

void AnimationTest::SetUp()
{
    {
        Idle idle; // the shared clock exists from the first animation on
    }
    KaAnimation::updateAll(); // and runs from the first pass on
    const uint64_t now = uint64_t(std::llround(KaAnimation::clockMilliseconds() * 1000.0));
    m_clock.advanceMicroseconds((1000 - now % 1000) % 1000);
}

} // namespace test
