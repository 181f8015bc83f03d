/*
 * Runs a GUI file as a Lua script in the GUI's own state. The script calls registered constructor
 * functions (KaLayout, KaButtonLayout and the others) with a table. Each call goes through
 * Construction: it builds the object, applies the table's keys, files the object in the map for
 * its kind under a unique name, and returns a light userdata handle. Later tables pass that handle
 * back as a child or as a button's part. load unloads first, opens the state, publishes constants
 * and constructors, and stores this GUI in the registry before running the file. unload hides or
 * stops every object, queues each for deferred deletion and closes the state.
 */
#include "script/KaLuaGUI.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaResourceManager.h"
#include "script/KaLuaConvert.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaLayout.h"
#include "ui/KaListLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"
#include "ui/KaVideoLayout.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// load stores this GUI under this registry key; constructor calls find it through loadingGUI.
const char* const kThisKey = "__KaLuaGUIThis";

// The most levels a tree of layouts built by one GUI file may have. Drawing, placing and
// hit-testing walk these trees recursively; a script building them in a loop could otherwise
// nest them past what the stack holds.
const unsigned kMaxLayoutLevels = 256;

// The key of an object built without a name: the decimal text of its whole address, which no
// other live object shares.
KaString addressKey(const void* object)
{
    char text[32];
    // The address is widened through intptr_t to long long and written in decimal.
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(reinterpret_cast<intptr_t>(object)));
    return KaString(text);
}

// The GUI whose file is running in L; null once its unload has begun.
KaLuaGUI* loadingGUI(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kThisKey);
    KaLuaGUI* gui = static_cast<KaLuaGUI*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return gui;
}

// A string key of a constructor table, compared byte for byte (length included).
struct Key {
    const char* text;
    size_t length;

    // The lengths are compared first, so "name" does not match "name2" or "nam", and a key with an
    // embedded zero byte matches nothing.
    bool is(const char* name) const { return length == std::strlen(name) && std::memcmp(text, name, length) == 0; }
};

template <class T>
constexpr bool isLayout = std::is_base_of<KaLayout, T>::value;

// The address a handle of the object carries.
template <class T>
const void* handleOf(T* object)
{
    // Layout handles are cast to the KaLayout base, so the address in a handle equals the one
    // layoutHandle checks and casts back to KaLayout.
    if constexpr (isLayout<T>)
        return static_cast<KaLayout*>(object);
    else
        return object;
}

// The start and end values of an animation, by kind.
template <class V>
V readAnimationValue(lua_State* L);
template <>
KaVector3f32 readAnimationValue<KaVector3f32>(lua_State* L)
{
    return KaLuaToKaVector3f32(L, KaVector3f32(0.0f, 0.0f, 0.0f));
}
template <>
KaColor readAnimationValue<KaColor>(lua_State* L)
{
    return KaLuaToKaColor(L);
}
template <>
KaQuaternion readAnimationValue<KaQuaternion>(lua_State* L)
{
    return KaLuaToKaQuaternion(L, KaQuaternion());
}

template <class T>
T* findIn(const KaMap<KaString, T*>& map, const KaString& name)
{
    auto found = map.find(name);
    return found == map.end() ? nullptr : found.value();
}

// Hides (a layout) or stops (an animation) every object of the map, queues each for deferred
// deletion and empties the map.
template <class T>
void release(KaMap<KaString, T*>& map)
{
    // Objects are not deleted here: each is made inert (hidden or stopped) and queued, and the map
    // is emptied.
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        T* object = entry.value();
        if constexpr (isLayout<T>)
            object->setVisible(false);
        else
            object->stop();
        queueDeferredDeletion(object);
    }
    map.clear();
}

} // namespace

// One call of a constructor function: reads the table's entries into a new object of its
// kind, then registers the object in the loading GUI.
class KaLuaGUI::Construction {
public:
    Construction(lua_State* L, KaLuaGUI& gui, const char* kind) : m_state(L), m_gui(gui), m_kind(kind) {}

