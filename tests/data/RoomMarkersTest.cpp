// The help markers of the sample's rooms: whatever the story has done, every thing a click
// reaches in a room (an object or animation shown pickable, an exit) carries a marker, and no
// marker stays on a thing that is gone or no longer answers a click. Each room script runs in a
// Lua state of its own where the game's functions record what they would do to the scene. Each
// marker sits on its thing: where the scene shows it, a click reaches the thing, and the thing's
// picture is drawn there.
#include "Rooms.h"
#include "SampleWindowTest.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaQuaternion.h"
#include "game/Application.h"
#include "game/GameScript.h"
#include "game/GameWarp.h"
#include "media/KaCamera.h"
#include "media/KaImage.h"
#include "media/KaPickMesh.h"
#include "warp/KaWarpBloc.h"
#include "warp/KaWarpReader.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// Replaces every function of the game's script API by a recorder. `scene.pickable[name]` holds
// whether a shown object or animation answers clicks (absent when it is not in the scene),
// `scene.marked[name]` whether its marker (or an exit's) is set to a picture, `scene.look` the
// last LookAt's yaw and pitch and `scene.fov` the last field of view set, from the look a room
// is entered at. Conditions become globals as in the game; TakeObject takes the object last
// clicked, whose name is `scene.hit`; the bag holds nothing.
const char* const kRecorder = R"lua(
scene = {pickable = {}, marked = {}, hit = "", look = {0, 0}, fov = 45}
local function show(name, pickable) scene.pickable[name or ""] = pickable end
local recorders = {
    PutObject = function(name, pickable) show(name, pickable ~= false) end,
    RemoveObject = function(name) show(name, nil) end,
    TakeObject = function() scene.pickable[scene.hit] = nil; _G[scene.hit] = true end,
    StartAnimation = function(name, loops, pickable) show(name, pickable == true) end,
    StartAnimationPart = function(name, first, last, loops, pickable) show(name, pickable == true) end,
    AnimationSetToStart = function(name, pickable) show(name, pickable == true) end,
    AnimationSetToEnd = function(name, pickable) show(name, pickable == true) end,
    SetMarker = function(name, picture) scene.marked[name or ""] = (picture or 0) >= 0 end,
    SetCondition = function(name) if name then _G[name] = true end end,
    LookAt = function(yaw, pitch) scene.look = {yaw, pitch} end,
    SetFOV = function(fov) scene.fov = fov end,
    UnsetCondition = function(name) if name then _G[name] = false end end,
    ObjectCount = function() return 0 end,
}
for _, name in ipairs(api) do
    _G[name] = recorders[name] or function() end
end
)lua";

// The names of the objects and animations of a scene description that have a marker, the
// scenes its exits lead to, and the point of each marker as the description holds it, by its
// thing's name or its exit's linked scene.
struct Description {
    std::set<std::string> withMarker;
    std::set<std::string> exits;
    std::map<std::string, KaVector3f32> markers;
    // The pick zone of each object's and animation's first frame, from the scene file, by name.
    std::map<std::string, std::shared_ptr<KaPickMesh>> picks;
};

Description readDescription(const std::string& path)
{
    Description description;
    TiXmlDocument document;
    EXPECT_TRUE(document.LoadFile(path.c_str())) << path;
    for (TiXmlElement* element = document.FirstChildElement(); element; element = element->NextSiblingElement()) {
        const std::string kind = element->Value();
        const char* name = element->Attribute("name");
        if ((kind == "object" || kind == "animation") && name && element->FirstChildElement("marker"))
            description.withMarker.insert(name);
        const char* linked = element->Attribute("linkedWarp");
        if (kind == "exit" && linked && element->FirstChildElement("marker"))
            description.exits.insert(linked);
        if (const TiXmlElement* marker = element->FirstChildElement("marker")) {
            double x = 0, y = 0, z = 0;
            marker->QueryDoubleAttribute("x", &x);
            marker->QueryDoubleAttribute("y", &y);
            marker->QueryDoubleAttribute("z", &z);
            description.markers[kind == "exit" ? (linked ? linked : "") : (name ? name : "")] =
                KaVector3f32(float(x), float(y), float(z));
        }
    }
    return description;
}

// Whether a click at every point of the 480 × 320 screen, sixteen points apart, reaches the pick
// zone at the look (defined below).
bool takesTheWholeScreen(const KaPickMesh& pick, const CameraLook& look);
// Opens a scene file and reads its description (defined below).
void readScene(const std::filesystem::path& path, KaFile& file, KaWarpDescription& scene);

class RoomScript {
public:
    explicit RoomScript(const std::string& script) : m_state(luaL_newstate())
    {
        luaL_openlibs(m_state);
        std::set<std::string> before = globalNames();
        tolua_GameScript_open(m_state);
        lua_newtable(m_state);
        int i = 0;
        for (const std::string& name : globalNames()) {
            if (before.count(name) == 0) {
                lua_pushstring(m_state, name.c_str());
                lua_rawseti(m_state, -2, ++i);
            }
        }
        lua_setglobal(m_state, "api");
        // The scene's events are the functions every room defines through Room().
        m_ok = run(kRecorder, "the recorder") && run("dofile('Scripts/Story.lua') Room('', {})", "Scripts/Story.lua");
        before = globalNames();
        m_ok = m_ok && run("dofile('" + script + "')", script);
        for (const std::string& name : globalNames()) {
            if (before.count(name) == 0)
                m_storyFunctions.push_back(name);
        }
    }
    ~RoomScript() { lua_close(m_state); }
    RoomScript(const RoomScript&) = delete;
    RoomScript& operator=(const RoomScript&) = delete;

    bool ok() const { return m_ok; }

    // The functions the room's script adds for the program to call by name (a puzzle's answer,
    // an answer in a dialog, the lamp lit...), beyond the scene's events.
    const std::vector<std::string>& storyFunctions() const { return m_storyFunctions; }

    // Runs Lua code; false (with a failure) when it raises an error.
    bool run(const std::string& code, const std::string& what)
    {
        if (luaL_loadbuffer(m_state, code.data(), code.size(), what.c_str()) != 0 || lua_pcall(m_state, 0, 0, 0) != 0) {
            ADD_FAILURE() << what << ": " << lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
            return false;
        }
        return true;
    }

    // The names whose entry in the table scene[field] is true.
    std::set<std::string> namesSet(const char* field)
    {
        std::set<std::string> names;
        lua_getglobal(m_state, "scene");
        lua_getfield(m_state, -1, field);
        lua_pushnil(m_state);
        while (lua_next(m_state, -2) != 0) {
            if (lua_toboolean(m_state, -1))
                names.insert(lua_tostring(m_state, -2));
            lua_pop(m_state, 1);
        }
        lua_pop(m_state, 2);
        return names;
    }

