// Reading of the Lua scene description into a Scene (see SceneWriter.h).
#include "SceneWriter.h"

#include "foundation/KaPath.h"
#include "foundation/KaString.h"

#include <lua.hpp>

#include <map>

namespace {

// Walks the description's tables on the Lua stack, loading pictures relative to the
// description's folder. Every reader leaves the stack as it found it.
class DescriptionReader
{
public:
    // Expects the description already run in lua; failure messages are written into the caller's
    // error string.
    DescriptionReader(lua_State* lua, const std::string& folder, std::string& error)
        : m_lua(lua), m_folder(folder), m_error(error)
    {
    }

    bool read(Scene& scene)
    {
        // static is required, the other globals may be absent. The animation grid must be read
        // before the animations, because readGroup cuts group pictures by animColumns and
        // animRows.
        if (!optionalString(LUA_GLOBALSINDEX, "signature", scene.signature) ||
            !optionalString(LUA_GLOBALSINDEX, "format", scene.format) ||
            !optionalInt(LUA_GLOBALSINDEX, "quality", scene.quality) || !readStatic(scene) ||
            !readGrid("animation_grid", scene.animColumns, scene.animRows) ||
            !readGrid("pick_grid", scene.pickColumns, scene.pickRows))
            return false;
        lua_getglobal(m_lua, "animations");
        bool ok = true;
        if (!lua_isnil(m_lua, -1)) {
            ok = expectTable("animations");
            // The list ends at its first nil element.
            for (int i = 1; ok && item(-1, i); ++i) {
                scene.animations.emplace_back();
                ok = readAnimation(scene, scene.animations.back());
                // Pops the element pushed by item.
                lua_pop(m_lua, 1);
            }
        }
        // Pops the animations global, nil or not.
        lua_pop(m_lua, 1);
        return ok;
    }

private:
    // Returns false so checks can end in "|| fail(...)".
    bool fail(const std::string& what)
    {
        m_error = what;
        return false;
    }

    bool expectTable(const std::string& what)
    {
        return lua_istable(m_lua, -1) || fail(what + " must be a table");
    }

    // Pushes element i of the table at index and returns true, or pushes nothing and returns
    // false when the element is nil.
    bool item(int index, int i)
    {
        // Raw access, so metatables on the description's tables are not consulted.
        lua_rawgeti(m_lua, index, i);
        if (!lua_isnil(m_lua, -1))
            return true;
        lua_pop(m_lua, 1);
        return false;
    }

    bool optionalString(int table, const char* key, std::string& value)
    {
        lua_getfield(m_lua, table, key);
        bool ok = true;
        // Checks the exact type, so a number is rejected rather than converted; the length keeps
        // embedded zero bytes.
        if (lua_type(m_lua, -1) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(m_lua, -1, &length);
            value.assign(text, length);
        } else if (!lua_isnil(m_lua, -1)) {
            ok = fail(std::string(key) + " must be a string");
        }
        lua_pop(m_lua, 1);
        return ok;
    }

    bool optionalInt(int table, const char* key, int& value)
    {
        lua_getfield(m_lua, table, key);
        bool ok = true;
        if (lua_type(m_lua, -1) == LUA_TNUMBER)
            value = int(lua_tointeger(m_lua, -1));
        else if (!lua_isnil(m_lua, -1))
            ok = fail(std::string(key) + " must be a number");
        lua_pop(m_lua, 1);
        return ok;
    }

    // A whole number from 0 to limit, named by key or, when the table has no such key, by
    // position (cells are written {x, y} or {x = .., y = ..}).
    bool number(int table, const char* key, int position, uint32_t limit, uint32_t& value)
    {
        // A named key wins; only when it is nil is the positional element read.
        lua_getfield(m_lua, table, key);
        if (lua_isnil(m_lua, -1)) {
            lua_pop(m_lua, 1);
            lua_rawgeti(m_lua, table, position);
        }
        const bool isNumber = lua_type(m_lua, -1) == LUA_TNUMBER;
        const lua_Number n = isNumber ? lua_tonumber(m_lua, -1) : -1;
        lua_pop(m_lua, 1);
        // The round trip through uint32_t rejects fractions, e.g. 2.5 becomes 2 and fails; the
        // range test comes first so the cast is in range.
        if (!isNumber || n < 0 || n > limit || n != lua_Number(uint32_t(n)))
            return fail(std::string(key) + " must be a whole number from 0 to " + std::to_string(limit));
        value = uint32_t(n);
        return true;
    }

