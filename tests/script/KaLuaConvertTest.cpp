/*
 * Checks the readers that turn the Lua value on top of the stack into C++ scalars, strings,
 * vectors, colours, quaternions and float arrays. Each test gets a fresh Lua state, pushes the
 * value of one expression, calls a reader and compares the result and the text it logged. It also
 * checks that the stack still holds exactly that one value.
 */
#include "script/KaLuaConvert.h"
#include "script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each conversion reads the value of a Lua expression pushed on the stack.
class KaLuaConvertTest : public testing::Test {
protected:
    // A new state with the standard libraries for every test, so no globals or stack values carry
    // over from one test to the next.
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Prefixing "return " leaves the expression's value as the only stack entry. A failed ASSERT
    // here ends only this helper, not the calling test.
    void push(const std::string& expression)
    {
        ASSERT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << expression;
        ASSERT_EQ(lua_gettop(L), 1);
    }

    lua_State* L = nullptr;
};

TEST_F(KaLuaConvertTest, ScalarsAcceptTheirTypesAndLogOtherwise)
{
    struct Case {
        const char* expression;
        bool boolean;
        float f32;
        int32_t s32;
        uint32_t u32;
        const char* text;
        const char* log; // the messages of the four number and bool readers, in that order
    };
    // Worked cases: "' 0x10 '" reads as 16 for every number reader, while the text keeps its
    // spaces. -1 read as unsigned wraps to 0xFFFFFFFF. 2.75 reads as 2 for both integer readers.
    // false and true read as numbers log "not a number", and they log "not a string" as text,
    // while numbers are turned into their text.
    const Case cases[] = {
        {"nil", false, 0, 0, 0, "",
         "KaLuaToBool:: not a bool\nKaLuaToF32:: not a number\nKaLuaToS32:: not a number\n"
         "KaLuaToU32:: not a number\nKaLuaToKaString:: not a string\n"},
        {"false", false, 0, 0, 0, "",
         "KaLuaToF32:: not a number\nKaLuaToS32:: not a number\nKaLuaToU32:: not a number\n"
         "KaLuaToKaString:: not a string\n"},
        {"true", true, 0, 0, 0, "",
         "KaLuaToF32:: not a number\nKaLuaToS32:: not a number\nKaLuaToU32:: not a number\n"
         "KaLuaToKaString:: not a string\n"},
        {"'12'", false, 12, 12, 12, "12", "KaLuaToBool:: not a bool\n"},
        {"' 0x10 '", false, 16, 16, 16, " 0x10 ", "KaLuaToBool:: not a bool\n"},
        {"'abc'", false, 0, 0, 0, "abc",
         "KaLuaToBool:: not a bool\nKaLuaToF32:: not a number\nKaLuaToS32:: not a number\n"
         "KaLuaToU32:: not a number\n"},
        {"-1", false, -1, -1, 0xFFFFFFFFu, "-1", "KaLuaToBool:: not a bool\n"},
        {"2.75", false, 2.75f, 2, 2, "2.75", "KaLuaToBool:: not a bool\n"},
        {"{}", false, 0, 0, 0, "",
         "KaLuaToBool:: not a bool\nKaLuaToF32:: not a number\nKaLuaToS32:: not a number\n"
         "KaLuaToU32:: not a number\nKaLuaToKaString:: not a string\n"},
    };
    for (const Case& c : cases) {
        push(c.expression);
        // Every start value differs from the expected result, so each check proves that the reader
        // wrote its own value.
        bool boolean = !c.boolean;
        float f32 = -100;
        int32_t s32 = -100;
        uint32_t u32 = 100;
        KaString text("unset");
        // The five readers run in this order inside one capture, so the expected log lists their
        // messages in call order.
        std::string log = test::logOf([&] {
            boolean = KaLuaToBool(L);
            f32 = KaLuaToF32(L);
            s32 = KaLuaToS32(L);
            u32 = KaLuaToU32(L);
            text = KaLuaToKaString(L);
        });
        EXPECT_EQ(boolean, c.boolean) << c.expression;
        EXPECT_EQ(f32, c.f32) << c.expression;
        EXPECT_EQ(s32, c.s32) << c.expression;
        EXPECT_EQ(u32, c.u32) << c.expression;
        EXPECT_STREQ(text.c_str(), c.text) << c.expression;
        EXPECT_EQ(log, c.log) << c.expression;
        // No reader pops or pushes for good, so the value pushed is still the single stack entry.
        EXPECT_EQ(lua_gettop(L), 1) << c.expression;
        // Emptying the stack lets the next push pass its one-value assertion.
        lua_settop(L, 0);
    }
}

