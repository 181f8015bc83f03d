/*
 * Tests for KaCallback0Param and KaCallback1Param, which bind an object pointer to one of its
 * member functions together with a float priority. The equality tests build callbacks over the
 * same or different objects and methods, then check equals and hasSameObject in both directions.
 * The call tests invoke through the callback and read the effect back from the listener's fields.
 * The last test hands callbacks to KaSmartPointer as interface types and drops them there.
 */
#include "foundation/KaCallback.h"
#include "foundation/KaSmartPointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Listener {
    // Pre-increments clicks before comparing, so the first call returns true and leaves clicks at
    // 1.
    bool onClick() { return ++clicks > 0; }
    bool onOther() { return false; }
    // Takes the string by value, so the "!" is appended to the method's own copy; the caller's
    // string is unchanged, as the test at 65 checks.
    bool onText(std::string text)
    {
        text += "!";
        seen = text;
        return true;
    }
    int clicks = 0;
    std::string seen;
};

struct DerivedListener : Listener {};

// a and b differ only in priority (1.0 against 7.0) and still compare equal both ways;
// hasSameObject looks at the object alone, so it holds for a different method on the same
// listener.
TEST(KaCallback, EqualityIgnoresThePriority)
{
    Listener listener;
    KaCallback0Param<Listener> a(&listener, &Listener::onClick, 1.0f);
    KaCallback0Param<Listener> b(&listener, &Listener::onClick, 7.0f);
    KaCallback0Param<Listener> otherMethod(&listener, &Listener::onOther, 1.0f);
    Listener second;
    KaCallback0Param<Listener> otherObject(&second, &Listener::onClick, 1.0f);

    EXPECT_TRUE(a.equals(&b));
    EXPECT_TRUE(b.equals(&a));
    EXPECT_FALSE(a.equals(&otherMethod));
    EXPECT_TRUE(a.hasSameObject(&otherMethod));
    EXPECT_FALSE(a.equals(&otherObject));
    EXPECT_FALSE(a.hasSameObject(&otherObject));
    EXPECT_FALSE(a.equals(nullptr));
}

// Both callbacks bind the same object and method, but their template arguments make them different
// callback classes, so neither equals nor hasSameObject holds across them.
TEST(KaCallback, AnotherCallbackClassIsNeverEqual)
{
    DerivedListener listener;
    KaCallback0Param<DerivedListener> derived(&listener, &Listener::onClick);
    KaCallback0Param<Listener> base(&listener, &Listener::onClick);
    EXPECT_FALSE(derived.equals(&base));
    EXPECT_FALSE(base.equals(&derived));
    EXPECT_FALSE(derived.hasSameObject(&base));
}

TEST(KaCallback, CallsTheBoundMethodAndKeepsThePriority)
{
    Listener listener;
    KaCallback0Param<Listener> click(&listener, &Listener::onClick, 2.5f);
    EXPECT_TRUE(click.call());
    EXPECT_EQ(listener.clicks, 1);
    // The priority given at construction is read back unchanged, and setPriority accepts a
    // negative value.
    EXPECT_EQ(click.priority(), 2.5f);
    click.setPriority(-4.0f);
    EXPECT_EQ(click.priority(), -4.0f);
}

TEST(KaCallback, AValueArgumentIsTheMethodsOwnCopy)
{
    Listener listener;
    KaCallback1Param<std::string, Listener> text(&listener, &Listener::onText);
    std::string argument = "hello";
    EXPECT_TRUE(text.call(argument));
    EXPECT_EQ(listener.seen, "hello!");
    EXPECT_EQ(argument, "hello");
}

// A method of the second base needs the object pointer adjusted when it is called.
struct First {
    virtual ~First() = default;
    int padding = 0;
};
struct Second {
    virtual ~Second() = default;
    bool onValue(unsigned value)
    {
        last = value;
        return value > 10;
    }
    unsigned last = 0;
};
// Both derives from First and then Second, so the Second subobject is not at the start of Both.
// The call through &Both::onValue must therefore reach Second's fields: 3 is stored and returns
// false, 30 returns true.
struct Both : First, Second {};

TEST(KaCallback, MethodOfASecondBaseClass)
{
    Both both;
    KaCallback1Param<unsigned, Both> callback(&both, &Both::onValue);
    EXPECT_FALSE(callback.call(3u));
    EXPECT_EQ(both.last, 3u);
    EXPECT_TRUE(callback.call(30u));
}

TEST(KaCallback, DeletedThroughItsInterface)
{
    // The sanitizer build checks that deleting through the interface frees the whole object.
    Listener listener;
    // referenceCount 1 means the smart pointer holds the only reference, so release destroys each
    // callback through its interface type.
    KaSmartPointer<KaICallback0Param> held(new KaCallback0Param<Listener>(&listener, &Listener::onClick));
    KaSmartPointer<KaICallback1Param<std::string>> held1(
        new KaCallback1Param<std::string, Listener>(&listener, &Listener::onText));
    EXPECT_EQ(held->referenceCount(), 1u);
    held.release();
    held1.release();
    EXPECT_FALSE(held);
}

} // namespace
