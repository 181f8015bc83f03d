#include "ui/KaMainWindow.h"

#include "support/FakeClock.h"
#include "support/RecordingDesktop.h"
#include "ui/KaScreen.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <GL/gl.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using KaMainWindowTest = UiWindowTest;

// A layout that fills its rectangle with one colour when drawn.
class SolidLayout : public KaLayout {
public:
    SolidLayout(float w, float h, KaColor fill) : m_fill(fill)
    {
        setSize(KaVector3f32(w, h, 0));
        setPositionType(Pixel);
    }
    bool render() override
    {
        glPushMatrix();
        glLoadMatrixf(worldTransformationMatrix().data());
        const float w = xSize() / 2;
        const float h = ySize() / 2;
        glColor4ub(m_fill.r, m_fill.g, m_fill.b, m_fill.a);
        glBegin(GL_QUADS);
        glVertex2f(-w, -h);
        glVertex2f(w, -h);
        glVertex2f(w, h);
        glVertex2f(-w, h);
        glEnd();
        glPopMatrix();
        return KaLayout::render();
    }

private:
    KaColor m_fill;
};

PlatformEvent event(PlatformEvent::Type type)
{
    PlatformEvent e;
    e.type = type;
    return e;
}

PlatformEvent sized(int w, int h)
{
    PlatformEvent e = event(PlatformEvent::SizeChanged);
    e.width = w;
    e.height = h;
    return e;
}

PlatformEvent pointer(PlatformEvent::Type type, int x, int y, PlatformEvent::Button button = PlatformEvent::Left)
{
    PlatformEvent e = event(type);
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

int paintCount = 0;
void countPaint()
{
    ++paintCount;
}

} // namespace

TEST_F(KaMainWindowTest, CreatesTheWindowAtItsSizeAndMapsTheFlatCamera)
{
    EXPECT_TRUE(window()->created);
    EXPECT_NE(window()->nativeHandle(), nullptr);
    EXPECT_EQ(window()->platformWindow().clientSize(), (PlatformSize{kWidth, kHeight}));
    EXPECT_EQ(KaScreen::instance()->size.x, float(kWidth));
    EXPECT_EQ(KaScreen::instance()->size.y, float(kHeight));

    const KaCamera& camera = window()->camera2D;
    EXPECT_EQ(camera.kind, KaCamera::Orthographic);
    EXPECT_EQ(camera.viewportWidth, uint32_t(kWidth));
    EXPECT_EQ(camera.viewportHeight, uint32_t(kHeight));
    // The origin at the centre, y growing downward.
    EXPECT_EQ(camera.orthoLeft, -kWidth / 2.0f);
    EXPECT_EQ(camera.orthoRight, kWidth / 2.0f);
    EXPECT_EQ(camera.orthoBottom, kHeight / 2.0f);
    EXPECT_EQ(camera.orthoTop, -kHeight / 2.0f);
    EXPECT_EQ(camera.nearPlane, -2048.0f);
    EXPECT_EQ(camera.farPlane, 2048.0f);

    EXPECT_TRUE(window()->destroy());
    EXPECT_FALSE(window()->created);
    EXPECT_FALSE(window()->destroy());
    EXPECT_EQ(window()->nativeHandle(), nullptr);
}

TEST_F(KaMainWindowTest, NamesTheWindowButRefusesAnEmptyName)
{
    EXPECT_TRUE(window()->setName("Orvendel Part 3"));
    EXPECT_EQ(window()->name(), KaString("Orvendel Part 3"));
    EXPECT_FALSE(window()->setName(""));
    EXPECT_EQ(window()->name(), KaString("Orvendel Part 3"));
    window()->destroy();
    EXPECT_TRUE(window()->setName("VuRidive Application"));
}