    // The whole constructor function for objects of type T kept in map; prepare gives a new
    // object what its kind fixes (an animation's driven member).
    template <class T>
    static int run(lua_State* L, const char* kind, KaMap<KaString, T*> KaLuaGUI::*map, void (*prepare)(T&) = nullptr)
    {
        // The table must be the last argument; with no argument or a non-table value, the call
        // returns nothing to the script.
        int table = lua_gettop(L);
        if (table == 0 || !lua_istable(L, table)) {
            logMessage("%s:: the lua value is not a table\n", kind);
            return 0;
        }
        KaLuaGUI* gui = loadingGUI(L);
        if (!gui) {
            logMessage("%s:: no GUI is being loaded\n", kind);
            return 0;
        }
        // The object exists before any key is read, and prepare sets the setter an animation
        // drives before its keys apply.
        T* object = new T;
        if (prepare)
            prepare(*object);
        Construction construction(L, *gui, kind);
        construction.readTable(table, *object);

        const void* handle = handleOf(object);
        KaString name = construction.m_name;
        // A layout uses the name its "name" key set on it; an animation uses the name Construction
        // recorded.
        if constexpr (isLayout<T>)
            name = object->name();
        // An unnamed layout also takes the address key as its own name, so lookups by that name
        // find it.
        if (name.size() == 0) {
            name = addressKey(handle);
            if constexpr (isLayout<T>)
                object->setName(name);
        }
        KaMap<KaString, T*>& names = gui->*map;
        // Names must be unique within one kind's map: the second object with a name is deleted and
        // the script gets nothing back.
        if (names.find(name) != names.end()) {
            logMessage("%s:: multiple objects with name %s\n", kind, logValue(name).c_str());
            delete object;
            return 0;
        }
        names.insert(name, object);
        // Only layouts are recorded as handles, so an animation's handle is refused as a child or
        // a part.
        if constexpr (isLayout<T>)
            gui->m_layoutHandles.insert(handle);
        lua_pushlightuserdata(L, const_cast<void*>(handle));
        return 1;
    }

private:
    template <class T>
    struct Reading {
        Construction* construction;
        T* object;
    };

    // Applies every entry of the table at index to object. The walk runs as a protected call,
    // so that a Lua error raised inside it (a failing metamethod, memory) is logged and ends
    // the walk without unwinding past the new object.
    template <class T>
    void readTable(int index, T& object)
    {
        // reading lives on this C++ frame and reaches walk as light userdata; it is valid only
        // during the lua_pcall below.
        Reading<T> reading{this, &object};
        lua_pushcfunction(m_state, &Construction::walk<T>);
        lua_pushvalue(m_state, index);
        lua_pushlightuserdata(m_state, &reading);
        // On error the message is reported and popped; keys applied before the error stay on the
        // object, which run still registers.
        if (lua_pcall(m_state, 2, 0, 0) != 0) {
            KaLuaState::reportError(KaLuaState::errorText(m_state));
            lua_pop(m_state, 1);
        }
    }

    template <class T>
    static int walk(lua_State* L)
    {
        // The table is argument 1 and the Reading is argument 2.
        Reading<T>* reading = static_cast<Reading<T>*>(lua_touserdata(L, 2));
        Construction& self = *reading->construction;
        lua_pushnil(L);
        while (lua_next(L, 1) != 0) {
            // String keys are attributes and numeric keys are children; keys of any other type are
            // skipped. A string key can be read with lua_tolstring without changing it, so
            // lua_next still works.
            if (lua_type(L, -2) == LUA_TSTRING) {
                Key key{nullptr, 0};
                key.text = lua_tolstring(L, -2, &key.length);
                if (!self.apply(*reading->object, key))
                    logMessage("[KaLuaGUI.%s] Unreconized attribute : %s\n", self.m_kind,
                               logValue(key.text, key.length).c_str());
            } else if (lua_type(L, -2) == LUA_TNUMBER) {
                // Kinds that are not layouts ignore numeric entries.
                if constexpr (isLayout<T>) {
                    if (KaLayout* child = self.layoutHandle("a child"))
                        reading->object->addChild(child);
                }
            }
            lua_pop(L, 1);
        }
        return 0;
    }