    // The look the script has set last, from the look the room is entered at.
    CameraLook look()
    {
        lua_getglobal(m_state, "scene");
        lua_getfield(m_state, -1, "look");
        lua_rawgeti(m_state, -1, 1);
        lua_rawgeti(m_state, -2, 2);
        lua_getfield(m_state, -4, "fov");
        const CameraLook look = CameraLook::fromScript(lua_tointeger(m_state, -3), lua_tointeger(m_state, -2),
                                                       float(lua_tonumber(m_state, -1)));
        lua_pop(m_state, 5);
        return look;
    }

private:
    // The names of the global functions.
    std::set<std::string> globalNames()
    {
        std::set<std::string> names;
        lua_pushnil(m_state);
        while (lua_next(m_state, LUA_GLOBALSINDEX) != 0) {
            if (lua_type(m_state, -2) == LUA_TSTRING && lua_isfunction(m_state, -1))
                names.insert(lua_tostring(m_state, -2));
            lua_pop(m_state, 1);
        }
        return names;
    }

    lua_State* m_state;
    bool m_ok = false;
    std::vector<std::string> m_storyFunctions;
};

class RoomMarkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        m_cwd = here;
        // The room scripts run Scripts/Story.lua from the data folder, as the game does.
        ASSERT_EQ(chdir(kData.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(m_cwd.c_str()), 0); }

    // After a step of the story: what answers a click and what carries a marker agree; false
    // (with failures) when they do not. A thing that takes a click anywhere on the screen at the
    // look the script has set (the raised telescope's view) carries none: there is no place for
    // a marker to point to, and one would sit on whatever of the thing it lay on as if on
    // something to find; the exits under it show none either.
    static bool markersMatch(RoomScript& room, const Description& description, const std::string& step)
    {
        SCOPED_TRACE(step);
        const std::set<std::string> clickable = room.namesSet("pickable");
        const std::set<std::string> marked = room.namesSet("marked");
        bool match = true;
        auto expect = [&match](bool holds) { match = match && holds; return holds; };
        bool screenFilled = false;
        for (const std::string& name : clickable) {
            const auto pick = description.picks.find(name);
            if (pick != description.picks.end() && takesTheWholeScreen(*pick->second, room.look())) {
                screenFilled = true;
                EXPECT_TRUE(expect(!marked.count(name))) << name << " fills the screen but carries a marker";
                EXPECT_TRUE(expect(!description.withMarker.count(name)))
                    << name << " fills the screen but has a marker in the scene description";
                continue;
            }
            EXPECT_TRUE(expect(marked.count(name))) << name << " answers a click but carries no marker";
            EXPECT_TRUE(expect(description.withMarker.count(name))) << name << " has no marker in the scene description";
        }
        // The exits lie under a thing that fills the screen, and their markers go with it.
        for (const std::string& linked : description.exits)
            EXPECT_TRUE(expect(marked.count(linked) != screenFilled))
                << "the exit to " << linked << (screenFilled ? " shows its marker over what fills the screen" : " carries no marker");
        for (const std::string& name : marked) {
            EXPECT_TRUE(expect(clickable.count(name) || description.exits.count(name)))
                << "a marker stays on " << name << ", which does not answer a click";
        }
        return match;
    }

private:
    std::string m_cwd;
};

// The rooms' scripts, found by their scene files.
std::vector<std::string> roomScripts()
{
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData + "/3D")) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".lua")
            scripts.push_back(std::filesystem::relative(path, kData).generic_string());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Plays each room's story as a player might: the room is entered in a new game, every clickable
// thing is clicked in turn, every puzzle of the game is won and every function the room's script
// adds for the story is run, and the room is left and entered again, its scene loaded anew, with
// the conditions all that left.
// After each step check(room, description, step) tells whether all holds; a room's walk ends at
// the first step that fails (every later step would repeat the failure).
void walkEveryRoom(const std::function<bool(RoomScript&, const Description&, const std::string&)>& check)
{
    const std::vector<std::string> scripts = roomScripts();
    ASSERT_FALSE(scripts.empty());
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        Description description = readDescription(std::filesystem::path(script).replace_extension(".xml").string());
        KaFile file;
        KaWarpDescription scene;
        ASSERT_NO_FATAL_FAILURE(readScene(std::filesystem::path(script).replace_extension(".wp"), file, scene));
        for (const KaWarp::AnimData& thing : scene.animations) {
            if (thing.frames.count() == 0)
                continue;
            auto pick = std::make_shared<KaPickMesh>();
            pick->copy(thing.frames[0].pickMesh);
            pick->setEnabled(true);
            description.picks[thing.name.c_str()] = pick;
        }
        RoomScript room(script);
        ASSERT_TRUE(room.ok());
        auto step = [&](const std::string& code, const std::string& what) {
            return room.run(code, what) && check(room, description, what);
        };
        if (!step("OnWarpEnter()", "entering in a new game"))
            continue;
        const std::set<std::string> clickable = room.namesSet("pickable");
        EXPECT_FALSE(clickable.empty()) << "nothing to click";
        bool played = true;
        for (auto name = clickable.begin(); played && name != clickable.end(); ++name)
            played = step("scene.hit = '" + *name + "' OnWarpObjectHit('" + *name + "')", "a click on " + *name);
        for (int puzzle = 0; played && puzzle <= 12; ++puzzle)
            played = step("OnPuzzleWon(" + std::to_string(puzzle) + ")", "puzzle " + std::to_string(puzzle) + " won");
        for (auto name = room.storyFunctions().begin(); played && name != room.storyFunctions().end(); ++name)
            played = step("scene.hit = '' " + *name + "()", "the story's " + *name);
        if (played)
            step("OnWarpLeave() scene.pickable = {} scene.marked = {} OnWarpEnter()",
                 "entering again once the room's story is played");
    }
}

// Through each room's story, after each step the markers match what answers a click.
TEST_F(RoomMarkers, EveryClickableThingOfEveryRoomCarriesAMarkerAndNothingElseDoes)
{
    walkEveryRoom(markersMatch);
}

// How a marker shows on the 480 × 320 screen.
enum class Sight { Whole, Cut, Off };

const float kScreenWidth = 480.0f, kScreenHeight = 320.0f;

// The program's camera of a room on the 480 × 320 screen (or on a window of another size), turned and narrowed to a look as the
// room turns it.
void lookThrough(KaCamera& camera, const CameraLook& look, float width = kScreenWidth, float height = kScreenHeight)
{
    const float kPi = 3.14159265f;
    camera.kind = KaCamera::Perspective;
    camera.setViewport(uint32_t(width), uint32_t(height));
    camera.nearPlane = 1.0f;
    camera.farPlane = 4096.0f;
    camera.fov = look.fov * kPi / 180.0f;
    camera.projection = camera.perspectiveMatrix();
    const float yaw = look.yaw * kPi / 180.0f, pitch = look.pitch * kPi / 180.0f;
    camera.setRotation(KaQuaternion(0.0f, std::sin(yaw / 2.0f), 0.0f, std::cos(yaw / 2.0f)) *
                       KaQuaternion(std::sin(pitch / 2.0f), 0.0f, 0.0f, std::cos(pitch / 2.0f)));
}

bool takesTheWholeScreen(const KaPickMesh& pick, const CameraLook& look)
{
    KaCamera camera;
    lookThrough(camera, look);
    for (float y = 0.5f; y < kScreenHeight; y += 16.0f) {
        for (float x = 0.5f; x < kScreenWidth; x += 16.0f) {
            KaVector3f32 origin, direction, hit;
            float distance = 0.0f;
            camera.getRay(x, y, origin, direction);
            if (!pick.intersect(origin, direction, hit, distance))
                return false;
        }
    }
    return true;
}

