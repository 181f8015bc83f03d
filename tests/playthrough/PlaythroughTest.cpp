/*
 * Plays the sample game stage by stage in one test. Each stage continues from the last, so a fatal
 * failure stops the run before the final log check.
 */
#include "playthrough/Playthrough.h"

TEST_F(Playthrough, TheSampleGameFromTheMainMenuThroughTheStory)
{
    ASSERT_NO_FATAL_FAILURE(opening());
    ASSERT_NO_FATAL_FAILURE(jetty());
    ASSERT_NO_FATAL_FAILURE(boathouse());
    ASSERT_NO_FATAL_FAILURE(garden());
    ASSERT_NO_FATAL_FAILURE(kitchen());
    ASSERT_NO_FATAL_FAILURE(chartRoom());
    ASSERT_NO_FATAL_FAILURE(observatory());
    ASSERT_NO_FATAL_FAILURE(gallery());
    ASSERT_NO_FATAL_FAILURE(loadMenu());
    ASSERT_NO_FATAL_FAILURE(leaveAndQuit());
    checkLogHasNoFault();
}
