#pragma once
// The sample game of data/ played in the test's window from a save the test writes: the sample's
// data folder is the working folder, and the game starts in a chosen scene with chosen conditions
// of the story set. Time moves only when the test moves it (GameTest).
#include "GameTestSupport.h"

#include "screens/Notifier.h"
#include "ui/KaTextLayout.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gametest {

class SampleGameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(chdir(KA_SOURCE_DIR "/data"), 0);
    }

    std::string current() { return game.currentWarp() ? game.currentWarp()->path().c_str() : ""; }

    // The text of the notice on screen, "" when none shows.
    std::string notice()
    {
        KaTextLayout* text = game.notifier().gui().textLayout("text");
        return game.notifier().isShowing() && text ? text->textBlock().text().c_str() : "";
    }

    // The frame the running scene shows of an animation, -1 when it has none of that name.
    int frameOf(const char* name)
    {
        KaWarp::AnimData* animation = game.currentWarp() ? game.currentWarp()->animation(name) : nullptr;
        return animation ? animation->current : -1;
    }

    // Starts a game from a save in that scene with those conditions set, and lets the scene
    // switch end.
    void startFrom(const std::string& scene, const std::vector<std::string>& conditions)
    {
        std::string save = "<?xml version=\"1.0\" ?>\n<WarpName name=\"" + scene + "\" />\n";
        for (const std::string& condition : conditions)
            save += "<Boolean name=\"" + condition + "\" value=\"1\" />\n";
        const KaPath path = userFolderPath(KaPath("save.xml"));
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path.c_str();
        std::fputs(save.c_str(), file);
        std::fclose(file);
        game.LoadInGame();
        game.Start("save.xml");
        advance(1100);
    }
};

} // namespace gametest