// How the marker at `point` (as the scene description holds it) shows on the 480 × 320 screen at
// a look, its 24 × 24 picture centred where the camera projects the point.
Sight markerSight(const KaVector3f32& point, const CameraLook& look)
{
    const float kWidth = kScreenWidth, kHeight = kScreenHeight, kHalf = 12.0f;
    KaCamera camera;
    lookThrough(camera, look);
    const KaVector3f32 at = camera.projectPoint(point);
    if (!(at.z >= 1.0f) || at.x + kHalf <= 0.0f || at.x - kHalf >= kWidth || at.y + kHalf <= 0.0f ||
        at.y - kHalf >= kHeight)
        return Sight::Off;
    if (at.x - kHalf >= 0.0f && at.x + kHalf <= kWidth && at.y - kHalf >= 0.0f && at.y + kHalf <= kHeight)
        return Sight::Whole;
    return Sight::Cut;
}

// Through each room's story, at the look its script has set after each step (a room is entered
// looking straight ahead; the raised telescope looks up through a narrower field): no marker
// shown is cut by the edge of the 480 × 320 screen, and the marker of each thing the step puts
// in the scene shows whole, in the player's sight.
TEST_F(RoomMarkers, EveryMarkerShowsWholeOrNotAtAllAtTheLookTheScriptSets)
{
    std::set<std::string> shownBefore;
    walkEveryRoom([&shownBefore](RoomScript& room, const Description& description, const std::string& step) {
        SCOPED_TRACE(step);
        if (step == "entering in a new game")
            shownBefore.clear();
        const CameraLook look = room.look();
        const std::set<std::string> shown = room.namesSet("pickable");
        bool holds = true;
        for (const std::string& name : room.namesSet("marked")) {
            const auto marker = description.markers.find(name);
            if (marker == description.markers.end())
                continue; // markersMatch tells of a marker the description lacks
            const Sight sight = markerSight(marker->second, look);
            const bool newlyShown = shown.count(name) && !shownBefore.count(name);
            const bool fits = newlyShown ? sight == Sight::Whole : sight != Sight::Cut;
            EXPECT_TRUE(fits) << "the marker of " << name << (sight == Sight::Cut ? " is cut by the screen's edge" : " is out of sight")
                              << " at the look (" << look.yaw << ", " << look.pitch << ") over " << look.fov << " degrees";
            holds = holds && fits;
        }
        shownBefore = shown;
        return holds;
    });
}

// Two markers of a room never lie over each other or nearly touch: a player tells which is which
// at a glance. Each room is swept round at the level look it is entered at, on the 480 × 320
// screen; two markers both shown keep a few pixels between their 24 × 24 pictures.
TEST_F(RoomMarkers, NoTwoMarkersOfARoomLieOverOrBesideEachOther)
{
    const float kSize = 24.0f, kMargin = 4.0f;
    for (const std::string& script : roomScripts()) {
        const Description description =
            readDescription(std::filesystem::path(script).replace_extension(".xml").string());
        std::set<std::pair<std::string, std::string>> reported;
        for (int yaw = 0; yaw < 360; ++yaw) {
            CameraLook look;
            look.yaw = float(yaw);
            KaCamera camera;
            lookThrough(camera, look);
            for (auto a = description.markers.begin(); a != description.markers.end(); ++a) {
                if (markerSight(a->second, look) != Sight::Whole)
                    continue;
                const KaVector3f32 at = camera.projectPoint(a->second);
                for (auto b = std::next(a); b != description.markers.end(); ++b) {
                    if (markerSight(b->second, look) != Sight::Whole || reported.count({a->first, b->first}))
                        continue;
                    const KaVector3f32 other = camera.projectPoint(b->second);
                    if (std::abs(at.x - other.x) < kSize + kMargin && std::abs(at.y - other.y) < kSize + kMargin) {
                        ADD_FAILURE() << script << ": the markers of " << a->first << " and " << b->first
                                      << " show at (" << at.x << ", " << at.y << ") and (" << other.x << ", "
                                      << other.y << "), less than " << kMargin << " pixels apart, at the yaw " << yaw;
                        reported.insert({a->first, b->first});
                    }
                }
            }
        }
    }
}

// The in-game interface shown during play (the health gauge at the left edge, the help and bag
// buttons and the slot of the object in hand at the right) stands where it is whatever the look.
// As the player turns round a room at the level look it is entered at, every marker sweeps across
// the window at its own height: none passes within a few pixels of any of them, at either of the
// two smallest window sizes a player may choose.
template <class Size>
class MarkersClearOfTheInterface : public test::SampleScreensTest<Size> {};

TYPED_TEST_SUITE(MarkersClearOfTheInterface, test::PlayerWindowSizes);

TYPED_TEST(MarkersClearOfTheInterface, NoMarkerPassesUnderTheInterfaceAsTheRoomTurns)
{
    const int width = TypeParam::kWidth, height = TypeParam::kHeight;
    // A marker's picture is 24 × 24 window pixels whatever the window's size; the free border
    // kept round it.
    const int kHalf = 12, kMargin = 4;
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    // Each of them shows at some time of play (the help button when the player has not chosen
    // the help that is always on); where it stands is what counts.
    game.SetCurrentObjectSprite("Inventory/Objects/herb.png");
    struct Element {
        const char* name;
        const char* what;
        int left, right, top, bottom;
    };
    std::vector<Element> elements = {{"healthEmpty", "the health gauge", 0, 0, 0, 0},
                                      {"helpButton", "the help button", 0, 0, 0, 0},
                                      {"inventoryButton", "the bag's button", 0, 0, 0, 0},
                                      {"currentObjectFrame", "the slot of the object in hand", 0, 0, 0, 0}};
    for (Element& element : elements) {
        KaLayout* layout = game.inGameGUI().layout(element.name);
        ASSERT_NE(layout, nullptr) << element.what;
        // The element's window pixels, rows from the top as the pointer gives them.
        element.left = width, element.right = -1, element.top = height, element.bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (layout->isMouseIn(KaVector2s32(x, y))) {
                    element.left = std::min(element.left, x);
                    element.right = std::max(element.right, x);
                    element.top = std::min(element.top, y);
                    element.bottom = std::max(element.bottom, y);
                }
        ASSERT_GE(element.right, element.left) << element.what << " takes no pixel of the window";
    }
    for (const std::string& script : roomScripts()) {
        const Description description =
            readDescription(std::filesystem::path(script).replace_extension(".xml").string());
        for (const auto& marker : description.markers) {
            for (const Element& element : elements) {
                for (int yaw = 0; yaw < 360; ++yaw) {
                    CameraLook look;
                    look.yaw = float(yaw);
                    KaCamera camera;
                    lookThrough(camera, look, float(width), float(height));
                    const KaVector3f32 at = camera.projectPoint(marker.second);
                    if (!(at.z >= 1.0f))
                        continue;
                    // The projection counts rows up from the bottom.
                    const float x = at.x, y = float(height) - at.y;
                    if (x + kHalf + kMargin > element.left && x - kHalf - kMargin <= element.right &&
                        y + kHalf + kMargin > element.top && y - kHalf - kMargin <= element.bottom) {
                        ADD_FAILURE() << script << ": the marker of " << marker.first << " passes at (" << x << ", "
                                      << y << ") within " << kMargin << " pixels of " << element.what << ", x "
                                      << element.left << ".." << element.right << ", y " << element.top << ".."
                                      << element.bottom << ", at the yaw " << yaw;
                        break;
                    }
                }
            }
        }
    }
    game.Unload();
    deleteDeferredObjects();
}