TEST_F(KaLuaConvertTest, NumberReadAsStringBecomesThatStringOnTheStack)
{
    push("5");
    EXPECT_STREQ(KaLuaToKaString(L).c_str(), "5");
    // Reading a number as a string converts the stack slot in place, the way lua_tolstring does,
    // so the value left on the stack is now a string.
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
}

TEST_F(KaLuaConvertTest, VectorReplacesTheComponentsThatAreNumbers)
{
    // Components that are not numbers come from the fallback. In {1, 'x', '4'}, 'x' keeps y at 8
    // and '4' converts to 4. In {x = 1, 5}, the named key is ignored and 5 is index 1, so it
    // becomes x. None of these cases logs anything.
    const KaVector3f32 fallback(7, 8, 9);
    struct Case {
        const char* expression;
        KaVector3f32 expected;
    };
    const Case cases[] = {
        {"{1, 2, 3}", {1, 2, 3}},
        {"{1, 'x', '4'}", {1, 8, 4}},
        {"{}", {7, 8, 9}},
        {"{x = 1, 5}", {5, 8, 9}},
    };
    for (const Case& c : cases) {
        push(c.expression);
        KaVector3f32 v;
        EXPECT_EQ(test::logOf([&] { v = KaLuaToKaVector3f32(L, fallback); }), "") << c.expression;
        EXPECT_EQ(v, c.expected) << c.expression;
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);
    }
    // A value that is not a table logs and returns the fallback unchanged.
    push("3");
    KaVector3f32 v;
    EXPECT_EQ(test::logOf([&] { v = KaLuaToKaVector3f32(L, fallback); }),
              "KaLuaToKaVector3f32:: not a table\n");
    EXPECT_EQ(v, fallback);
}

TEST_F(KaLuaConvertTest, ColourChannelsKeepTheirLowEightBits)
{
    struct Case {
        const char* expression;
        KaColor expected;
        const char* log;
    };
    // Channels keep their low eight bits: 300 is 256 + 44, so it reads as 44, and -1 reads as 255.
    // Channels that are missing, and every channel of a value that is not a table, stay at 255.
    const Case cases[] = {
        {"{300, -1}", {44, 255, 255, 255}, ""},
        {"{}", {255, 255, 255, 255}, ""},
        {"{1, 2, 3, 4}", {1, 2, 3, 4}, ""},
        {"'red'", {255, 255, 255, 255}, "KaLuaToKaColor:: not a table\n"},
    };
    for (const Case& c : cases) {
        push(c.expression);
        KaColor colour;
        EXPECT_EQ(test::logOf([&] { colour = KaLuaToKaColor(L); }), c.log) << c.expression;
        EXPECT_EQ(colour, c.expected) << c.expression;
        lua_settop(L, 0);
    }
}

TEST_F(KaLuaConvertTest, QuaternionIsAnAxisAndAnAngleInDegrees)
{
    const KaQuaternion fallback(1, 2, 3, 4);
    // An angle of 90 degrees about z gives a half angle of 45 degrees, pi/4, so z = sin(pi/4) and
    // w = cos(pi/4).
    push("{0, 0, 1, 90}");
    KaQuaternion q = KaLuaToKaQuaternion(L, fallback);
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    EXPECT_FLOAT_EQ(q.z, std::sin(float(M_PI) / 4));
    EXPECT_FLOAT_EQ(q.w, std::cos(float(M_PI) / 4));
    lua_settop(L, 0);

    // Without an angle the table still gives the computed rotation, not the default.
    push("{0, 0, 1}");
    // With no angle, the angle is 0: sin 0 = 0 on the axis and cos 0 = 1 for w.
    EXPECT_EQ(KaLuaToKaQuaternion(L, fallback), KaQuaternion(0, 0, 0, 1));
    lua_settop(L, 0);

    push("nil");
    EXPECT_EQ(test::logOf([&] { q = KaLuaToKaQuaternion(L, fallback); }),
              "KaLuaToKaQuaternion:: not a table\n");
    EXPECT_EQ(q, fallback);
}

TEST_F(KaLuaConvertTest, FloatArrayReadsEveryValue)
{
    // 'x' logs through the float reader and still takes its slot as 0, while '4.5' converts, so
    // the array keeps all four entries.
    push("{1, 'x', 3, '4.5'}");
    KaArray<float> values;
    EXPECT_EQ(test::logOf([&] { values = KaLuaToF32KaArray(L); }), "KaLuaToF32:: not a number\n");
    ASSERT_EQ(values.count(), 4u);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[3], 4.5f);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    // A string is not a table: the reader logs and returns an empty array.
    push("'1, 2'");
    EXPECT_EQ(test::logOf([&] { values = KaLuaToF32KaArray(L); }),
              "KaLuaToF32KaArray:: the lua value is not a table\n");
    EXPECT_EQ(values.count(), 0u);
}

} // namespace
