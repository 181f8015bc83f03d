/*
 * Reads the value at the top of a Lua stack into engine types. Scalar readers check the Lua type,
 * log a fixed message on a mismatch and return a default. The table readers fetch elements by
 * pushing an index, calling lua_gettable and popping the result, so the stack is the same before
 * and after each read. Numbers that come from strings are accepted wherever lua_isnumber accepts
 * them.
 */
#include "script/KaLuaConvert.h"

#include "foundation/KaLog.h"

namespace {

// Element index of the table on top of the stack, read as a number into value when Lua reads
// it as one; otherwise value is left alone. The stack is as before.
template <class Convert, class T>
void readElement(lua_State* L, int index, T& value, Convert convert)
{
    lua_pushnumber(L, index);
    // The index was just pushed, so the table is now at -2; lua_gettable replaces the index with
    // the element.
    lua_gettable(L, -2);
    // lua_isnumber is also true for a numeric string such as "12", so that element is converted
    // too.
    if (lua_isnumber(L, -1))
        value = convert(L);
    lua_pop(L, 1);
}

// True when Lua reads the top value as a number; otherwise logs the message.
bool isNumber(lua_State* L, const char* message)
{
    if (lua_isnumber(L, -1))
        return true;
    logMessage("%s", message);
    return false;
}

} // namespace

bool KaLuaToBool(lua_State* L)
{
    if (!lua_isboolean(L, -1)) {
        logMessage("KaLuaToBool:: not a bool");
        return false;
    }
    return lua_toboolean(L, -1) != 0;
}

float KaLuaToF32(lua_State* L)
{
    return isNumber(L, "KaLuaToF32:: not a number") ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
}

uint32_t KaLuaToU32(lua_State* L)
{
    // The integer is cast to 32 unsigned bits modulo 2^32, so -1 becomes 4294967295.
    return isNumber(L, "KaLuaToU32:: not a number") ? static_cast<uint32_t>(lua_tointeger(L, -1)) : 0;
}

int32_t KaLuaToS32(lua_State* L)
{
    return isNumber(L, "KaLuaToS32:: not a number") ? static_cast<int32_t>(lua_tointeger(L, -1)) : 0;
}

KaString KaLuaToKaString(lua_State* L)
{
    if (!lua_isstring(L, -1)) {
        logMessage("KaLuaToKaString:: not a string");
        return KaString();
    }
    return KaString(lua_tostring(L, -1));
}

KaVector3f32 KaLuaToKaVector3f32(lua_State* L, const KaVector3f32& defaultValue)
{
    if (!lua_istable(L, -1)) {
        logMessage("KaLuaToKaVector3f32:: not a table");
        return defaultValue;
    }
    KaVector3f32 v = defaultValue;
    readElement(L, 1, v.x, KaLuaToF32);
    readElement(L, 2, v.y, KaLuaToF32);
    readElement(L, 3, v.z, KaLuaToF32);
    return v;
}

KaColor KaLuaToKaColor(lua_State* L)
{
    // White is both the default for a non-table and the starting value, so missing channels stay
    // 255; for example {0, 0} gives r 0, g 0, b 255, a 255.
    KaColor c(255, 255, 255, 255);
    if (!lua_istable(L, -1)) {
        logMessage("KaLuaToKaColor:: not a table");
        return c;
    }
    // The cast keeps the low 8 bits: 300 becomes 44, and 256 becomes 0.
    auto channel = [](lua_State* inner) { return static_cast<uint8_t>(KaLuaToU32(inner)); };
    readElement(L, 1, c.r, channel);
    readElement(L, 2, c.g, channel);
    readElement(L, 3, c.b, channel);
    readElement(L, 4, c.a, channel);
    return c;
}

KaQuaternion KaLuaToKaQuaternion(lua_State* L, const KaQuaternion& defaultValue)
{
    if (!lua_istable(L, -1)) {
        logMessage("KaLuaToKaQuaternion:: not a table");
        return defaultValue;
    }
    KaVector3f32 axis;
    float degrees = 0.0f;
    readElement(L, 1, axis.x, KaLuaToF32);
    readElement(L, 2, axis.y, KaLuaToF32);
    readElement(L, 3, axis.z, KaLuaToF32);
    readElement(L, 4, degrees, KaLuaToF32);
    // Degrees are turned into radians here; for example 90 gives about 1.5708.
    return KaQuaternion::fromAxisAngle(axis, degrees * 3.1415927f / 180.0f);
}

KaArray<float> KaLuaToF32KaArray(lua_State* L)
{
    KaArray<float> values;
    if (!lua_istable(L, -1)) {
        logMessage("KaLuaToF32KaArray:: the lua value is not a table\n");
        return values;
    }
    // A nil key starts lua_next, and the table sits under it at -2. Popping only the value leaves
    // the key that lua_next needs for its next step.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        values.append(KaLuaToF32(L));
        lua_pop(L, 1);
    }
    return values;
}