// Where the scene shows a marker: the point of its cube the scene's camera projects the marker
// onto, the opposite of the marker's own point.
KaVector3f32 shownAt(const TiXmlElement& marker)
{
    double x = 0, y = 0, z = 0;
    marker.QueryDoubleAttribute("x", &x);
    marker.QueryDoubleAttribute("y", &y);
    marker.QueryDoubleAttribute("z", &z);
    return KaVector3f32(-float(x), -float(y), -float(z));
}

// The block of the list that the ray from the eye along `direction` meets, with the pixel of
// its picture (columns from the left, rows from the bottom as the picture stores them) it meets
// it at; null when the ray meets none of them.
const KaWarpBloc* blockAt(const KaArray<KaWarpBloc>& blocks, const KaVector3f32& direction, uint32_t columns,
                          uint32_t rows, int size, int& column, int& row)
{
    for (const KaWarpBloc& block : blocks) {
        KaVector3f32 c[4];
        if (!warpCellCorners(block.x(), block.y(), block.face(), columns, rows, c))
            continue;
        const KaVector3f32 across = c[1] - c[0], up = c[3] - c[0];
        KaVector3f32 normal(across.y * up.z - across.z * up.y, across.z * up.x - across.x * up.z,
                            across.x * up.y - across.y * up.x);
        const float facing = normal.x * c[0].x + normal.y * c[0].y + normal.z * c[0].z;
        const float along = normal.x * direction.x + normal.y * direction.y + normal.z * direction.z;
        // The ray meets the block's plane ahead of the eye only when both lie on the same side.
        if (along == 0.0f || facing / along <= 0.0f)
            continue;
        const KaVector3f32 onPlane = direction * (facing / along) - c[0];
        const float u = (onPlane.x * across.x + onPlane.y * across.y + onPlane.z * across.z) /
                        (across.x * across.x + across.y * across.y + across.z * across.z);
        const float v = (onPlane.x * up.x + onPlane.y * up.y + onPlane.z * up.z) / (up.x * up.x + up.y * up.y + up.z * up.z);
        if (u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f) {
            column = int(std::floor(u * float(size)));
            row = int(std::floor(v * float(size)));
            return &block;
        }
    }
    return nullptr;
}

// The cells of an exit element of a scene description, which cut each face into `grid` ×
// `grid` (its nbWarpBlock), as the scene reads them.
KaArray<KaWarpBloc> exitCells(const TiXmlElement& exit, int& grid)
{
    grid = 0;
    exit.QueryIntAttribute("nbWarpBlock", &grid);
    KaArray<KaWarpBloc> cells;
    for (const TiXmlElement* cell = exit.FirstChildElement("block"); cell; cell = cell->NextSiblingElement("block")) {
        int face = 0, x = 0, y = 0;
        cell->QueryIntAttribute("face", &face);
        cell->QueryIntAttribute("offsetX", &x);
        cell->QueryIntAttribute("offsetY", &y);
        KaWarpBloc block;
        block.create(uint32_t(x), uint32_t(y), uint32_t(face), uint32_t(grid), uint32_t(grid));
        cells.append(block);
    }
    return cells;
}

// Opens a scene file and reads its description; the file stays open for its blocks' pictures.
void readScene(const std::filesystem::path& path, KaFile& file, KaWarpDescription& scene)
{
    ASSERT_TRUE(file.Open_2(KaString(path.string().c_str()), KaFile::ModeRead));
    KaWarpReader reader(file, file.GetFileSize(), KaString(path.string().c_str()));
    ASSERT_TRUE(reader.read(scene));
}

// Every room: the marker of each object and animation lies where a click on the scene reaches
// that thing as the room first shows it (its first frame's pick zone) and on a drawn pixel of
// that frame's picture, not on what lies round it; each exit's marker lies on one of the exit's
// cells.
TEST(RoomMarkerPlaces, EveryMarkerSitsOnItsThing)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData + "/3D")) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".wp" || !std::filesystem::exists(std::filesystem::path(path).replace_extension(".xml")))
            continue;
        SCOPED_TRACE(path.string());
        KaFile file;
        KaWarpDescription scene;
        ASSERT_NO_FATAL_FAILURE(readScene(path, file, scene));
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile(std::filesystem::path(path).replace_extension(".xml").string().c_str()));
        for (TiXmlElement* element = document.FirstChildElement(); element; element = element->NextSiblingElement()) {
            const TiXmlElement* marker = element->FirstChildElement("marker");
            if (!marker)
                continue;
            const KaVector3f32 direction = shownAt(*marker);
            const std::string kind = element->Value();
            int column = 0, row = 0;
            if (kind == "exit") {
                const std::string linked = element->Attribute("linkedWarp") ? element->Attribute("linkedWarp") : "";
                int grid = 0;
                const KaArray<KaWarpBloc> cells = exitCells(*element, grid);
                EXPECT_NE(blockAt(cells, direction, uint32_t(grid), uint32_t(grid), 1, column, row), nullptr)
                    << "the marker of the exit to " << linked << " lies off its cells";
                ++checked;
                continue;
            }
            const std::string name = element->Attribute("name") ? element->Attribute("name") : "";
            const KaWarp::AnimData* thing = nullptr;
            for (const KaWarp::AnimData& animation : scene.animations)
                if (std::string(animation.name.c_str()) == name)
                    thing = &animation;
            ASSERT_NE(thing, nullptr) << name << " is not in the scene";
            ASSERT_GT(thing->frames.count(), 0u) << name;
            const KaWarp::Frame& first = thing->frames[0];
            // The scene enables a frame's pick mesh when the script shows it as answering clicks.
            KaPickMesh picks;
            picks.copy(first.pickMesh);
            picks.setEnabled(true);
            KaVector3f32 hit;
            float distance = 0.0f;
            EXPECT_TRUE(picks.intersect(KaVector3f32(0, 0, 0), direction, hit, distance))
                << "a click on the marker of " << name << " does not reach it";
            const int size = 64;
            const KaWarpBloc* block = blockAt(first.blocks, direction, scene.animColumns, scene.animRows, size, column, row);
            if (!block) {
                ADD_FAILURE() << "the marker of " << name << " lies off its picture";
                continue;
            }
            const KaIntrusivePtr<KaImage> picture = block->readPicture(file, scene.formatName);
            ASSERT_FALSE(picture.isNull()) << name;
            ASSERT_EQ(picture->format(), 6) << name << ": the picture has no transparency";
            ASSERT_EQ(picture->width(), size) << name;
            const size_t pixel = (size_t(row) * size_t(picture->width()) + size_t(column)) * 4;
            EXPECT_GT(picture->data()[pixel + 3], 0) << "the marker of " << name << " lies beside it, at pixel ("
                                                     << column << ", " << row << ") of its cell (" << block->x() << ", "
                                                     << block->y() << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no marker found";
}

