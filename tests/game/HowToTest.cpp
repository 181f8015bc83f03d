/*
 * Tests the how-to screen by drawing it and reading back pixels and page counts. SetUp writes the
 * menus, the transition, a background, the quit button's two pictures and one picture per page,
 * each page in a colour of its own. Each test enters the screen, runs a frame and then clicks.
 * Covered are page turns, leaving through the transition, the quit button and the language folder
 * the pages come from.
 */
#include "game/HowTo.h"

#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Page i of the how-to is drawn in a colour of its own.
test::Rgba pageColour(int i)
{
    // The red channel alone tells the pages apart: page 0 is 20 and page 10 is 220, so all eleven
    // differ and none passes 255.
    return test::Rgba{uint8_t(20 + 20 * i), 0, 200, 255};
}

class HowToTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        writeMenus();
        writeTransition();
        picture("2D/bd/Colored/Bg.png", 480, 320, 0, 90, 0);
        picture("2D/Menus/Options/Quit.png", 40, 40, 255, 255, 0);
        picture("2D/Menus/Options/Quit_over.png", 40, 40, 255, 128, 0);
        // The loop stops at the first entry of kPages whose first character is NUL, and writes one
        // picture for each entry before it.
        for (int i = 0; HowTo::kPages[i][0] != '\0'; ++i) {
            const test::Rgba c = pageColour(i);
            picture("2D/bd/Colored/en" + std::string(HowTo::kPages[i]), 480, 320, c.r, c.g, c.b);
        }
    }

    HowTo& howTo() { return app()->howTo(); }
};

TEST_F(HowToTest, PagesTurnOnePerClickAndTheLastClickLeavesForTheMainMenu)
{
    howTo().Enter();
    frame();
    EXPECT_EQ(howTo().pagesShown(), 1);
    EXPECT_EQ(pixel(100, 100), pageColour(0));
    // The 40 by 40 quit button spans x and y 440 to 480, so (460, 300) falls on its up picture.
    EXPECT_EQ(pixel(460, 300), rgba(255, 255, 0)) << "the quit button at (440, 280)";
    for (int page = 1; page <= 10; ++page) {
        click(100, 100);
        EXPECT_EQ(howTo().pagesShown(), page + 1);
        EXPECT_EQ(pixel(100, 100), pageColour(page)) << "page " << page;
    }
    EXPECT_FALSE(app()->transition().isVisible());
    // Ten clicks have shown pages 1 to 10; the next one starts the transition instead of turning a
    // page.
    click(100, 100);
    EXPECT_TRUE(app()->transition().isVisible()) << "the eleventh click leaves";
    click(100, 100);
    EXPECT_EQ(howTo().pagesShown(), 11) << "no page turns while the boards close";
    finishTransition();
    EXPECT_TRUE(app()->mainMenu().isShown());
    // Both buttons end disabled, so clicks on the main menu no longer reach the how-to.
    EXPECT_FALSE(howTo().pageButton.button.isEnabled());
    EXPECT_FALSE(howTo().quitButton.button.isEnabled());
}

TEST_F(HowToTest, TheQuitButtonLeavesAtOnceAndTheLandscapeInputStays)
{
    howTo().Enter();
    frame();
    click(460, 300);
    EXPECT_TRUE(app()->transition().isVisible());
    EXPECT_EQ(howTo().pagesShown(), 1);
    finishTransition();
    EXPECT_TRUE(app()->mainMenu().isShown());
    app()->mainMenu().Leave();
    frame();

    // The input mapping is the landscape one still: a second visit turns its pages where clicked.
    click(100, 100);
    // The pointer position reads back exactly as clicked, which shows no other input mapping was
    // left in place.
    EXPECT_EQ(KaInputMgrWrapper::instance()->mousePosition(0), KaVector2s32(100, 100));
    howTo().Enter();
    frame();
    click(100, 100);
    EXPECT_EQ(howTo().pagesShown(), 2);
    EXPECT_EQ(pixel(100, 100), pageColour(1));
}

TEST_F(HowToTest, PagesAreTakenFromTheLanguageFolder)
{
    struct Case {
        const char* language;
        int page;
        const char* path;
    };
    const Case cases[] = {
        {"en", 3, "2D/bd/Colored/en/iButton_1.png"},
        {"fr", 7, "2D/bd/Colored/fr/equipItem_0.png"},
        {"de", 10, "2D/bd/Colored/de/pickedUpObject2_2.png"},
    };
    for (const Case& c : cases) {
        // The language set on KaCore picks the folder; the page index alone picks the file name
        // inside it.
        KaCore::instance()->setLanguage(c.language);
        EXPECT_STREQ(HowTo::pagePath(c.page).c_str(), c.path);
    }
}

} // namespace