    // The layout designated by the value on top: a value that is not user data is ignored
    // quietly; a handle of anything but a layout this GUI built is logged and ignored.
    KaLayout* layoutHandle(const char* role) const
    {
        // The handle must be one this GUI created (ownsLayout), have no parent yet, and be shallow
        // enough to add one more level.
        if (!lua_isuserdata(m_state, -1))
            return nullptr;
        const void* handle = lua_touserdata(m_state, -1);
        if (!m_gui.ownsLayout(handle)) {
            logMessage("[KaLuaGUI.%s] The value given as %s is not a layout of this GUI: ignored.\n", m_kind, role);
            return nullptr;
        }
        KaLayout* layout = static_cast<KaLayout*>(const_cast<void*>(handle));
        // Only a layout without a parent is taken, so a layout cannot be placed twice.
        if (layout->parent()) {
            logMessage("[KaLuaGUI.%s] The layout given as %s already has a parent: ignored.\n", m_kind, role);
            return nullptr;
        }
        // A child whose tree already has 256 levels is refused, so the new parent ends with at
        // most 256: a chain of 255 is accepted, and one of 256 is not.
        if (levelsBelow(layout) >= kMaxLayoutLevels) {
            logMessage("[KaLuaGUI.%s] The layout given as %s holds more than %u levels of layouts: ignored.\n", m_kind,
                       role, kMaxLayoutLevels - 1);
            return nullptr;
        }
        return layout;
    }

    // The levels of the tree under object, counting itself: 1 for an object without children.
    // Every tree a GUI builds is bounded by kMaxLayoutLevels, so this recursion is too.
    static unsigned levelsBelow(KaI3DObject2* object)
    {
        // A leaf gives 1, a layout with one leaf child gives 2, and so on.
        unsigned deepest = 0;
        for (unsigned i = 0, n = object->childCount(); i < n; ++i) {
            unsigned levels = levelsBelow(object->child(i));
            if (levels > deepest)
                deepest = levels;
        }
        return deepest + 1;
    }

    // Gives the widget the layout the value on top designates, through the setter of its role;
    // anything else leaves the widget as it is.
    template <class Widget>
    void setPart(Widget& widget, void (Widget::*setter)(KaLayout*), const Key& key) const
    {
        // The key's text is used as the role in the log line.
        if (KaLayout* part = layoutHandle(key.text))
            (widget.*setter)(part);
    }

    // The keys every layout takes; false when key is none of them.
    bool applyLayoutKey(KaLayout& layout, const Key& key)
    {
        lua_State* L = m_state;
        // size, anchor and position start from the layout's current value, so a table such as {10,
        // 20} changes x and y and keeps z.
        if (key.is("name"))
            layout.setName(KaLuaToKaString(L));
        else if (key.is("sizeType"))
            layout.setSizeType(KaLuaToS32(L));
        else if (key.is("size"))
            layout.setSize(KaLuaToKaVector3f32(L, layout.userSize()));
        else if (key.is("ratio"))
            layout.setRatio(KaLuaToF32(L));
        else if (key.is("ratioMode"))
            layout.setRatioMode(KaLuaToS32(L));
        else if (key.is("safeAreaRatio"))
            layout.setSafeAreaRatio(KaLuaToF32(L));
        else if (key.is("anchor"))
            layout.setAnchor(KaLuaToKaVector3f32(L, layout.anchor()));
        else if (key.is("positionType"))
            layout.setPositionType(KaLuaToS32(L));
        else if (key.is("position"))
            layout.setPosition(KaLuaToKaVector3f32(L, layout.userPosition()));
        else if (key.is("visible"))
            layout.setVisible(KaLuaToBool(L));
        else
            return false;
        return true;
    }

    bool apply(KaLayout& layout, const Key& key) { return applyLayoutKey(layout, key); }

    bool apply(KaListLayout& list, const Key& key)
    {
        if (applyLayoutKey(list, key))
            return true;
        // These keys are reached only after the common layout keys are tried.
        if (key.is("direction"))
            list.direction = KaLuaToKaVector3f32(m_state, list.direction);
        else if (key.is("minimumMargin"))
            list.minimumMargin = KaLuaToKaVector3f32(m_state, list.minimumMargin);
        else if (key.is("maximumMargin"))
            list.maximumMargin = KaLuaToKaVector3f32(m_state, list.maximumMargin);
        else
            return false;
        return true;
    }

    bool apply(KaSpriteLayout& sprite, const Key& key)
    {
        if (applyLayoutKey(sprite, key))
            return true;
        if (!key.is("image"))
            return false;
        // A picture that fails to load is logged here, yet the key still counts as known, so no
        // "Unreconized attribute" line follows.
        const KaPath path(KaLuaToKaString(m_state));
        if (!sprite.load(path))
            logMessage("[KaLuaGUI.%s] The picture %s could not be shown.\n", m_kind, logValue(path).c_str());
        return true;
    }

