#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaVector2s32.h"
#include "media/KaCamera.h"
#include "ui/KaLayout.h"

#include <cstdint>
#include <vector>

// The root of the layout tree and the platform-independent half of the program's window: it
// keeps the pointer state the window records, owns the orthographic camera of the flat layouts
// and the two draw lists run once per frame. Its size and position are always in pixels; the
// layouts below it are drawn with the origin at the window's centre and y growing downward.
class KaMainWindowBase : public KaLayout {
public:
    // Button bits of buttonState.
    static constexpr uint32_t kLeftButton = 2;
    static constexpr uint32_t kRightButton = 4;

    KaMainWindowBase();
    ~KaMainWindowBase() override;

    // The window's size and position types never change.
    void setSizeType(int type) override;
    void setPositionType(int type) override;

    virtual bool destroy() = 0;
    virtual bool create() = 0;
    virtual void* nativeHandle() = 0;
    virtual unsigned pointerCount() = 0;
    virtual KaVector2s32 pointerPosition(unsigned index) = 0;
    virtual KaVector2s32 previousPointerPosition(unsigned index) = 0;
    virtual uint32_t buttonState(unsigned index) = 0;
    virtual uint32_t previousButtonState(unsigned index) = 0;

    // A change of the pointer: a button going down or up, or a move made while a button is
    // held (button 0), at the pointer position and the time it happened at (the timers' clock,
    // in microseconds).
    struct PointerChange {
        uint32_t button = 0;
        bool down = false;
        KaVector2s32 position;
        uint64_t time = 0;
        bool isMove() const { return button == 0; }
    };
    // Every button change and every move with a button held recorded since the last call,
    // oldest first; the record starts empty again. The masks and the position above only show
    // the newest state, which a frame reading them alone would miss when a press and a release,
    // or the turns of a drag, came before it.
    std::vector<PointerChange> takePointerChanges();
    virtual void setFullscreen(bool fullscreen);
    virtual bool isFullscreen();

    // The window is not moved through the layout tree.
    void setPosition(const KaVector3f32& position) override;
    // Sets the size in pixels (z of the user size becomes 100).
    void setSize(const KaVector3f32& size) override;

    // Makes the flat camera orthographic and fits it to the current size.
    void setupCamera2D();
    // Viewport (0, 0, w, h) and bounds with the origin at the centre and y growing downward.
    // A side outside 1 to 65536 pixels keeps the previous mapping.
    void resizeCamera2D(const KaVector3f32& size);
    // The frame's drawing: the 3D list, then the flat list through the flat camera with depth
    // testing and depth writes off (far to near), then the state a frame starts from.
    void renderLists();

    bool quitRequested = false;
    KaCamera camera2D;
    KaSignal0Param drawList3D;
    // Draw callbacks of layouts and flat widgets, each with minus its world z as priority.
    KaSignal0Param drawList2D;

protected:
    // The buttons become `buttons` at the current cursor position: the masks follow and each
    // changed button is recorded as an edge, at `time` (the timers' clock) when the system told
    // when it happened, else now.
    void changeButtons(uint32_t buttons, uint64_t time = 0);
    // The pointer is at position now; a move made while a button is held is recorded, at
    // `time` (the timers' clock) when the system told when it happened, else now.
    void moveCursor(const KaVector2s32& position, uint64_t time = 0);

    KaVector2s32 m_cursorPosition;
    KaVector2s32 m_previousCursorPosition;
    uint32_t m_buttons = 0;
    uint32_t m_previousButtons = 0;
    bool m_fullscreen = false;
    std::vector<PointerChange> m_pointerChanges;

private:
    void record(const PointerChange& change);
};