    bool picture(const std::string& name, KaIntrusivePtr<KaImage>& out)
    {
        // A name starting with '/' is used as it stands; any other is appended to the
        // description's folder.
        const std::string path = name.size() > 0 && name[0] == '/' ? name : m_folder + name;
        // Each path is loaded once and its picture shared by every block that names it.
        auto cached = m_pictures.find(path);
        if (cached != m_pictures.end()) {
            out = cached->second;
            return true;
        }
        KaImage loaded;
        loaded.load(KaString(path.c_str()));
        out = toRgba(loaded);
        // Failed loads are not cached.
        if (out.isNull())
            return fail("the picture " + path + " cannot be read as an RGB, RGBA or grey picture");
        m_pictures.emplace(path, out);
        return true;
    }

    bool optionalPicture(int table, KaIntrusivePtr<KaImage>& out)
    {
        std::string name;
        if (!optionalString(table, "picture", name))
            return false;
        // An absent or empty picture key succeeds and leaves out unchanged.
        return name.empty() || picture(name, out);
    }

    // An absent grid leaves columns and rows as they were; a present one needs both, each from 0
    // to kMaxGridSide.
    bool readGrid(const char* global, uint32_t& columns, uint32_t& rows)
    {
        lua_getglobal(m_lua, global);
        bool ok = true;
        if (!lua_isnil(m_lua, -1)) {
            ok = expectTable(global) && number(-1, "columns", 1, KaWarpFormat::kMaxGridSide, columns) &&
                 number(-1, "rows", 2, KaWarpFormat::kMaxGridSide, rows);
        }
        lua_pop(m_lua, 1);
        return ok;
    }

    bool readStatic(Scene& scene)
    {
        // A nil static fails expectTable, so this global is required.
        lua_getglobal(m_lua, "static");
        bool ok = expectTable("static") && number(-1, "columns", 1, KaWarpFormat::kMaxGridSide, scene.staticColumns) &&
                  number(-1, "rows", 2, KaWarpFormat::kMaxGridSide, scene.staticRows);
        if (ok) {
            lua_getfield(m_lua, -1, "faces");
            ok = expectTable("static.faces");
            // Every one of the kFaceCount faces must be a picture name; the first missing one
            // fails.
            for (unsigned face = 0; ok && face < KaWarpFormat::kFaceCount; ++face) {
                lua_rawgeti(m_lua, -1, int(face) + 1);
                ok = lua_type(m_lua, -1) == LUA_TSTRING ? picture(lua_tostring(m_lua, -1), scene.faces[face])
                                                        : fail("static.faces must name six pictures");
                lua_pop(m_lua, 1);
            }
            lua_pop(m_lua, 1);
        }
        lua_pop(m_lua, 1);
        return ok;
    }

    bool readAnimation(const Scene& scene, SceneAnimation& animation)
    {
        // The name is optional and only colours messages.
        if (!expectTable("an animation") || !optionalString(-1, "name", animation.name))
            return false;
        lua_getfield(m_lua, -1, "frames");
        bool ok = expectTable("animation \"" + animation.name + "\" frames");
        // frames is a list of frames, each a list of groups.
        for (int f = 1; ok && item(-1, f); ++f) {
            animation.frames.emplace_back();
            ok = expectTable("a frame");
            for (int g = 1; ok && item(-1, g); ++g) {
                animation.frames.back().groups.emplace_back();
                ok = readGroup(scene, animation.frames.back().groups.back());
                lua_pop(m_lua, 1);
            }
            lua_pop(m_lua, 1);
        }
        lua_pop(m_lua, 1);
        return ok;
    }

