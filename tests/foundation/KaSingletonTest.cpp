/*
 * Tests KaSingleton<T>, which keeps one lazily created T per type. instance() constructs it on the
 * first request and returns it afterwards, existingInstance() reports it without creating it, and
 * deleteInstance() empties the holder so the next request constructs anew. The types cover a class
 * deriving from its own singleton, one that inherits a singleton while being another, a plain type
 * reached only through the template, and a constructor that asks for its own instance, which the
 * death test expects to stop the program.
 */
#include "foundation/KaSingleton.h"

#include <gtest/gtest.h>

namespace {

int g_managerConstructions = 0;

struct Manager : KaSingleton<Manager> {
    Manager() { ++g_managerConstructions; }
    virtual ~Manager() = default;
};

// Derives from a singleton and is a singleton of its own, as the input wrapper is.
struct Wrapper : Manager, KaSingleton<Wrapper> {
    using KaSingleton<Wrapper>::instance;
};

// Reached through the template without deriving from it.
struct Plain {
    int value = 42;
};

struct AsksForItself {
    AsksForItself() { KaSingleton<AsksForItself>::instance(); }
};

TEST(KaSingleton, CreatedOnceOnFirstRequest)
{
    g_managerConstructions = 0;
    // Starts from an empty holder so the construction count does not depend on test order.
    Manager::deleteInstance();
    EXPECT_EQ(Manager::existingInstance(), nullptr);
    Manager* first = Manager::instance();
    Manager* second = KaSingleton<Manager>::instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_managerConstructions, 1);
    EXPECT_EQ(KaSingleton<Plain>::instance()->value, 42);
    EXPECT_EQ(KaSingleton<Plain>::instance(), KaSingleton<Plain>::instance());
}

TEST(KaSingleton, DeletingEmptiesTheHolder)
{
    Manager* old = Manager::instance();
    const int before = g_managerConstructions;
    Manager::deleteInstance();
    EXPECT_EQ(Manager::existingInstance(), nullptr);
    Manager* fresh = Manager::instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(g_managerConstructions, before + 1);
    (void)old;
}

TEST(KaSingleton, EachTypeHasItsOwnHolder)
{
    Manager* manager = KaSingleton<Manager>::instance();
    Wrapper* wrapper = Wrapper::instance();
    ASSERT_NE(wrapper, nullptr);
    // Wrapper has its own holder; its Manager base is a different object from the Manager
    // singleton.
    EXPECT_NE(static_cast<Manager*>(wrapper), manager);
    EXPECT_EQ(KaSingleton<Manager>::instance(), manager);
    EXPECT_EQ(KaSingleton<Wrapper>::instance(), wrapper);
}

TEST(KaSingletonDeathTest, AConstructorAskingForItsOwnInstanceStops)
{
    EXPECT_DEATH(KaSingleton<AsksForItself>::instance(), "asked for its own instance");
}

} // namespace
