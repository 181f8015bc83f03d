// The running game's part of the sample data: the files its code and the story's scripts name,
// and the closing movie with its sound track, read through the program's own decoders.
#include "media/KaImage.h"
#include "media/KaSound.h"
#include "media/KaTheora.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

TEST(InGameData, EveryFileTheInterfaceAndTheStoryNameExists)
{
    const char* const named[] = {
        "GUI/InGame.lua",
        "GUI/NotifyObject.lua",
        "GUI/NotifyHowTo.lua",
        "GUI/NotifyBrief.lua",
        "Sounds/SFX/N_prendre.wav",
        "Sounds/SFX/ChoixMenu.wav",
        "Sounds/SFX/Clic_prec-suiv.wav",
        "Videos/Lantern.ogv",
        "Sounds/Videos/Lantern.ogg",
        "Sounds/Ambient/Waves.ogg",
        "Sounds/SFX/Bell.wav",
        "Sounds/SFX/Pump.wav",
        "Sounds/SFX/Kettle.ogg",
        "Sounds/Musiques/M_Tide.ogg",
        "Sounds/Musiques/M_Quorvale3.wav",
        "2D/Menus/InGame/Bag.png",
        "2D/Menus/InGame/Bag_down.png",
        "2D/Menus/InGame/Help.png",
        "2D/Menus/InGame/Help_down.png",
        "2D/Menus/InGame/Hand.png",
        "2D/Menus/InGame/Skip.png",
        "2D/Menus/InGame/HealthEmpty.png",
        "2D/Menus/InGame/HealthFull.png",
    };
    for (const char* file : named)
        EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/" + file)) << file;
}

// The health gauge's two pictures lie one over the other: they must be the same size.
TEST(InGameData, TheGaugePicturesMatch)
{
    KaImage empty;
    KaImage full;
    ASSERT_TRUE(empty.load(KaString((kData + "/2D/Menus/InGame/HealthEmpty.png").c_str())));
    ASSERT_TRUE(full.load(KaString((kData + "/2D/Menus/InGame/HealthFull.png").c_str())));
    EXPECT_EQ(empty.width(), full.width());
    EXPECT_EQ(empty.height(), full.height());
}

// A marker reads on a white wall as on a black one: every frame of each marker's strip (8 frames
// of 24 x 24, one above the other), laid over either, shows a good part of its pixels far from
// the wall's light.
TEST(InGameData, EveryMarkerReadsOnALightWallAsOnADarkOne)
{
    for (const char* marker : {"Marker_0", "Marker_1", "Marker_2"}) {
        KaImage strip;
        ASSERT_TRUE(strip.load(KaString((kData + "/2D/Menus/InGame/" + marker + ".png").c_str())));
        ASSERT_EQ(strip.format(), 6) << marker << " has transparency";
        ASSERT_EQ(strip.width(), 24) << marker;
        ASSERT_EQ(strip.height(), 24 * 8) << marker;
        for (int frame = 0; frame < 8; ++frame) {
            for (const double wall : {255.0, 0.0}) {
                int standing = 0;
                for (int i = frame * 24 * 24; i < (frame + 1) * 24 * 24; ++i) {
                    const uint8_t* pixel = strip.data() + size_t(i) * 4;
                    const double light = 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
                    const double alpha = pixel[3] / 255.0;
                    standing += std::fabs(alpha * light + (1.0 - alpha) * wall - wall) >= 96.0 ? 1 : 0;
                }
                EXPECT_GE(standing, 24) << marker << " frame " << frame << " on a wall of light " << wall;
            }
        }
    }
}

// The movie plays two seconds of 240 x 160 pictures at 12 frames a second, and its sound track
// lasts as long.
TEST(InGameData, TheLanternMovieAndItsSoundLastTwoSeconds)
{
    test::LogCapture log;
    KaTheora movie;
    ASSERT_TRUE(movie.open(KaString((kData + "/Videos/Lantern.ogv").c_str())));
    EXPECT_EQ(movie.stream().width(), 240u);
    EXPECT_EQ(movie.stream().height(), 160u);
    EXPECT_DOUBLE_EQ(movie.stream().frameRate(), 12.0);
    KaIntrusivePtr<KaImage> picture(new KaImage);
    create(5, *picture, 240, 160, KaIntrusivePtr<KaPalette>());
    for (uint32_t frame = 0; frame < 40 && !movie.isFinished(); ++frame)
        movie.update(frame, picture);
    EXPECT_TRUE(movie.isFinished());
    EXPECT_EQ(movie.framesDecoded(), 24u);

    KaSound sound;
    ASSERT_TRUE(sound.open(KaString((kData + "/Sounds/Videos/Lantern.ogg").c_str())));
    uint32_t bytes = 0;
    sound.readAll(bytes);
    const double frameBytes = double(sound.channels()) * sound.bitsPerSample() / 8.0;
    ASSERT_GT(frameBytes * sound.sampleRate(), 0.0);
    EXPECT_NEAR(bytes / (frameBytes * sound.sampleRate()), 2.0, 0.05);
    EXPECT_EQ(log.text(), "");
}

} // namespace
