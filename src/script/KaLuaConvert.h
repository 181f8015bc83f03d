#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaColor.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"

#include <lua.hpp>

#include <cstdint>

// Readers of the value on top of a Lua stack (index -1) into engine types, for C functions
// called from scripts. None removes the value. A value of the wrong type logs a fixed message
// ("KaLuaToBool:: not a bool" and the like) and yields the stated default.

// A boolean only; nil is not accepted. Default false.
bool KaLuaToBool(lua_State* L);
// A number, or a string Lua reads as one, narrowed to float. Default 0.
float KaLuaToF32(lua_State* L);
// As KaLuaToF32, through lua_tointeger. Default 0.
uint32_t KaLuaToU32(lua_State* L);
int32_t KaLuaToS32(lua_State* L);
// A string, or a number (which Lua turns into its text in place). Default "".
KaString KaLuaToKaString(lua_State* L);
// A table whose elements 1, 2, 3 replace x, y, z of the default; elements that are missing or
// not numbers keep the default's component.
KaVector3f32 KaLuaToKaVector3f32(lua_State* L, const KaVector3f32& defaultValue);
// A table of up to four channels r, g, b, a, each cut to its low 8 bits; white otherwise.
KaColor KaLuaToKaColor(lua_State* L);
// A table {x, y, z, degrees}: the rotation of that many degrees about the axis as given
// (missing elements are 0). Not a table: the default.
KaQuaternion KaLuaToKaQuaternion(lua_State* L, const KaQuaternion& defaultValue);
// Every value of a table in traversal order; a value that is not a number gives 0 and a log line.
KaArray<float> KaLuaToF32KaArray(lua_State* L);
