// The speakers' portraits of the dialog box show the people the rooms show: every colour that
// fills a good part of a portrait (its face, hair or hat, beard, clothes), apart from the
// medallion's rim and ground, is a colour of the speaker's figure in the room where the speaker
// talks.
#include "foundation/KaFile.h"
#include "media/KaImage.h"
#include "warp/KaWarpBloc.h"
#include "warp/KaWarpReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

using Colour = std::tuple<int, int, int>;

// Colours alike but for what the scene's lossy pictures shift them by.
bool near(const Colour& a, const Colour& b)
{
    return std::abs(std::get<0>(a) - std::get<0>(b)) <= 12 && std::abs(std::get<1>(a) - std::get<1>(b)) <= 12
        && std::abs(std::get<2>(a) - std::get<2>(b)) <= 12;
}

// How many opaque pixels of each colour an RGBA picture holds.
void countColours(const KaImage& picture, std::map<Colour, int>& counts)
{
    const uint8_t* data = picture.data();
    for (size_t i = 0; i < size_t(picture.width()) * size_t(picture.height()); ++i)
        if (data[4 * i + 3] == 255)
            ++counts[Colour(data[4 * i], data[4 * i + 1], data[4 * i + 2])];
}

// The colours of a room's thing as the room first shows it: every opaque pixel of its first
// frame's pictures.
std::map<Colour, int> figureColours(const std::string& scenePath, const std::string& thing)
{
    std::map<Colour, int> counts;
    KaFile file;
    EXPECT_TRUE(file.Open_2(KaString(scenePath.c_str()), KaFile::ModeRead)) << scenePath;
    KaWarpDescription scene;
    KaWarpReader reader(file, file.GetFileSize(), KaString(scenePath.c_str()));
    if (!reader.read(scene)) {
        ADD_FAILURE() << scenePath << " cannot be read";
        return counts;
    }
    for (const KaWarp::AnimData& animation : scene.animations) {
        if (std::string(animation.name.c_str()) != thing || animation.frames.count() == 0)
            continue;
        for (const KaWarpBloc& block : animation.frames[0].blocks) {
            const KaIntrusivePtr<KaImage> picture = block.readPicture(file, scene.formatName);
            EXPECT_FALSE(picture.isNull()) << thing;
            if (!picture.isNull() && picture->format() == 6)
                countColours(*picture, counts);
        }
    }
    EXPECT_FALSE(counts.empty()) << thing << " is not drawn in " << scenePath;
    return counts;
}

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
        countColours(portrait, portraitCounts);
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

        const std::map<Colour, int> figure = figureColours(kData + "/" + speaker.scene, speaker.thing);
        int checked = 0;
        for (const auto& [count, colour] : byCount) {
            if (count * 100 < opaque * 3 || near(colour, ground) || near(colour, rim))
                continue;
            ++checked;
            // The figure is drawn larger than the portrait, though its lossy pictures shift part of
            // its pixels further: half as many of them at the least.
            int alike = 0;
            for (const auto& drawn : figure)
                alike += near(drawn.first, colour) ? drawn.second : 0;
            const bool inRoom = 2 * alike >= count;
            EXPECT_TRUE(inRoom) << "the portrait's colour (" << std::get<0>(colour) << ", " << std::get<1>(colour) << ", "
                                << std::get<2>(colour) << "), " << count << " pixels, is not " << speaker.thing
                                << "'s in the room";
        }
        EXPECT_GE(checked, 3) << "a portrait shows at least a face, hair or hat and clothes";
    }
}

} // namespace
