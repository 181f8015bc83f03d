#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaMap.h"
#include "foundation/KaObject.h"
#include "foundation/KaPath.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaString.h"
#include "foundation/KaVariant.h"
#include "foundation/KaVector3f32.h"
#include "script/KaLuaContext.h"
#include "script/KaLuaScript.h"

#include <lua.hpp>

#include <unordered_set>

class Ka3DObject2;
class KaLayout;
class KaListLayout;
class KaSpriteLayout;
class KaButtonLayout;
class KaCheckboxLayout;
class KaTextLayout;
class KaVideoLayout;
template <class C, class V>
class KaCurveAnim2;

// A user interface described by a Lua file. Loading runs the file in a Lua state of the GUI's
// own, where constructor functions ("KaLayout", "KaListLayout", ...) build layouts and linear
// animations and register each by name in the map of its kind; the owner then looks the
// parts up by name. The GUI owns everything it built: unloading hides the layouts, stops the
// animations and queues them all for deletion at the end of the frame, then closes the state.
// Main thread only.
class KaLuaGUI : public KaObject {
public:
    using PositionAnimation = KaCurveAnim2<KaLayout, KaVector3f32>;
    using AnchorAnimation = KaCurveAnim2<KaLayout, KaVector3f32>;
    using ColorAnimation = KaCurveAnim2<Ka3DObject2, KaColor>;
    using RotationAnimation = KaCurveAnim2<Ka3DObject2, KaQuaternion>;

    KaLuaGUI();
    ~KaLuaGUI() override;
    KaLuaGUI(const KaLuaGUI&) = delete;
    KaLuaGUI& operator=(const KaLuaGUI&) = delete;

    // Unloads, then runs the file at path, else <folder><language>/<file>, else
    // <folder>en/<file> (or the "bin" sibling of the one chosen) in a fresh state. A file that
    // is missing or fails to compile or run is logged and leaves the GUI loaded but empty; the
    // result says whether the file ran to its end.
    bool load(const KaPath& path);
    // Hides, stops and queues for deferred deletion every object built, calls the file's
    // "Unload" function and closes the state. Safe to repeat.
    void unload();
    bool isLoaded() const { return m_loaded; }

    // The layout of that name from the layout maps, searched in the order layouts, button
    // layouts, sprite layouts, text layouts, check-box layouts, list layouts, video layouts;
    // null when none has it. Animations are not searched.
    KaLayout* layout(const KaString& name) const;
    KaListLayout* listLayout(const KaString& name) const;
    KaSpriteLayout* spriteLayout(const KaString& name) const;
    KaButtonLayout* buttonLayout(const KaString& name) const;
    KaCheckboxLayout* checkboxLayout(const KaString& name) const;
    PositionAnimation* layoutPositionLinearAnimation(const KaString& name) const;
    AnchorAnimation* layoutAnchorLinearAnimation(const KaString& name) const;
    KaTextLayout* textLayout(const KaString& name) const;
    KaVideoLayout* videoLayout(const KaString& name) const;
    ColorAnimation* colorLinearAnimation(const KaString& name) const;
    RotationAnimation* rotationLinearAnimation(const KaString& name) const;

    // The global of that name in the GUI's state: a boolean, a number (as a double) or a
    // string; the empty variant for anything else or when there is no state.
    KaVariant value(const KaString& name) const;

    // The constructor functions a GUI file calls, each with one table describing one object.
    // Each returns the new object's handle, or nothing after a logged failure.
    static int layoutBindings(lua_State* L);
    static int listLayoutBindings(lua_State* L);
    static int spriteLayoutBindings(lua_State* L);
    static int buttonLayoutBindings(lua_State* L);
    static int checkboxLayoutBindings(lua_State* L);
    static int layoutPositionLinearAnimationBindings(lua_State* L);
    static int layoutAnchorLinearAnimationBindings(lua_State* L);
    static int textLayoutBindings(lua_State* L);
    static int videoLayoutBindings(lua_State* L);
    static int colorLinearAnimationBindings(lua_State* L);
    static int rotationLinearAnimationBindings(lua_State* L);

private:
    class Construction;
    friend class Construction;

    // Hides, stops and queues every object and empties the maps.
    void releaseObjects();
    // Whether handle is a layout this load built.
    bool ownsLayout(const void* handle) const { return m_layoutHandles.count(handle) != 0; }

    KaLuaContext m_context;
    KaLuaScript m_script;
    KaMap<KaString, KaLayout*> m_layouts;
    KaMap<KaString, KaListLayout*> m_listLayouts;
    KaMap<KaString, KaSpriteLayout*> m_spriteLayouts;
    KaMap<KaString, KaButtonLayout*> m_buttonLayouts;
    KaMap<KaString, KaCheckboxLayout*> m_checkboxLayouts;
    KaMap<KaString, PositionAnimation*> m_positionAnimations;
    KaMap<KaString, AnchorAnimation*> m_anchorAnimations;
    KaMap<KaString, KaTextLayout*> m_textLayouts;
    KaMap<KaString, KaVideoLayout*> m_videoLayouts;
    KaMap<KaString, ColorAnimation*> m_colorAnimations;
    KaMap<KaString, RotationAnimation*> m_rotationAnimations;
    bool m_loaded = false;
    // The handles of the layouts in the maps; a handle a script passes back is used only when
    // it is one of these.
    std::unordered_set<const void*> m_layoutHandles;
};