// Which step x step squares of the wall ahead (face × face pixels, rows from the bottom) a pick
// mesh takes, read from its triangles: the pick cells are squares of the face's grid, two
// triangles each, so each triangle's middle, seen on the face, lies in the square it takes.
// Reading the cells once is far quicker than casting a ray through every square of a large
// thing; a ray through one square in eight each way checks that both agree.
class PickCells {
public:
    PickCells(const KaPickMesh& mesh, int face, int step) : m_face(face), m_step(step), m_side(face / step)
    {
        m_taken.assign(size_t(m_side * m_side), 0);
        const float scale = 1000.0f / float(face);
        for (unsigned i = 0; i < mesh.triangleCount(); ++i) {
            KaVector3f32 a, b, c;
            mesh.getTriangle(i, a, b, c);
            const KaVector3f32 middle((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f);
            // Only the wall ahead: its points look down -z more than any other way.
            if (middle.z >= 0.0f || -middle.z < std::fabs(middle.x) || -middle.z < std::fabs(middle.y))
                continue;
            const float onFace = -500.0f / middle.z;
            const int column = int((middle.x * onFace + 500.0f) / scale) / step;
            const int row = int((middle.y * onFace + 500.0f) / scale) / step;
            if (column >= 0 && column < m_side && row >= 0 && row < m_side)
                m_taken[size_t(row * m_side + column)] = 1;
        }
        KaPickMesh rays;
        rays.copy(mesh);
        rays.setEnabled(true);
        for (int y = 0; y < face; y += 8 * step) {
            for (int x = 0; x < face; x += 8 * step) {
                const KaVector3f32 direction((float(x) + 0.5f) * scale - 500.0f, (float(y) + 0.5f) * scale - 500.0f, -500.0f);
                KaVector3f32 hit;
                float distance = 0.0f;
                EXPECT_EQ(rays.intersect(KaVector3f32(0, 0, 0), direction, hit, distance), takes(x, y))
                    << "the pick mesh's triangles and a ray through (" << x << ", " << y << ") disagree";
            }
        }
    }

    // Whether a click at the pixel (x, y) reaches the mesh.
    bool takes(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_face && y < m_face && m_taken[size_t((y / m_step) * m_side + x / m_step)] != 0;
    }

private:
    int m_face, m_step, m_side;
    std::vector<uint8_t> m_taken;
};

// Every room: a click reaches an object or animation only on its picture or next to it. Each
// frame of each thing is drawn from its blocks; every point of the wall ahead, four pixels
// apart, that the frame's pick zone takes must lie within kNear pixels of a pixel the frame
// draws or encloses (the hole of a coil), so that a click on what lies round a thing (a doorway above a shell, the ladder's rungs
// beside the column) does not take it.
TEST(RoomPickZones, EveryThingAnswersOnlyNearItsPicture)
{
    const int kFace = 512, kCell = 64, kStep = 4, kNear = 4;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData + "/3D")) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".wp")
            continue;
        SCOPED_TRACE(path.string());
        KaFile file;
        KaWarpDescription scene;
        ASSERT_NO_FATAL_FAILURE(readScene(path, file, scene));
        ASSERT_EQ(scene.animColumns * kCell, uint32_t(kFace));
        for (const KaWarp::AnimData& thing : scene.animations) {
            for (unsigned f = 0; f < thing.frames.count(); ++f) {
                const KaWarp::Frame& frame = thing.frames[f];
                // The frame's drawn pixels on the wall ahead, rows from the bottom, and the
                // box of its blocks.
                std::vector<uint8_t> drawn(size_t(kFace * kFace), 0);
                int x0 = kFace, y0 = kFace, x1 = 0, y1 = 0;
                for (const KaWarpBloc& block : frame.blocks) {
                    if (block.face() != 3)
                        continue;
                    const KaIntrusivePtr<KaImage> picture = block.readPicture(file, scene.formatName);
                    ASSERT_FALSE(picture.isNull()) << thing.name.c_str();
                    ASSERT_EQ(picture->format(), 6) << thing.name.c_str();
                    const int bx = int(block.x()) * kCell, by = int(block.y()) * kCell;
                    x0 = std::min(x0, bx);
                    y0 = std::min(y0, by);
                    x1 = std::max(x1, bx + kCell);
                    y1 = std::max(y1, by + kCell);
                    for (int row = 0; row < kCell; ++row)
                        for (int column = 0; column < kCell; ++column)
                            drawn[size_t((by + row) * kFace + bx + column)] =
                                picture->data()[(size_t(row) * kCell + size_t(column)) * 4 + 3] > 0;
                }
                drawn = coveredByPicture(std::move(drawn), kFace);
                const PickCells picks(frame.pickMesh, kFace, kStep);
                int stray = 0, strayX = 0, strayY = 0;
                for (int y = y0; y < y1; y += kStep) {
                    for (int x = x0; x < x1; x += kStep) {
                        if (!picks.takes(x, y))
                            continue;
                        bool near = false;
                        for (int dy = -kNear; dy <= kNear && !near; ++dy)
                            for (int dx = -kNear; dx <= kNear && !near; ++dx)
                                near = x + dx >= 0 && x + dx < kFace && y + dy >= 0 && y + dy < kFace &&
                                       dx * dx + dy * dy <= kNear * kNear && drawn[size_t((y + dy) * kFace + x + dx)];
                        if (!near && stray++ == 0) {
                            strayX = x;
                            strayY = kFace - 1 - y;
                        }
                    }
                }
                EXPECT_EQ(stray, 0) << "a click reaches " << thing.name.c_str() << " (frame " << f << ") at " << stray
                                    << " points more than " << kNear << " pixels from its picture, the first at ("
                                    << strayX << ", " << strayY << ") of the wall ahead, rows from the top";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0) << "no thing found";
}

// What the last frames of the things that stay in the room draw on the wall ahead (512 × 512,
// rows from the bottom), as the scene file holds them.
void keptPixels(const Room& room, KaFile& file, const KaWarpDescription& scene, std::vector<uint8_t>& kept)
{
    const int kFace = 512, kCell = 64;
    kept.assign(size_t(kFace * kFace), 0);
    for (const Thing& thing : room.things) {
        if (thing.leaves)
            continue;
        for (const KaWarp::AnimData& animation : scene.animations) {
            if (std::string(animation.name.c_str()) != thing.name || animation.frames.count() == 0)
                continue;
            for (const KaWarpBloc& block : animation.frames[animation.frames.count() - 1].blocks) {
                const KaIntrusivePtr<KaImage> picture = block.readPicture(file, scene.formatName);
                ASSERT_FALSE(picture.isNull()) << thing.name;
                ASSERT_EQ(picture->format(), 6) << thing.name;
                const int bx = int(block.x()) * kCell, by = int(block.y()) * kCell;
                for (int row = 0; row < kCell; ++row)
                    for (int column = 0; column < kCell; ++column)
                        if (picture->data()[(size_t(row) * kCell + size_t(column)) * 4 + 3] > 0)
                            kept[size_t((by + row) * kFace + bx + column)] = 1;
            }
        }
    }
}

