#pragma once

#include <string>
#include <vector>

// Element type that records its constructions and destructions, to check that containers
// build, copy and destroy each element exactly once and in the promised order.
struct LifeLog {
    static std::vector<int>& destroyed()
    {
        static std::vector<int> log;
        return log;
    }
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    static void reset()
    {
        destroyed().clear();
        alive() = 0;
    }

    LifeLog() : id(-1) { ++alive(); }
    LifeLog(int i) : id(i) { ++alive(); }
    LifeLog(const LifeLog& other) : id(other.id) { ++alive(); }
    LifeLog& operator=(const LifeLog&) = delete; // containers must relocate by construction
    ~LifeLog()
    {
        destroyed().push_back(id);
        --alive();
    }
    bool operator==(const LifeLog& other) const { return id == other.id; }

    int id;
};

// A record of three strings, as the game's queued notices are. libstdc++ keeps short strings
// inside the object, so a bytewise move would leave them pointing into freed memory.
struct ThreeStrings {
    std::string text;
    std::string picture;
    std::string gui;
    bool operator==(const ThreeStrings& other) const
    {
        return text == other.text && picture == other.picture && gui == other.gui;
    }
};