TEST_F(KaMainWindowTest, SetSizeResizesTheWindowWhileASystemResizeOnlyFollows)
{
    test::SignalCounter resized(window()->onSizeChanged());

    window()->setSize(KaVector3f32(100, 80, 0));
    EXPECT_EQ(window()->platformWindow().clientSize(), (PlatformSize{100, 80}));
    EXPECT_EQ(window()->xSize(), 100.0f);
    EXPECT_EQ(resized.count, 1);
    drainEvents();

    // The system changed the size itself: layouts, camera and screen follow, the window is
    // not asked to change again.
    window()->windowProc(sized(120, 90));
    EXPECT_EQ(window()->xSize(), 120.0f);
    EXPECT_EQ(window()->ySize(), 90.0f);
    EXPECT_EQ(window()->camera2D.viewportWidth, 120u);
    EXPECT_EQ(window()->camera2D.orthoTop, -45.0f);
    EXPECT_EQ(KaScreen::instance()->size.y, 90.0f);
    EXPECT_EQ(window()->platformWindow().clientSize(), (PlatformSize{100, 80}));
    EXPECT_EQ(resized.count, 2);

    // A minimised window of no size keeps every mapping as it was.
    window()->windowProc(sized(0, 0));
    window()->windowProc(sized(120, 0));
    window()->setSize(KaVector3f32(0, 0, 0));
    EXPECT_EQ(window()->xSize(), 120.0f);
    EXPECT_EQ(window()->camera2D.viewportHeight, 90u);
    EXPECT_EQ(window()->camera2D.orthoBottom, 45.0f);
    EXPECT_EQ(KaScreen::instance()->size.x, 120.0f);
    EXPECT_EQ(resized.count, 2);
}

TEST_F(KaMainWindowTest, RecordsThePointerAndTheButtonMasks)
{
    window()->windowProc(pointer(PlatformEvent::MouseMove, 10, 20));
    window()->windowProc(pointer(PlatformEvent::MouseMove, 12, 25));
    EXPECT_EQ(window()->pointerPosition(0), KaVector2s32(12, 25));
    EXPECT_EQ(window()->pointerPosition(3), KaVector2s32(12, 25));
    EXPECT_EQ(window()->previousPointerPosition(0), KaVector2s32(10, 20));
    EXPECT_EQ(window()->pointerCount(), 1u);

    window()->windowProc(pointer(PlatformEvent::ButtonDown, 12, 25, PlatformEvent::Right));
    EXPECT_EQ(window()->buttonState(0), 4u);
    window()->windowProc(pointer(PlatformEvent::ButtonDown, 12, 25, PlatformEvent::Left));
    EXPECT_EQ(window()->buttonState(0), 6u);
    EXPECT_EQ(window()->previousButtonState(0), 4u);
    window()->windowProc(pointer(PlatformEvent::MouseMove, 20, 28));
    // A button changing at another place counts there.
    window()->windowProc(pointer(PlatformEvent::ButtonUp, 30, 31, PlatformEvent::Right));
    EXPECT_EQ(window()->buttonState(0), 2u);
    EXPECT_EQ(window()->previousButtonState(2), 6u);
    EXPECT_EQ(window()->pointerPosition(0), KaVector2s32(30, 31));
    EXPECT_EQ(window()->previousPointerPosition(0), KaVector2s32(20, 28));
    window()->windowProc(pointer(PlatformEvent::ButtonUp, 30, 31));
    EXPECT_EQ(window()->buttonState(0), 0u);

    window()->windowProc(pointer(PlatformEvent::MouseMove, 40, 41));

    // Each button change and each move with a button held (button 0) is kept, in order and
    // where it happened, until it is taken; the moves before the first press and after the
    // last release are not.
    const std::vector<KaMainWindowBase::PointerChange> edges = window()->takePointerChanges();
    const struct {
        uint32_t button;
        bool down;
        KaVector2s32 position;
    } expected[] = {{KaMainWindowBase::kRightButton, true, {12, 25}},
                    {KaMainWindowBase::kLeftButton, true, {12, 25}},
                    {0, false, {20, 28}},
                    {0, false, {30, 31}},
                    {KaMainWindowBase::kRightButton, false, {30, 31}},
                    {KaMainWindowBase::kLeftButton, false, {30, 31}}};
    ASSERT_EQ(edges.size(), std::size(expected));
    for (size_t i = 0; i < edges.size(); ++i) {
        EXPECT_EQ(edges[i].button, expected[i].button) << i;
        EXPECT_EQ(edges[i].down, expected[i].down) << i;
        EXPECT_EQ(edges[i].position, expected[i].position) << i;
    }
    EXPECT_TRUE(window()->takePointerChanges().empty());
}