// A room's scene file, open, and its scene description, as the program reads them; base is the
// path without ".wp" or ".xml".
struct RoomFiles {
    KaFile file;
    KaWarpDescription scene;
    TiXmlDocument description;
};

void readRoomFiles(const std::string& base, RoomFiles& files)
{
    ASSERT_NO_FATAL_FAILURE(readScene(base + ".wp", files.file, files.scene));
    ASSERT_TRUE(files.description.LoadFile((base + ".xml").c_str())) << base << ".xml";
}

// Runs check on every room with its files and the pixels of the things that stay in it (see
// keptPixels), each under a trace naming the room's scene.
void forEachRoomWithKeptThings(
    const std::function<void(const Room&, const RoomFiles&, const std::vector<uint8_t>&)>& check)
{
    for (Room (*make)() : {jettyRoom, boathouseRoom, gardenRoom, kitchenRoom, chartRoom, observatoryRoom, galleryRoom}) {
        const Room room = make();
        const std::string base = kData + "/" + room.path;
        SCOPED_TRACE(base);
        RoomFiles files;
        ASSERT_NO_FATAL_FAILURE(readRoomFiles(base, files));
        std::vector<uint8_t> kept;
        ASSERT_NO_FATAL_FAILURE(keptPixels(room, files.file, files.scene, kept));
        check(room, files, kept);
    }
}

// Every room: an exit answers a click only where its doorway is seen. At every point of its face,
// four pixels apart, that the exit's cells in the scene description take, the room's place (as
// the generator builds it) shows no block standing more than kStandsOut in front of the
// doorway's wall above the floor (a counter, a cupboard; the exit's own way, a ladder up to it,
// is no such block), and no thing that stays in the room draws its last frame in the scene file
// (a thing done with, which answers no more clicks), nor only the plain wall round the doorway,
// but on their edge, within kEdge pixels of something else, so that a click on what stands in
// front of a doorway or beside it does not walk out of the room. Each exit still answers
// somewhere.
TEST(RoomExitZones, NoExitAnswersWhereSomethingStandsInFrontOfItsDoorway)
{
    const int kFace = 512, kStep = 4, kEdge = 2;
    const float kStandsOut = 0.15f, kFlush = 0.01f;
    int checked = 0;
    forEachRoomWithKeptThings([&](const Room& room, const RoomFiles& files, const std::vector<uint8_t>& kept) {
        for (const Exit& exit : room.exits) {
            SCOPED_TRACE(exit.linked);
            const TiXmlElement* element = files.description.FirstChildElement("exit");
            while (element && std::string(element->Attribute("linkedWarp") ? element->Attribute("linkedWarp") : "") != exit.linked)
                element = element->NextSiblingElement("exit");
            ASSERT_NE(element, nullptr) << "the scene description has no such exit";
            int grid = 0;
            const KaArray<KaWarpBloc> cells = exitCells(*element, grid);
            const std::vector<FacePoint> points = facePoints(room.place, exit.face, kFace);
            const std::vector<bool> way = wayShown(room.place, exit, kFace);
            int answers = 0, stray = 0, strayX = 0, strayY = 0;
            for (int y = 0; y < kFace; y += kStep) {
                for (int x = 0; x < kFace; x += kStep) {
                    // The point's direction, rows from the top as the face is drawn.
                    float d[3];
                    faceDirection(exit.face, (2.0f * float(x) + 1.0f) / float(kFace) - 1.0f,
                                  1.0f - (2.0f * float(y) + 1.0f) / float(kFace), d);
                    int column = 0, row = 0;
                    if (!blockAt(cells, KaVector3f32(d[0], d[1], d[2]), uint32_t(grid), uint32_t(grid), 1, column, row))
                        continue;
                    ++answers;
                    const FacePoint& point = points[size_t(y * kFace + x)];
                    const bool standsInFront = point.depth < exit.wall - kStandsOut && point.height > kFloor + 0.01f &&
                                               !way[size_t(y * kFace + x)];
                    bool thingKept = exit.face == 3, plainWall = !way[size_t(y * kFace + x)];
                    for (int dy = -kEdge; dy <= kEdge && (thingKept || plainWall); ++dy) {
                        for (int dx = -kEdge; dx <= kEdge && (thingKept || plainWall); ++dx) {
                            const bool inFace = x + dx >= 0 && x + dx < kFace && y + dy >= 0 && y + dy < kFace;
                            thingKept = thingKept && inFace && kept[size_t((kFace - 1 - y - dy) * kFace + x + dx)];
                            plainWall = plainWall && inFace &&
                                        std::fabs(points[size_t((y + dy) * kFace + x + dx)].depth - exit.wall) <= kFlush;
                        }
                    }
                    if ((standsInFront || thingKept || plainWall) && stray++ == 0) {
                        strayX = x;
                        strayY = y;
                    }
                }
            }
            EXPECT_GT(answers, 0) << "the exit answers nowhere";
            EXPECT_EQ(stray, 0) << "the exit answers at " << stray << " points where something stands in front of its doorway, the first at ("
                                << strayX << ", " << strayY << ") of face " << exit.face << ", rows from the top";
            ++checked;
        }
    });
    EXPECT_GT(checked, 0) << "no exit found";
}

// What a click at a point of the wall ahead (pixels of a 512 × 512 face, rows from the top)
// reaches as the room first shows it: the first object or animation whose first frame's pick
// zone takes it, else the exit whose cells do (its linked scene), else nothing (""). The zones
// are read once from the room's files.
class RoomReach {
public:
    RoomReach(const KaWarpDescription& scene, const TiXmlDocument& description)
    {
        for (const KaWarp::AnimData& thing : scene.animations) {
            if (thing.frames.count() == 0)
                continue;
            m_names.push_back(thing.name.c_str());
            m_meshes.emplace_back();
            m_meshes.back().copy(thing.frames[0].pickMesh);
            m_meshes.back().setEnabled(true);
        }
        for (const TiXmlElement* exit = description.FirstChildElement("exit"); exit; exit = exit->NextSiblingElement("exit")) {
            Exit cells;
            cells.linked = exit->Attribute("linkedWarp") ? exit->Attribute("linkedWarp") : "";
            cells.cells = exitCells(*exit, cells.grid);
            m_exits.push_back(cells);
        }
    }

    std::string at(int x, int y) const
    {
        const float scale = 1000.0f / 512.0f;
        const KaVector3f32 direction((float(x) + 0.5f) * scale - 500.0f, 500.0f - (float(y) + 0.5f) * scale, -500.0f);
        for (size_t i = 0; i < m_meshes.size(); ++i) {
            KaVector3f32 hit;
            float distance = 0.0f;
            if (m_meshes[i].intersect(KaVector3f32(0, 0, 0), direction, hit, distance))
                return m_names[i];
        }
        for (const Exit& exit : m_exits) {
            int column = 0, row = 0;
            if (blockAt(exit.cells, direction, uint32_t(exit.grid), uint32_t(exit.grid), 1, column, row))
                return exit.linked;
        }
        return "";
    }

private:
    struct Exit {
        std::string linked;
        int grid = 0;
        KaArray<KaWarpBloc> cells;
    };
    std::vector<std::string> m_names;
    std::deque<KaPickMesh> m_meshes;
    std::vector<Exit> m_exits;
};