    bool readGroup(const Scene& scene, SceneGroup& group)
    {
        uint32_t face = 0;
        KaIntrusivePtr<KaImage> whole;
        // The positional fallback reads index 0, which a list constructor like {a, b} never fills,
        // so face is in practice given by key.
        if (!expectTable("a group") || !number(-1, "face", 0, KaWarpFormat::kFaceCount - 1, face) ||
            !optionalPicture(-1, whole))
            return false;
        group.face = uint8_t(face);
        bool ok = true;
        lua_getfield(m_lua, -1, "blocks");
        if (!lua_isnil(m_lua, -1)) {
            ok = expectTable("blocks");
            for (int b = 1; ok && item(-1, b); ++b) {
                SceneBlock block;
                uint32_t x = 0, y = 0;
                // Coordinates are limited to 0xFFFF so the uint16_t casts below lose nothing.
                ok = expectTable("a block") && number(-1, "x", 1, 0xFFFF, x) && number(-1, "y", 2, 0xFFFF, y) &&
                     optionalPicture(-1, block.picture);
                block.x = uint16_t(x);
                block.y = uint16_t(y);
                // A block without its own picture takes its cell of the group's picture, cut by
                // the animation grid; without either it fails.
                if (ok && block.picture.isNull()) {
                    if (!whole.isNull())
                        block.picture = cutCell(*whole, x, y, scene.animColumns, scene.animRows);
                    if (block.picture.isNull())
                        ok = fail("a block has no picture, or its group's picture does not divide into the "
                                  "animation grid");
                }
                group.blocks.push_back(block);
                lua_pop(m_lua, 1);
            }
        }
        lua_pop(m_lua, 1);
        // Pushed even when blocks failed, so the pop below keeps the stack balanced.
        lua_getfield(m_lua, -1, "picks");
        if (ok && !lua_isnil(m_lua, -1)) {
            ok = expectTable("picks");
            for (int p = 1; ok && item(-1, p); ++p) {
                uint32_t x = 0, y = 0;
                ok = expectTable("a pick cell") && number(-1, "x", 1, 0xFFFF, x) && number(-1, "y", 2, 0xFFFF, y);
                // Picks are bare cell coordinates with no picture.
                group.picks.push_back({uint16_t(x), uint16_t(y)});
                lua_pop(m_lua, 1);
            }
        }
        lua_pop(m_lua, 1);
        return ok;
    }

    lua_State* m_lua;
    std::string m_folder;
    // Refers to the caller's string, which must outlive the reader.
    std::string& m_error;
    // Cache of loaded pictures by full path.
    std::map<std::string, KaIntrusivePtr<KaImage>> m_pictures;
};

// Runs a library opener as a Lua call with the library name as its argument; lua_call raises a Lua
// error instead of returning one.
void openLibrary(lua_State* lua, lua_CFunction open, const char* name)
{
    lua_pushcfunction(lua, open);
    lua_pushstring(lua, name);
    lua_call(lua, 1, 0);
}

} // namespace

bool readSceneDescription(const std::string& path, Scene& scene, std::string& error)
{
    lua_State* lua = luaL_newstate();
    if (!lua) {
        error = "no memory for Lua";
        return false;
    }
    // Only the base, string, table and math libraries are opened, so a description has no io or
    // os.
    openLibrary(lua, luaopen_base, "");
    openLibrary(lua, luaopen_string, LUA_STRLIBNAME);
    openLibrary(lua, luaopen_table, LUA_TABLIBNAME);
    openLibrary(lua, luaopen_math, LUA_MATHLIBNAME);
    // A load error or a run error both leave their message on the top of the stack.
    bool ok = luaL_loadfile(lua, path.c_str()) == 0 && lua_pcall(lua, 0, 0, 0) == 0;
    if (!ok) {
        // Covers an error value that is not a string.
        error = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "the description cannot be run";
    } else {
        // Pictures named by the description are found relative to its folder.
        KaPath folder = KaPath(path.c_str()).directory();
        DescriptionReader reader(lua, folder.c_str(), error);
        ok = reader.read(scene);
        // Prefixes the description's path to the reader's message.
        if (!ok)
            error = path + ": " + error;
    }
    // Closing the state frees all Lua values, on success and on failure alike.
    lua_close(lua);
    return ok;
}
