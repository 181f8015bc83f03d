#pragma once

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

// The one instance of T, created with new by the first request and kept for the whole run
// (whoever deletes it calls deleteInstance). Classes may derive from KaSingleton<T> or simply
// be reached through it; each T has its own holder.
template <class T>
class KaSingleton {
public:
    // The instance, constructed on first use. The holder is set once the constructor has
    // returned; a constructor that asks for its own instance is a programming error and stops
    // the program with a message instead of recursing without end.
    static T* instance()
    {
        if (!s_holder) {
            if (s_constructing) {
                std::fprintf(stderr, "KaSingleton: the constructor of %s asked for its own instance\n",
                             typeid(T).name());
                std::abort();
            }
            T* created;
            {
                ConstructionMark mark;
                created = new T;
            }
            s_holder = created;
        }
        return s_holder;
    }

    // Deletes the instance (if any) and empties the holder; a later request creates a new one.
    static void deleteInstance()
    {
        delete s_holder;
        s_holder = nullptr;
    }

    // The instance when it exists, without creating it.
    static T* existingInstance() { return s_holder; }

private:
    struct ConstructionMark {
        ConstructionMark() { s_constructing = true; }
        ~ConstructionMark() { s_constructing = false; }
    };

    inline static T* s_holder = nullptr;
    inline static bool s_constructing = false;
};