// A button change or a move keeps the time the system stamped on its event (the move to where a
// button changed, that of the button); one the system did not stamp counts when it is read.
TEST_F(KaMainWindowTest, APointerChangeKeepsTheTimeTheSystemStampedOnIt)
{
    test::FakeClock clock;
    clock.advanceMilliseconds(1000);
    const uint64_t now = test::FakeClock::microseconds();
    const auto stamped = [](PlatformEvent e, uint64_t time) {
        e.time = time;
        return e;
    };
    window()->windowProc(stamped(pointer(PlatformEvent::ButtonDown, 10, 10), now - 900));
    window()->windowProc(stamped(pointer(PlatformEvent::MouseMove, 20, 10), now - 800));
    window()->windowProc(pointer(PlatformEvent::MouseMove, 30, 10));
    window()->windowProc(stamped(pointer(PlatformEvent::ButtonUp, 40, 10), now - 100));
    std::vector<uint64_t> times;
    for (const KaMainWindowBase::PointerChange& change : window()->takePointerChanges())
        times.push_back(change.time);
    EXPECT_EQ(times, (std::vector<uint64_t>{now - 900, now - 800, now, now - 100, now - 100}));
}

TEST_F(KaMainWindowTest, QuitAndPaintRequests)
{
    paintCount = 0;
    window()->setPaintHandler(&countPaint);
    window()->windowProc(event(PlatformEvent::Exposed));
    EXPECT_EQ(paintCount, 1);
    window()->destroy();
    window()->windowProc(event(PlatformEvent::Exposed));
    EXPECT_EQ(paintCount, 1) << "no frame without a window";
    window()->setPaintHandler(nullptr);

    EXPECT_FALSE(window()->quitRequested);
    window()->platformWindow().postQuit();
    drainEvents();
    EXPECT_TRUE(window()->quitRequested);
}

TEST_F(KaMainWindowTest, FullScreenSwitchesTheDisplayOrFallsBackWithAWarning)
{
    test::RecordingDesktop desktop;
    test::ScopedDesktop scope(desktop);
    const KaVector2s32 desk = window()->desktopSize();
    ASSERT_GT(desk.x, 0);
    window()->destroy();

    // Refused: a warning, and the window stays a borderless one over the desktop.
    desktop.accept = false;
    window()->setSize(KaVector3f32(640, 480, 0));
    window()->setFullscreen(true);
    ASSERT_TRUE(window()->create());
    EXPECT_EQ(desktop.modes, (std::vector<std::string>{"640x480"}));
    EXPECT_EQ(desktop.warnings,
              (std::vector<std::string>{"VuRidive|The Fullscreen Mode Is Not Supported By\nYour Video Card."}));
    EXPECT_FALSE(window()->isFullscreen());
    EXPECT_EQ(window()->xSize(), float(desk.x)) << "the layouts cover the window the system made";
    window()->destroy();

    // Accepted.
    desktop.modes.clear();
    desktop.warnings.clear();
    desktop.accept = true;
    window()->setSize(KaVector3f32(640, 480, 0));
    window()->setFullscreen(true);
    ASSERT_TRUE(window()->create());
    EXPECT_EQ(desktop.modes, (std::vector<std::string>{"640x480"}));
    EXPECT_TRUE(desktop.warnings.empty());
    EXPECT_TRUE(window()->isFullscreen());
    window()->destroy();

    // The desktop already has the window's size: no change at all.
    desktop.modes.clear();
    window()->setSize(KaVector3f32(float(desk.x), float(desk.y), 0));
    ASSERT_TRUE(window()->create());
    EXPECT_TRUE(desktop.modes.empty());
}

TEST_F(KaMainWindowTest, AFullScreenWindowMinimisesWhenItLosesTheFocus)
{
    test::RecordingDesktop desktop;
    test::ScopedDesktop scope(desktop);
    test::SignalCounter activations(window()->activationChanged);

    // Windowed: nothing happens.
    window()->windowProc(event(PlatformEvent::FocusLost));
    EXPECT_FALSE(window()->minimized);
    EXPECT_EQ(activations.count, 0);

    window()->setFullscreen(true);
    window()->windowProc(event(PlatformEvent::FocusLost));
    window()->windowProc(event(PlatformEvent::Minimized));
    EXPECT_TRUE(window()->minimized);
    EXPECT_EQ(activations.count, 1);
    EXPECT_EQ(desktop.restores, 1);

    window()->windowProc(event(PlatformEvent::Restored));
    window()->windowProc(event(PlatformEvent::FocusGained));
    EXPECT_FALSE(window()->minimized);
    EXPECT_EQ(activations.count, 2);
    EXPECT_EQ(desktop.modes, (std::vector<std::string>{std::to_string(kWidth) + "x" + std::to_string(kHeight)}));
}