    bool apply(KaButtonLayout& button, const Key& key)
    {
        if (applyLayoutKey(button, key))
            return true;
        if (key.is("upLayout"))
            setPart(button, &KaButtonLayout::setUpLayout, key);
        else if (key.is("downLayout"))
            setPart(button, &KaButtonLayout::setDownLayout, key);
        else if (key.is("disabledLayout"))
            setPart(button, &KaButtonLayout::setDisabledLayout, key);
        else if (key.is("hitZone"))
            setPart(button, &KaButtonLayout::setHitZone, key);
        else if (key.is("enable"))
            button.setEnable(KaLuaToBool(m_state));
        else if (key.is("clickPassThrough"))
            button.clickPassThrough = KaLuaToBool(m_state);
        else if (key.is("validationSound"))
            button.validationSound = KaLuaToKaString(m_state);
        else
            return false;
        return true;
    }

    bool apply(KaCheckboxLayout& box, const Key& key)
    {
        if (applyLayoutKey(box, key))
            return true;
        if (key.is("activeLayout"))
            setPart(box, &KaCheckboxLayout::setActiveLayout, key);
        else if (key.is("unactiveLayout"))
            setPart(box, &KaCheckboxLayout::setUnactiveLayout, key);
        else if (key.is("activeDisabledLayout"))
            setPart(box, &KaCheckboxLayout::setActiveDisabledLayout, key);
        else if (key.is("unactiveDisabledLayout"))
            setPart(box, &KaCheckboxLayout::setUnactiveDisabledLayout, key);
        else if (key.is("hitZone"))
            setPart(box, &KaCheckboxLayout::setHitZone, key);
        else if (key.is("clickPassThrough"))
            box.clickPassThrough = KaLuaToBool(m_state);
        else if (key.is("activationSound"))
            box.activationSound = KaLuaToKaString(m_state);
        else if (key.is("unactivationSound"))
            box.unactivationSound = KaLuaToKaString(m_state);
        else
            return false;
        return true;
    }

    bool apply(KaTextLayout& text, const Key& key)
    {
        if (applyLayoutKey(text, key))
            return true;
        if (key.is("text"))
            text.setText(KaLuaToKaString(m_state));
        else if (key.is("interLine") || key.is("interline"))
            text.setInterline(KaLuaToF32(m_state));
        else
            return false;
        return true;
    }

    bool apply(KaVideoLayout& video, const Key& key)
    {
        if (applyLayoutKey(video, key))
            return true;
        if (!key.is("video"))
            return false;
        video.open(KaLuaToKaString(m_state));
        return true;
    }

    // The keys of the linear animations. "layout" is taken and ignored: the owner of the GUI
    // gives the animation its target.
    template <class C, class V>
    bool apply(KaCurveAnim2<C, V>& animation, const Key& key)
    {
        lua_State* L = m_state;
        // An animation's name goes to m_name, which run uses as its key.
        if (key.is("name"))
            m_name = KaLuaToKaString(L);
        else if (key.is("duration"))
            animation.duration = KaLuaToF32(L);
        else if (key.is("startValue"))
            animation.start = readAnimationValue<V>(L);
        else if (key.is("endValue"))
            animation.end = readAnimationValue<V>(L);
        else if (key.is("curve"))
            animation.setCurve(KaLuaToF32KaArray(L));
        else if (!key.is("layout"))
            return false;
        return true;
    }

    lua_State* m_state;
    KaLuaGUI& m_gui;
    const char* m_kind;
    // An animation's "name" (a layout keeps its own).
    KaString m_name;
};

KaLuaGUI::KaLuaGUI()
{
    // The context is opened and bound at construction; load reopens it for each file.
    m_context.create();
    m_script.setContext(&m_context);
}

KaLuaGUI::~KaLuaGUI()
{
    unload();
}

