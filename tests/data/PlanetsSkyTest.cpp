// The orrery's sky as its scroll moves it, on the sample's own screen at the two smallest window
// sizes a player may choose: the scroll sets the sky's anchor and position alike, from 0 (its
// top edge on the screen's) to 1 (its bottom edge on the screen's); only a sky taller than the
// screen moves, and it must cover the whole screen wherever it stops.
#include "game/Application.h"
#include "game/FreshApplication.h"
#include "script/KaLuaGUI.h"
#include "support/LogCapture.h"
#include "ui/KaLayout.h"
#include "ui/UiWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

template <int Width, int Height>
struct WindowSize {
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;
};

// The sample's data folder as the working folder, the application's screen mapping on a real
// window of the size, and a root layout over the whole window for the puzzle's GUI file.
template <class Size>
class PlanetsSkyTest : public UiWindowTestSized<Size::kWidth, Size::kHeight> {
    using Base = UiWindowTestSized<Size::kWidth, Size::kHeight>;

protected:
    void SetUp() override
    {
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(kData);
        Application* application = Application::instance();
        Base::window()->onSizeChanged().remove(application, &Application::onWindowSizeChanged);
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        application->onWindowSizeChanged();
        m_root.setSizeType(KaLayout::Percent);
        m_root.setSize(KaVector3f32(1, 1, 0));
        Base::window()->addChild(&m_root);
    }

    void TearDown() override
    {
        m_gui.unload();
        Base::window()->removeChildren();
        test::FreshApplication::end();
        Base::TearDown();
        std::filesystem::current_path(m_savedFolder);
    }

    test::FreshApplication m_freshApplication;
    KaLayout m_root;
    KaLuaGUI m_gui;

private:
    std::filesystem::path m_savedFolder;
};

using Sizes = ::testing::Types<WindowSize<960, 640>, WindowSize<800, 600>>;
TYPED_TEST_SUITE(PlanetsSkyTest, Sizes);

TYPED_TEST(PlanetsSkyTest, TheScrollMovesTheSkyFromItsTopToItsBottomAndItAlwaysFillsTheScreen)
{
    {
        test::LogCapture log;
        this->m_gui.load("GUI/PuzzlePlanets.lua");
        EXPECT_EQ(log.text(), "");
    }
    KaLayout* screen = this->m_gui.layout("puzzlePlanets");
    KaLayout* sky = this->m_gui.layout("background");
    ASSERT_TRUE(screen && sky);
    this->m_root.addChild(screen);
    const float screenHeight = screen->ySize();
    ASSERT_GT(screenHeight, 0.0f);
    EXPECT_GE(sky->xSize(), screen->xSize()) << "the sky covers the screen's width";
    EXPECT_GT(sky->ySize(), screenHeight) << "the sky is taller than the screen";
    // The screen's top and bottom edges in the sky's own space, with the scroll stopped at y.
    auto shown = [&](float y, float& top, float& bottom) {
        sky->setAnchor(KaVector3f32(0.5f, y, 0));
        sky->setPosition(KaVector3f32(0.5f, y, 0));
        const KaMatrix4x4 toSky = sky->worldTransformationMatrix().inverse() * screen->worldTransformationMatrix();
        top = toSky.transform(KaVector3f32(0, screenHeight / 2, 0)).y;
        bottom = toSky.transform(KaVector3f32(0, -screenHeight / 2, 0)).y;
    };
    const float half = sky->ySize() / 2;
    float firstTop = 0, firstBottom = 0, lastTop = 0, lastBottom = 0;
    shown(0.0f, firstTop, firstBottom);
    shown(1.0f, lastTop, lastBottom);
    for (float edge : {firstTop, firstBottom, lastTop, lastBottom})
        EXPECT_LE(std::fabs(edge), half + 0.5f) << "the screen shows past the sky's edge";
    // The two ends show parts of the sky at least half a screen apart.
    EXPECT_GE(std::fabs(firstTop - lastTop), screenHeight / 2)
        << "the scroll moves the sky by " << std::fabs(firstTop - lastTop) << " of a screen " << screenHeight
        << " high";
}

} // namespace
