#include "PuzzleTest.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::HasSubstr;

class NeverOpenedPuzzlesTest : public puzzletest::PuzzleTest {};

// The transfusion, picture-grid and switchboard puzzles live with the game, but no puzzle number
// reaches them: a number beyond the eleven puzzles opens nothing and builds none of their screens.
TEST_F(NeverOpenedPuzzlesTest, NoPuzzleNumberOpensThem)
{
    const unsigned screens = Application::instance()->rootLayout().children().count();
    for (const char* number : {"-1", "11", "12", "13", "2147483647"}) {
        const std::string logged = logOf([&] { lua(std::string("ShowPuzzle(") + number + ")"); });
        EXPECT_THAT(logged, HasSubstr(std::string("No puzzle has the number ") + number));
        gameFrame();
    }
    EXPECT_FALSE(game.transfusion().gui().isLoaded());
    EXPECT_FALSE(game.hanjie().gui().isLoaded());
    EXPECT_FALSE(game.disjoncteur().gui().isLoaded());
    EXPECT_EQ(Application::instance()->rootLayout().children().count(), screens);
    EXPECT_EQ(game.disjoncteur().state, PuzzleDisjoncteur::kInitialState);
}

} // namespace
