#include "script/KaLuaConvert.h"
#include "script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each conversion reads the value of a Lua expression pushed on the stack.
class KaLuaConvertTest : public testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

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
    const Case cases[] = {
        {"nil", false, 0, 0, 0, "",
         "KaLuaToBool:: not a boolKaLuaToF32:: not a numberKaLuaToS32:: not a number"
         "KaLuaToU32:: not a numberKaLuaToKaString:: not a string"},
        {"false", false, 0, 0, 0, "",
         "KaLuaToF32:: not a numberKaLuaToS32:: not a numberKaLuaToU32:: not a number"
         "KaLuaToKaString:: not a string"},
        {"true", true, 0, 0, 0, "",
         "KaLuaToF32:: not a numberKaLuaToS32:: not a numberKaLuaToU32:: not a number"
         "KaLuaToKaString:: not a string"},
        {"'12'", false, 12, 12, 12, "12", "KaLuaToBool:: not a bool"},
        {"' 0x10 '", false, 16, 16, 16, " 0x10 ", "KaLuaToBool:: not a bool"},
        {"'abc'", false, 0, 0, 0, "abc",
         "KaLuaToBool:: not a boolKaLuaToF32:: not a numberKaLuaToS32:: not a number"
         "KaLuaToU32:: not a number"},
        {"-1", false, -1, -1, 0xFFFFFFFFu, "-1", "KaLuaToBool:: not a bool"},
        {"2.75", false, 2.75f, 2, 2, "2.75", "KaLuaToBool:: not a bool"},
        {"{}", false, 0, 0, 0, "",
         "KaLuaToBool:: not a boolKaLuaToF32:: not a numberKaLuaToS32:: not a number"
         "KaLuaToU32:: not a numberKaLuaToKaString:: not a string"},
    };
    for (const Case& c : cases) {
        push(c.expression);
        test::LogCapture log;
        EXPECT_EQ(KaLuaToBool(L), c.boolean) << c.expression;
        EXPECT_EQ(KaLuaToF32(L), c.f32) << c.expression;
        EXPECT_EQ(KaLuaToS32(L), c.s32) << c.expression;
        EXPECT_EQ(KaLuaToU32(L), c.u32) << c.expression;
        EXPECT_STREQ(KaLuaToKaString(L).c_str(), c.text) << c.expression;
        EXPECT_EQ(log.text(), c.log) << c.expression;
        EXPECT_EQ(lua_gettop(L), 1) << c.expression;
        lua_settop(L, 0);
    }
}

TEST_F(KaLuaConvertTest, NumberReadAsStringBecomesThatStringOnTheStack)
{
    push("5");
    EXPECT_STREQ(KaLuaToKaString(L).c_str(), "5");
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
}

TEST_F(KaLuaConvertTest, VectorReplacesTheComponentsThatAreNumbers)
{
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
        test::LogCapture log;
        EXPECT_EQ(KaLuaToKaVector3f32(L, fallback), c.expected) << c.expression;
        EXPECT_EQ(log.text(), "") << c.expression;
        EXPECT_EQ(lua_gettop(L), 1);
        lua_settop(L, 0);
    }
    push("3");
    test::LogCapture log;
    EXPECT_EQ(KaLuaToKaVector3f32(L, fallback), fallback);
    EXPECT_EQ(log.text(), "KaLuaToKaVector3f32:: not a table");
}

TEST_F(KaLuaConvertTest, ColourChannelsKeepTheirLowEightBits)
{
    struct Case {
        const char* expression;
        KaColor expected;
        const char* log;
    };
    const Case cases[] = {
        {"{300, -1}", {44, 255, 255, 255}, ""},
        {"{}", {255, 255, 255, 255}, ""},
        {"{1, 2, 3, 4}", {1, 2, 3, 4}, ""},
        {"'red'", {255, 255, 255, 255}, "KaLuaToKaColor:: not a table"},
    };
    for (const Case& c : cases) {
        push(c.expression);
        test::LogCapture log;
        EXPECT_EQ(KaLuaToKaColor(L), c.expected) << c.expression;
        EXPECT_EQ(log.text(), c.log) << c.expression;
        lua_settop(L, 0);
    }
}

TEST_F(KaLuaConvertTest, QuaternionIsAnAxisAndAnAngleInDegrees)
{
    const KaQuaternion fallback(1, 2, 3, 4);
    push("{0, 0, 1, 90}");
    KaQuaternion q = KaLuaToKaQuaternion(L, fallback);
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    EXPECT_FLOAT_EQ(q.z, std::sin(float(M_PI) / 4));
    EXPECT_FLOAT_EQ(q.w, std::cos(float(M_PI) / 4));
    lua_settop(L, 0);

    // Without an angle the table still gives the computed rotation, not the default.
    push("{0, 0, 1}");
    EXPECT_EQ(KaLuaToKaQuaternion(L, fallback), KaQuaternion(0, 0, 0, 1));
    lua_settop(L, 0);

    push("nil");
    test::LogCapture log;
    EXPECT_EQ(KaLuaToKaQuaternion(L, fallback), fallback);
    EXPECT_EQ(log.text(), "KaLuaToKaQuaternion:: not a table");
}

TEST_F(KaLuaConvertTest, FloatArrayReadsEveryValue)
{
    push("{1, 'x', 3, '4.5'}");
    test::LogCapture log;
    KaArray<float> values = KaLuaToF32KaArray(L);
    ASSERT_EQ(values.count(), 4u);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 3.0f);
    EXPECT_EQ(values[3], 4.5f);
    EXPECT_EQ(log.text(), "KaLuaToF32:: not a number");
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    push("'1, 2'");
    test::LogCapture other;
    EXPECT_EQ(KaLuaToF32KaArray(L).count(), 0u);
    EXPECT_EQ(other.text(), "KaLuaToF32KaArray:: the lua value is not a table\n");
}

} // namespace
