// The diary and the recipe book, opened on a real window at the two smallest window sizes a
// player may choose: the open book keeps the shape it is drawn in, whatever the window's, so that
// the sketches on its pages stay round and its letters upright, and the book itself still covers
// the whole window so that no click reaches the screens behind it.
#include "SampleWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <class Size>
class BookShapeTest : public test::SampleWindowTest<Size> {
protected:
    void TearDown() override
    {
        m_gui.unload();
        test::SampleWindowTest<Size>::TearDown();
    }

    KaLuaGUI m_gui;
};

TYPED_TEST_SUITE(BookShapeTest, test::PlayerWindowSizes);

TYPED_TEST(BookShapeTest, BothBooksKeepTheirPagesShapeAndCoverTheWindow)
{
    struct Book {
        const char* file;
        const char* top;
    };
    // A page is drawn 200 x 260 units of the book's 480 x 320.
    const float pageShape = 200.0f / 260.0f;
    for (const Book& book : {Book{"Diary/DiaryGUI.lua", "diary"}, Book{"Recipies/RecipiesGUI.lua", "recipies"}}) {
        SCOPED_TRACE(book.file);
        KaLayout* screen = this->load(this->m_gui, book.file, book.top);
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->xSize(), float(TypeParam::kWidth));
        EXPECT_FLOAT_EQ(screen->ySize(), float(TypeParam::kHeight));
        for (const char* side : {"leftPage", "rightPage"}) {
            KaLayout* page = this->m_gui.layout(side);
            ASSERT_NE(page, nullptr) << side;
            ASSERT_GT(page->ySize(), 0.0f) << side;
            EXPECT_NEAR(page->xSize() / page->ySize(), pageShape, 0.01f)
                << side << " drawn " << page->xSize() << " x " << page->ySize() << " pixels";
        }
        this->m_root.removeChildren();
        this->m_gui.unload();
    }
}

} // namespace
