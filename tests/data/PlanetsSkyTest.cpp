// The orrery's sky as its scroll moves it, on the sample's own screen at the two smallest window
// sizes a player may choose: the scroll sets the sky's anchor and position alike, from 0 (its
// top edge on the screen's plate's) to 1 (its bottom edge on the plate's); only a sky taller than
// the plate moves, and it must cover the whole plate wherever it stops.
#include "SampleWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The orrery's screen on a real window of a player's size.
template <class Size>
class PlanetsSkyTest : public test::SampleWindowTest<Size> {
protected:
    void TearDown() override
    {
        m_gui.unload();
        test::SampleWindowTest<Size>::TearDown();
    }

    KaLuaGUI m_gui;
};

TYPED_TEST_SUITE(PlanetsSkyTest, test::PlayerWindowSizes);

TYPED_TEST(PlanetsSkyTest, TheScrollMovesTheSkyFromItsTopToItsBottomAndItAlwaysFillsTheScreen)
{
    ASSERT_NE(this->load(this->m_gui, "GUI/PuzzlePlanets.lua", "puzzlePlanets"), nullptr);
    // The sky lies on the plate, the screen's 3 by 2 between the window's bands.
    KaLayout* screen = this->m_gui.layout("plate");
    KaLayout* sky = this->m_gui.layout("background");
    ASSERT_TRUE(screen && sky);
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
