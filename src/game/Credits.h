#pragma once

// The credits: a scrolling text over its music.
class Credits {
public:
    Credits();
    ~Credits();
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    void Enter();
    void Leave();
};
