// The speakers' portraits of the dialog box show the people the rooms show: every colour that
// fills a good part of a portrait (its face, hair or hat, beard, clothes), apart from the
// medallion's rim and ground, is a colour of the speaker's figure in the room where the speaker
// talks.
#include "RoomFigures.h"
#include "media/KaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using sample::Colour;

const std::string kData = KA_SOURCE_DIR "/data";

TEST(Portraits, EverySpeakerLooksAsInTheRoomWhereTheyTalk)
{
    struct Speaker {
        int character;      // the portrait's number, as the room script's lines give it
        const char* scene;  // the room where the speaker stands
        const char* thing;  // the speaker's figure there
    };
    const Speaker speakers[] = {{2, "3D/isle/Warp_0101.wp", "pim"}, {8, "3D/isle/Warp_0103.wp", "odo"}};
    for (const Speaker& speaker : speakers) {
        const std::string portraitPath = kData + "/2D/Dialogs/Character_" + std::to_string(speaker.character) + ".png";
        SCOPED_TRACE(portraitPath);
        KaImage portrait;
        ASSERT_TRUE(portrait.load(KaString(portraitPath.c_str())));
        ASSERT_EQ(portrait.format(), 6);
        std::map<Colour, int> portraitCounts;
        sample::countColours(portrait, portraitCounts);
        // The medallion's ground is the portrait's commonest colour; its rim is the colour of the
        // middle of the picture's second row from either end.
        std::vector<std::pair<int, Colour>> byCount;
        int opaque = 0;
        for (const auto& entry : portraitCounts) {
            byCount.emplace_back(entry.second, entry.first);
            opaque += entry.second;
        }
        ASSERT_FALSE(byCount.empty());
        std::sort(byCount.rbegin(), byCount.rend());
        const Colour ground = byCount.front().second;
        const uint8_t* top = portrait.data() + (size_t(portrait.height() - 1 - 1) * portrait.width() + portrait.width() / 2) * 4;
        const Colour rim(top[0], top[1], top[2]);

        const std::map<Colour, int> figure = sample::figureColours(kData + "/" + speaker.scene, speaker.thing);
        int checked = 0;
        for (const auto& [count, colour] : byCount) {
            if (count * 100 < opaque * 3 || sample::nearColour(colour, ground) || sample::nearColour(colour, rim))
                continue;
            ++checked;
            // The figure is drawn larger than the portrait, though its lossy pictures shift part of
            // its pixels further: half as many of them at the least.
            int alike = 0;
            for (const auto& drawn : figure)
                alike += sample::nearColour(drawn.first, colour) ? drawn.second : 0;
            const bool inRoom = 2 * alike >= count;
            EXPECT_TRUE(inRoom) << "the portrait's colour (" << std::get<0>(colour) << ", " << std::get<1>(colour) << ", "
                                << std::get<2>(colour) << "), " << count << " pixels, is not " << speaker.thing
                                << "'s in the room";
        }
        EXPECT_GE(checked, 3) << "a portrait shows at least a face, hair or hat and clothes";
    }
}

} // namespace