TEST_F(KaMainWindowTest, TheFlatListDrawsLayoutsFarToNearThroughTheWindowCamera)
{
    // Two overlapping layouts: the later child is nearer and covers the earlier one.
    SolidLayout red(32, 24, KaColor(255, 0, 0, 255));
    SolidLayout green(16, 16, KaColor(0, 255, 0, 255));
    red.setPositionType(KaLayout::Percent);
    red.setPosition(KaVector3f32(0, 0, 0));
    red.setAnchor(KaVector3f32(0, 0, 0));
    green.setPosition(KaVector3f32(0, 0, 0));
    window()->addChild(&red);
    window()->addChild(&green);

    frame();
    // The red layout fills the window's top-left quarter (y grows downward on screen, upward
    // in the framebuffer); the green one is centred and drawn over it.
    EXPECT_EQ(pixel(2, kHeight - 3), rgba(255, 0, 0));
    EXPECT_EQ(pixel(20, kHeight - 22), rgba(255, 0, 0));
    EXPECT_EQ(pixel(kWidth / 2 + 2, kHeight / 2 + 2), rgba(0, 255, 0));
    EXPECT_EQ(pixel(kWidth / 2 - 3, kHeight / 2 + 3), rgba(0, 255, 0));
    EXPECT_EQ(pixel(34, 2), rgba(0, 0, 0));
    EXPECT_EQ(pixel(kWidth - 2, kHeight - 2), rgba(0, 0, 0));
    // The frame ends as it began: depth test on, white, identity.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // Reordering the children reorders the drawing.
    window()->removeChild(&red);
    window()->addChild(&red);
    frame();
    EXPECT_EQ(pixel(kWidth / 2 - 3, kHeight / 2 + 3), rgba(255, 0, 0));
    EXPECT_EQ(pixel(kWidth / 2 + 2, kHeight / 2 - 2), rgba(0, 255, 0));

    // Layouts taken out of the tree are drawn no more.
    window()->removeChild(&red);
    window()->removeChild(&green);
    frame();
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), rgba(0, 0, 0));
}

TEST_F(KaMainWindowTest, DebugModeDrawsTheOutlineAndTheAnchorCross)
{
    KaLayout layout;
    layout.setSize(KaVector3f32(40, 20, 0));
    window()->addChild(&layout);

    frame();
    EXPECT_EQ(pixel(12, kHeight / 2), rgba(0, 0, 0)) << "debug mode off";

    layout.setDebugDrawMode(1);
    frame();
    // The layout covers the columns 12 to 51 and the rows 14 to 33 from the top; the outline
    // runs through its edge pixels, and the anchor cross is centred on pixel (32, 24).
    EXPECT_EQ(pixel(12, kHeight / 2), rgba(0, 255, 0));
    EXPECT_EQ(pixel(51, kHeight / 2), rgba(0, 255, 0));
    EXPECT_EQ(pixel(52, kHeight / 2), rgba(0, 0, 0));
    EXPECT_EQ(pixel(32, kHeight - 1 - 33), rgba(0, 255, 0));
    EXPECT_EQ(pixel(32, kHeight - 1 - 14), rgba(0, 255, 0));
    EXPECT_EQ(pixel(32, kHeight - 1 - 24), rgba(255, 0, 0));
    EXPECT_EQ(pixel(20, kHeight / 2), rgba(0, 0, 0));

    layout.setDebugColor(KaColor(0, 0, 255, 255));
    layout.setVisible(false);
    frame();
    EXPECT_EQ(pixel(12, kHeight / 2), rgba(0, 0, 0)) << "hidden";
    layout.setVisible(true);
    frame();
    EXPECT_EQ(pixel(12, kHeight / 2), rgba(0, 0, 255));
    window()->removeChild(&layout);
}

TEST(KaMainWindow, TheFlatListRunsFromTheSmallestWorldZToTheLargest)
{
    KaMainWindow* window = KaSingleton<KaMainWindow>::instance();
    std::vector<int> order;
    struct Probe : KaLayout {
        Probe(std::vector<int>* order, int id) : order(order), id(id)
        {
            setPositionType(Pixel);
            setPosition(KaVector3f32(0, 0, 0));
        }
        bool render() override
        {
            order->push_back(id);
            return false;
        }
        std::vector<int>* order;
        int id;
    };
    KaLayout holder;
    Probe near(&order, 5), far(&order, 1);
    holder.addChild(&near);
    holder.addChild(&far);
    // Child order would give "near" the smaller depth: the positions say otherwise.
    near.setZPosition(5);
    far.setZPosition(1);
    window->drawList2D.call();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 5}));
}