// Every exit with a way (a ladder up to a hatch) answers all over it: at every point of the wall
// ahead, four pixels apart, where the way is seen and no thing that stays draws, a click goes
// through the exit, or reaches a thing drawn there first (the lock at the ladder's foot).
TEST(RoomExitZones, AnExitAnswersAllOverItsWay)
{
    const int kFace = 512, kStep = 4;
    int checked = 0;
    forEachRoomWithKeptThings([&](const Room& room, const RoomFiles& files, const std::vector<uint8_t>& kept) {
        for (const Exit& exit : room.exits) {
            if (exit.way.empty())
                continue;
            SCOPED_TRACE(exit.linked);
            ASSERT_EQ(exit.face, 3) << "things stand on the wall ahead only";
            const std::vector<bool> way = wayShown(room.place, exit, kFace);
            const RoomReach reach(files.scene, files.description);
            int seen = 0, dead = 0, deadX = 0, deadY = 0;
            for (int y = 0; y < kFace; y += kStep) {
                for (int x = 0; x < kFace; x += kStep) {
                    if (!way[size_t(y * kFace + x)] || kept[size_t((kFace - 1 - y) * kFace + x)])
                        continue;
                    ++seen;
                    if (reach.at(x, y).empty() && dead++ == 0) {
                        deadX = x;
                        deadY = y;
                    }
                }
            }
            EXPECT_GT(seen, 0) << "the way is seen nowhere";
            EXPECT_EQ(dead, 0) << "a click on the way reaches nothing at " << dead << " of its " << seen
                               << " points, the first at (" << deadX << ", " << deadY << ") of the wall ahead, rows from the top";
            ++checked;
        }
    });
    EXPECT_GT(checked, 0) << "no exit with a way found";
}

