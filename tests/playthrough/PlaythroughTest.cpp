#include "playthrough/Playthrough.h"

TEST_F(Playthrough, TheSampleGameFromTheMainMenuThroughTheStory)
{
    ASSERT_NO_FATAL_FAILURE(opening());
    checkLogHasNoFault();
}