bool KaLuaGUI::load(const KaPath& path)
{
    // Objects and the state of an earlier file are released before the new one is read.
    unload();

    KaPath chosen = KaResourceManager::localizedPath(path);
    // When no localized file is found, the path is rebuilt as the file's directory followed by
    // "en/" and its file name.
    if (chosen.size() == 0)
        chosen = KaPath(path.directory() + "en/" + path.fileName());

    // unload closed the previous state, so the new file starts in a reopened state.
    m_context.create();
    // Plain integer globals: Pixel and None are both 0, and Percent and LetterBox are both 1. A
    // script that assigns a global with one of these names replaces it for the rest of that file.
    m_context.setGlobal("Pixel", int32_t(0));
    m_context.setGlobal("Percent", int32_t(1));
    m_context.setGlobal("None", int32_t(0));
    m_context.setGlobal("LetterBox", int32_t(1));
    m_context.setGlobal("PanScan", int32_t(2));
    m_context.registerFunction("KaLayout", &KaLuaGUI::layoutBindings);
    m_context.registerFunction("KaListLayout", &KaLuaGUI::listLayoutBindings);
    m_context.registerFunction("KaSpriteLayout", &KaLuaGUI::spriteLayoutBindings);
    m_context.registerFunction("KaButtonLayout", &KaLuaGUI::buttonLayoutBindings);
    m_context.registerFunction("KaCheckboxLayout", &KaLuaGUI::checkboxLayoutBindings);
    m_context.registerFunction("KaLayoutPositionLinearAnimation", &KaLuaGUI::layoutPositionLinearAnimationBindings);
    m_context.registerFunction("KaLayoutAnchorLinearAnimation", &KaLuaGUI::layoutAnchorLinearAnimationBindings);
    m_context.registerFunction("KaTextLayout", &KaLuaGUI::textLayoutBindings);
    m_context.registerFunction("KaVideoLayout", &KaLuaGUI::videoLayoutBindings);
    m_context.registerFunction("KaColorLinearAnimation", &KaLuaGUI::colorLinearAnimationBindings);
    m_context.registerFunction("KaRotationLinearAnimation", &KaLuaGUI::rotationLinearAnimationBindings);
    // This must be set before the script runs, because each constructor call finds its GUI through
    // this key.
    m_context.setRegistryPointer(kThisKey, this);

    m_script.setContext(&m_context);
    m_script.load(chosen);
    const bool ran = m_script.run();
    // A file that stops on an error leaves an empty GUI: everything it built is released.
    if (!ran) {
        logMessage("[KaLuaGUI::load] %s s'est arrete sur une erreur : l'interface reste vide.\n",
                   logValue(m_script.path()).c_str());
        releaseObjects();
    }
    // Set even after a failed run; the return value reports the failure instead.
    m_loaded = true;
    // True only when the script ran and had source to run.
    return ran && m_script.hasSource();
}

void KaLuaGUI::releaseObjects()
{
    release(m_layouts);
    release(m_listLayouts);
    release(m_spriteLayouts);
    release(m_buttonLayouts);
    release(m_checkboxLayouts);
    release(m_positionAnimations);
    release(m_anchorAnimations);
    release(m_textLayouts);
    release(m_videoLayouts);
    release(m_colorAnimations);
    release(m_rotationAnimations);
    // The handle set is emptied together with the maps, so the address of a released layout is no
    // longer accepted.
    m_layoutHandles.clear();
}

void KaLuaGUI::unload()
{
    releaseObjects();
    // The file's "Unload" runs while the state closes; what it might still build has no GUI
    // to go to.
    m_context.setRegistryPointer(kThisKey, nullptr);
    m_context.close();
    m_loaded = false;
}

KaLayout* KaLuaGUI::layout(const KaString& name) const
{
    // Names are unique only within each kind's map, so the first map that holds the name wins: if
    // a plain layout and a button are both named "quit", the plain layout is returned.
    if (KaLayout* found = findIn(m_layouts, name))
        return found;
    if (KaLayout* found = findIn(m_buttonLayouts, name))
        return found;
    if (KaLayout* found = findIn(m_spriteLayouts, name))
        return found;
    if (KaLayout* found = findIn(m_textLayouts, name))
        return found;
    if (KaLayout* found = findIn(m_checkboxLayouts, name))
        return found;
    if (KaLayout* found = findIn(m_listLayouts, name))
        return found;
    return findIn(m_videoLayouts, name);
}

KaListLayout* KaLuaGUI::listLayout(const KaString& name) const
{
    return findIn(m_listLayouts, name);
}

