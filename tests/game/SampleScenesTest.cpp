// The sample's scenes in data/: every scene loads with its description, and its exits join the
// seven rooms into one walk from the jetty to the lantern gallery that can be walked back.
#include "GameTestSupport.h"

#include "foundation/KaFile.h"
#include "warp/KaSceneWarp.h"

#include <map>
#include <memory>
#include <set>

using namespace gametest;

namespace {

// The seven rooms; the first one is where the reachability walk begins.
const char* const kRooms[] = {
    "3D/cs/Warp_0058.wp",   "3D/isle/Warp_0101.wp", "3D/isle/Warp_0102.wp", "3D/isle/Warp_0103.wp",
    "3D/isle/Warp_0104.wp", "3D/isle/Warp_0105.wp", "3D/isle/Warp_0106.wp",
};

class SampleScenes : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(chdir(KA_SOURCE_DIR "/data"), 0);
    }

    // The scene at path with its description read.
    std::unique_ptr<KaWarp> load(const std::string& path)
    {
        // The scene is read from its .wp file, and its description from the .xml file with the
        // same base name.
        std::unique_ptr<KaWarp> scene(new KaWarp);
        scene->load(path.c_str());
        KaPath description(path.c_str());
        KaSceneWarp().load(description.setExtension("xml"), scene.get());
        return scene;
    }
};

TEST_F(SampleScenes, EveryRoomLoadsWithItsObjectsAndExits)
{
    for (const char* room : kRooms) {
        std::unique_ptr<KaWarp> scene;
        // logOf returns what the load logged, which must be empty.
        const std::string logged = logOf([&] { scene = load(room); });
        EXPECT_TRUE(scene->isLoaded()) << room;
        EXPECT_GT(scene->animationCount(), 0u) << room;
        EXPECT_GT(scene->exits().count(), 0u) << room;
        EXPECT_EQ(logged, "") << room;
        KaPath script(room);
        // Each room has a Lua script with the same base name.
        EXPECT_TRUE(KaFile::Exists(script.setExtension("lua"))) << room;
    }
    // A separate animation scene that must provide the "twnk" animation.
    std::unique_ptr<KaWarp> stars = load("3D/isle/Anim_0201.wp");
    EXPECT_TRUE(stars->isLoaded());
    EXPECT_NE(stars->animation("twnk"), nullptr);
}

TEST_F(SampleScenes, TheExitsJoinTheRoomsBothWays)
{
    std::map<std::string, std::set<std::string>> links;
    for (const char* room : kRooms) {
        std::unique_ptr<KaWarp> scene = load(room);
        for (const KaPath& linked : scene->linkedWarpPaths())
            links[room].insert(linked.c_str());
    }
    std::set<std::string> reached;
    // A vector used as a stack gives a depth-first walk from the first room.
    std::vector<std::string> queue = {kRooms[0]};
    while (!queue.empty()) {
        const std::string room = queue.back();
        queue.pop_back();
        // A room already reached is skipped, so cycles between rooms end the search.
        if (!reached.insert(room).second)
            continue;
        for (const std::string& next : links[room]) {
            // links has keys only for the listed rooms, so an exit to anything else fails here.
            EXPECT_EQ(links.count(next), 1u) << room << " leads to " << next << ", which is not a room";
            EXPECT_EQ(links[next].count(room), 1u) << "no way back from " << next << " to " << room;
            queue.push_back(next);
        }
    }
    // All seven rooms must be reachable from the first.
    EXPECT_EQ(reached.size(), std::size(kRooms));
}

} // namespace