// Where things stand before a door or a ladder, a click reaches each thing on its picture and the
// way out round it, even a few pixels from the picture's edge; the lantern's lamp answers all over
// it, roof, glass and pedestal, and not on the sky round it: at these points of the wall ahead
// (pixels, rows from the top).
TEST(RoomClicks, AClickReachesTheThingOnItsPictureAndTheDoorRoundIt)
{
    struct Case {
        const char* scene;
        const char* on;
        int x, y;
        const char* reaches; // a thing's name or an exit's linked scene
    };
    const Case kCases[] = {
        {"3D/cs/Warp_0058", "the padlock's body", 288, 290, "lock"},
        {"3D/cs/Warp_0058", "the shut door right of the padlock", 312, 290, "isle/Warp_0101.wp"},
        {"3D/cs/Warp_0058", "the shut door under the padlock", 288, 314, "isle/Warp_0101.wp"},
        {"3D/isle/Warp_0101", "the radio's speaker", 275, 300, "radi"},
        {"3D/isle/Warp_0101", "the radio's dials", 304, 300, "radi"},
        {"3D/isle/Warp_0101", "the door above the radio, left", 262, 262, "isle/Warp_0102.wp"},
        {"3D/isle/Warp_0101", "the door above the radio, right", 310, 262, "isle/Warp_0102.wp"},
        {"3D/isle/Warp_0101", "the door right of the radio's top", 316, 266, "isle/Warp_0102.wp"},
        {"3D/isle/Warp_0102", "the gateway's pillar beside the wicket", 326, 230, ""},
        {"3D/isle/Warp_0102", "the wicket", 358, 230, "isle/Warp_0101.wp"},
        {"3D/isle/Warp_0103", "the kettle", 234, 282, "stov"},
        {"3D/isle/Warp_0103", "the teapot", 288, 306, "pot"},
        {"3D/isle/Warp_0103", "the door just under the star plate", 243, 264, "isle/Warp_0104.wp"},
        {"3D/isle/Warp_0103", "the door above the teapot", 288, 276, "isle/Warp_0104.wp"},
        {"3D/isle/Warp_0103", "the wall between the two doors", 325, 230, ""},
        {"3D/isle/Warp_0103", "the door to the garden", 340, 230, "isle/Warp_0102.wp"},
        {"3D/isle/Warp_0104", "the column's drums", 224, 290, "colm"},
        {"3D/isle/Warp_0104", "the rungs right of the column's capital", 249, 264, "isle/Warp_0105.wp"},
        {"3D/isle/Warp_0104", "the rungs right of the column's foot", 252, 312, "isle/Warp_0105.wp"},
        {"3D/isle/Warp_0104", "the log book", 285, 288, "desk"},
        {"3D/isle/Warp_0104", "the rungs above the log book", 285, 276, "isle/Warp_0105.wp"},
        {"3D/isle/Warp_0104", "the wall right of the quill", 315, 261, ""},
        {"3D/isle/Warp_0106", "the lamp's roof", 256, 186, "lamp"},
        {"3D/isle/Warp_0106", "the lamp's glass, left", 214, 236, "lamp"},
        {"3D/isle/Warp_0106", "the lamp's glass between two bars", 262, 220, "lamp"},
        {"3D/isle/Warp_0106", "the lamp's great lens", 256, 276, "lamp"},
        {"3D/isle/Warp_0106", "the lamp's pedestal", 256, 380, "lamp"},
        {"3D/isle/Warp_0106", "the sky beside the lamp's roof", 210, 182, ""},
        {"3D/isle/Warp_0106", "the sky right of the lamp's glass", 316, 230, ""},
    };
    for (const Case& c : kCases) {
        RoomFiles files;
        ASSERT_NO_FATAL_FAILURE(readRoomFiles(kData + "/" + c.scene, files));
        EXPECT_EQ(RoomReach(files.scene, files.description).at(c.x, c.y), c.reaches) << c.scene << ": " << c.on;
    }
    // The star plate on the kitchen's door to the chart room is the door's: every point of it.
    RoomFiles files;
    ASSERT_NO_FATAL_FAILURE(readRoomFiles(kData + "/3D/isle/Warp_0103", files));
    const RoomReach kitchen(files.scene, files.description);
    const Disc& plate = kKitchenStarPlate;
    int points = 0, stray = 0;
    std::string first;
    for (int y = int(plate.cy - plate.radius); y <= int(plate.cy + plate.radius); ++y) {
        for (int x = int(plate.cx - plate.radius); x <= int(plate.cx + plate.radius); ++x) {
            if ((float(x) - plate.cx) * (float(x) - plate.cx) + (float(y) - plate.cy) * (float(y) - plate.cy) >
                plate.radius * plate.radius)
                continue;
            ++points;
            const std::string reached = kitchen.at(x, y);
            if (reached != "isle/Warp_0104.wp" && stray++ == 0)
                first = "\"" + reached + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_GT(points, 0);
    EXPECT_EQ(stray, 0) << "a click on the star plate reaches something else than its door at " << stray << " of its "
                        << points << " points, the first " << first;
}

// The raised telescope's view is drawn on the wall ahead, and the markers over the scene: no
// marker shown while it is up lies in sight, or it would show inside the telescope's field.
TEST_F(RoomMarkers, NoMarkerShowsThroughTheRaisedTelescope)
{
    const std::string base = "3D/isle/Warp_0105";
    RoomScript room(base + ".lua");
    ASSERT_TRUE(room.ok());
    const Description description = readDescription(base + ".xml");
    for (const char* before : {"", "orrery_set = true dial_set = true star_set = true"}) {
        SCOPED_TRACE(*before ? "the clock wound" : "the clock not yet wound");
        ASSERT_TRUE(room.run(std::string(before) + " OnWarpEnter() scene.hit = 'tele' OnWarpObjectHit('tele')",
                             "raising the telescope"));
        const CameraLook look = room.look();
        for (const std::string& name : room.namesSet("marked")) {
            const auto marker = description.markers.find(name);
            if (marker != description.markers.end()) {
                EXPECT_EQ(markerSight(marker->second, look), Sight::Off) << "the marker of " << name;
            }
        }
        ASSERT_TRUE(room.run("scene.hit = 'view' OnWarpObjectHit('view')", "lowering the telescope"));
        EXPECT_EQ(room.namesSet("marked").count("isle/Warp_0106.wp"), 1u) << "lowered, the doorway's marker is back";
    }
}

// Calls take(x, row from the top, opacity) for every pixel of the first frame of the telescope's
// view ("view") over the 512 x 512 wall ahead; its pictures keep their rows from the bottom.
template <class Take>
void forEachViewPixel(RoomFiles& files, Take take)
{
    const int kFace = 512, kCell = 64;
    for (const KaWarp::AnimData& thing : files.scene.animations) {
        if (std::string(thing.name.c_str()) != "view" || thing.frames.count() == 0)
            continue;
        for (const KaWarpBloc& block : thing.frames[0].blocks) {
            const KaIntrusivePtr<KaImage> picture = block.readPicture(files.file, files.scene.formatName);
            ASSERT_FALSE(picture.isNull());
            ASSERT_EQ(picture->format(), 6);
            for (int row = 0; row < kCell; ++row)
                for (int column = 0; column < kCell; ++column)
                    take(int(block.x()) * kCell + column, kFace - 1 - (int(block.y()) * kCell + row),
                         picture->data()[(size_t(row) * size_t(kCell) + size_t(column)) * 4 + 3]);
        }
    }
}

// The raised telescope's view is a close-up of the scene, whose notice (the way to lower it)
// shows in the strip along the top of the screen, 32 of its 320 rows (GUI/Common/NoticeStrip.lua):
// the brass rim round the field, seen at the look the script sets, begins below the strip and the
// notice's free border of 4 window pixels at both player window heights. The field of view is
// vertical, so the rim's rows do not depend on the window's width.
TEST_F(RoomMarkers, TheRaisedTelescopesRimLiesBelowTheNoticeStrip)
{
    const std::string base = "3D/isle/Warp_0105";
    RoomScript room(base + ".lua");
    ASSERT_TRUE(room.ok());
    ASSERT_TRUE(room.run("OnWarpEnter() scene.hit = 'tele' OnWarpObjectHit('tele')", "raising the telescope"));
    RoomFiles files;
    ASSERT_NO_FATAL_FAILURE(readRoomFiles(base, files));
    const int kFace = 512;
    // The view's opacity over the wall ahead, rows from the top of the face.
    std::vector<uint8_t> alpha(size_t(kFace * kFace), 0);
    ASSERT_NO_FATAL_FAILURE(forEachViewPixel(files, [&](int x, int fromTop, uint8_t opacity) {
        alpha[size_t(fromTop * kFace + x)] = opacity;
    }));
    KaCamera camera;
    lookThrough(camera, room.look());
    // The first screen row from the top whose middle sees the opaque rim.
    const int kRows = int(kScreenHeight);
    const auto rayAt = [&](int row) {
        KaVector3f32 origin, direction;
        camera.getRay(0.5f * kScreenWidth, float(row) + 0.5f, origin, direction);
        return direction;
    };
    const bool downward = rayAt(0).y > rayAt(kRows - 1).y;
    int rimRow = -1;
    for (int fromTop = 0; fromTop < kRows && rimRow < 0; ++fromTop) {
        const KaVector3f32 d = rayAt(downward ? fromTop : kRows - 1 - fromTop);
        if (d.z >= 0.0f)
            continue;
        const int x = int(std::floor(0.5f * float(kFace) * (1.0f + d.x / -d.z)));
        const int y = int(std::floor(0.5f * float(kFace) * (1.0f - d.y / -d.z)));
        if (x >= 0 && x < kFace && y >= 0 && y < kFace && alpha[size_t(y * kFace + x)] == 255)
            rimRow = fromTop;
    }
    ASSERT_GE(rimRow, 0) << "no rim seen down the middle of the screen";
    const float kStripRows = 32.0f, kMarginPixels = 4.0f;
    for (const int height : {640, 600})
        EXPECT_GE(float(rimRow), kStripRows + kMarginPixels * kScreenHeight / float(height))
            << "the rim begins at row " << rimRow << " of 320, under the notice strip in a window " << height << " high";
}

// The raised telescope's round field, the middle of its view ("view") left undrawn, is centred
// on the wall ahead where the look the observatory's script sets on raising it points: in the
// middle of the screen.
TEST_F(RoomMarkers, TheRaisedTelescopesFieldIsCentredWhereTheScriptMakesItLook)
{
    const std::string base = "3D/isle/Warp_0105";
    RoomScript room(base + ".lua");
    ASSERT_TRUE(room.ok());
    ASSERT_TRUE(room.run("OnWarpEnter() scene.hit = 'tele' OnWarpObjectHit('tele')", "raising the telescope"));
    ASSERT_EQ(room.namesSet("pickable").count("view"), 1u) << "raising the telescope shows no view";
    KaCamera camera;
    lookThrough(camera, room.look());
    KaVector3f32 origin, direction;
    camera.getRay(0.5f * kScreenWidth, 0.5f * kScreenHeight, origin, direction);
    ASSERT_LT(direction.z, 0.0f) << "the look leaves the wall ahead";
    const float kFace = 512.0f;
    const float lookX = 0.5f * kFace * (1.0f + direction.x / -direction.z);
    const float lookY = 0.5f * kFace * (1.0f - direction.y / -direction.z);

    RoomFiles files;
    ASSERT_NO_FATAL_FAILURE(readRoomFiles(base, files));
    double sumX = 0.0, sumY = 0.0, count = 0.0;
    ASSERT_NO_FATAL_FAILURE(forEachViewPixel(files, [&](int x, int fromTop, uint8_t opacity) {
        if (opacity != 0)
            return;
        sumX += x + 0.5;
        sumY += fromTop + 0.5;
        ++count;
    }));
    ASSERT_GT(count, 0.0) << "the view has no field";
    EXPECT_NEAR(sumX / count, lookX, 0.5);
    EXPECT_NEAR(sumY / count, lookY, 0.5);
}

} // namespace