KaSpriteLayout* KaLuaGUI::spriteLayout(const KaString& name) const
{
    return findIn(m_spriteLayouts, name);
}

KaButtonLayout* KaLuaGUI::buttonLayout(const KaString& name) const
{
    return findIn(m_buttonLayouts, name);
}

KaCheckboxLayout* KaLuaGUI::checkboxLayout(const KaString& name) const
{
    return findIn(m_checkboxLayouts, name);
}

KaLuaGUI::PositionAnimation* KaLuaGUI::layoutPositionLinearAnimation(const KaString& name) const
{
    return findIn(m_positionAnimations, name);
}

KaLuaGUI::AnchorAnimation* KaLuaGUI::layoutAnchorLinearAnimation(const KaString& name) const
{
    return findIn(m_anchorAnimations, name);
}

KaLuaGUI::ColorAnimation* KaLuaGUI::colorLinearAnimation(const KaString& name) const
{
    return findIn(m_colorAnimations, name);
}

KaLuaGUI::RotationAnimation* KaLuaGUI::rotationLinearAnimation(const KaString& name) const
{
    return findIn(m_rotationAnimations, name);
}

KaTextLayout* KaLuaGUI::textLayout(const KaString& name) const
{
    return findIn(m_textLayouts, name);
}

KaVideoLayout* KaLuaGUI::videoLayout(const KaString& name) const
{
    return findIn(m_videoLayouts, name);
}

KaVariant KaLuaGUI::value(const KaString& name) const
{
    // The value is read from the globals of this GUI's own state.
    return m_context.global(name.c_str());
}

int KaLuaGUI::layoutBindings(lua_State* L)
{
    return Construction::run(L, "layoutBindings", &KaLuaGUI::m_layouts);
}

int KaLuaGUI::listLayoutBindings(lua_State* L)
{
    return Construction::run(L, "listLayoutBindings", &KaLuaGUI::m_listLayouts);
}

int KaLuaGUI::spriteLayoutBindings(lua_State* L)
{
    return Construction::run(L, "spriteLayoutBindings", &KaLuaGUI::m_spriteLayouts);
}

int KaLuaGUI::buttonLayoutBindings(lua_State* L)
{
    return Construction::run(L, "buttonLayoutBindings", &KaLuaGUI::m_buttonLayouts);
}

int KaLuaGUI::checkboxLayoutBindings(lua_State* L)
{
    return Construction::run(L, "checkboxLayoutBindings", &KaLuaGUI::m_checkboxLayouts);
}

int KaLuaGUI::layoutPositionLinearAnimationBindings(lua_State* L)
{
    // Each captureless lambda converts to a plain function pointer and sets the member the
    // animation drives.
    return Construction::run<PositionAnimation>(L, "layoutPositionLinearAnimationBindings",
                                                &KaLuaGUI::m_positionAnimations,
                                                [](PositionAnimation& a) { a.method = &KaLayout::setPosition; });
}

int KaLuaGUI::layoutAnchorLinearAnimationBindings(lua_State* L)
{
    return Construction::run<AnchorAnimation>(L, "layoutAnchorLinearAnimationBindings",
                                              &KaLuaGUI::m_anchorAnimations,
                                              [](AnchorAnimation& a) { a.method = &KaLayout::setAnchor; });
}

int KaLuaGUI::textLayoutBindings(lua_State* L)
{
    return Construction::run(L, "textLayoutBindings", &KaLuaGUI::m_textLayouts);
}

int KaLuaGUI::videoLayoutBindings(lua_State* L)
{
    return Construction::run(L, "videoLayoutBindings", &KaLuaGUI::m_videoLayouts);
}

int KaLuaGUI::colorLinearAnimationBindings(lua_State* L)
{
    return Construction::run<ColorAnimation>(L, "colorLinearAnimationBindings", &KaLuaGUI::m_colorAnimations,
                                             [](ColorAnimation& a) { a.method = &Ka3DObject2::setColor; });
}

int KaLuaGUI::rotationLinearAnimationBindings(lua_State* L)
{
    return Construction::run<RotationAnimation>(L, "rotationLinearAnimationBindings",
                                                &KaLuaGUI::m_rotationAnimations,
                                                [](RotationAnimation& a) { a.method = &Ka3DObject2::setRotation; });
}
