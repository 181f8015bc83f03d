#pragma once

// The how-to pages, shown one after the other.
class HowTo {
public:
    HowTo();
    ~HowTo();
    HowTo(const HowTo&) = delete;
    HowTo& operator=(const HowTo&) = delete;

    void Enter();
    void Leave();
};
