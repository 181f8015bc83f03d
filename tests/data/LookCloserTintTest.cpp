// The bag's Look closer as a player sees it: its help asks for a click on a yellow thing, and
// the tint it puts on the things with a close-up is the only yellow in the bag.
#include "media/KaImage.h"
#include "SampleFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// What a player calls yellow: a hue from golden to lemon, bright and clearly coloured.
bool yellow(double r, double g, double b)
{
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high < 0.45 * 255 || high - low < 0.5 * high)
        return false;
    double hue = 0;
    if (high == r)
        hue = 60.0 * (g - b) / (high - low);
    else if (high == g)
        hue = 60.0 * (2.0 + (b - r) / (high - low));
    else
        hue = 60.0 * (4.0 + (r - g) / (high - low));
    return hue >= 40.0 && hue <= 70.0;
}

// The share of a picture's opaque pixels that read as yellow once multiplied by the tint.
double yellowShare(const std::string& relative, const double tint[3])
{
    KaImage picture;
    EXPECT_TRUE(picture.load(KaString((kData + "/" + relative).c_str())));
    EXPECT_EQ(picture.format(), 6) << relative;
    if (picture.format() != 6)
        return 0.0;
    int opaque = 0, yellowed = 0;
    for (int i = 0; i < picture.width() * picture.height(); ++i) {
        const unsigned char* pixel = picture.data() + size_t(i) * 4;
        if (pixel[3] < 128)
            continue;
        ++opaque;
        yellowed += yellow(pixel[0] * tint[0], pixel[1] * tint[1], pixel[2] * tint[2]) ? 1 : 0;
    }
    return opaque ? double(yellowed) / opaque : 0.0;
}

// In loupe mode the things with a close-up take the tint of Inventory/InventoryObject.lua and turn
// yellow; nothing else the bag shows (the things carried, the tools carried with them, the coats'
// boxes worn or not) is yellow, so the help's "yellow" points at those things only.
TEST(LookCloserTint, OnlyTheThingsWithACloseUpAreYellowInTheBag)
{
    for (const auto& [language, word] : {std::make_pair("en", "yellow"), std::make_pair("fr", "jaune")}) {
        const std::string help = sample::fileBytes(kData + "/Inventory/" + language + "/Inventory.lua");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(help, found, std::regex("loupeOn = \"([^\"]*)\""))) << language;
        EXPECT_NE(found[1].str().find(word), std::string::npos) << "the help names the tint: " << found[1];
    }
    const std::string object = sample::fileBytes(kData + "/Inventory/InventoryObject.lua");
    double tint[3] = {};
    const char* const globals[3] = {"loupeModeColorR", "loupeModeColorG", "loupeModeColorB"};
    for (int i = 0; i < 3; ++i) {
        std::smatch found;
        ASSERT_TRUE(std::regex_search(object, found, std::regex(std::string(globals[i]) + " = ([0-9]+)")))
            << globals[i];
        tint[i] = std::stod(found[1]) / 255.0;
    }
    const double plain[3] = {1.0, 1.0, 1.0};

    int closeUps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/Inventory/Objects")) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".png" || file.find("Over.png") != std::string::npos)
            continue; // the tool box's highlighted tools are never in the bag
        const std::string name = file.substr(0, file.size() - 4);
        const bool closeUp = std::filesystem::is_regular_file(kData + "/Inventory/Zooms/en/" + name + "_zoom.png");
        closeUps += closeUp ? 1 : 0;
        const double share = yellowShare("Inventory/Objects/" + file, closeUp ? tint : plain);
        if (closeUp)
            EXPECT_GE(share, 0.5) << name << " has a close-up, and only " << share << " of it is yellow in loupe mode";
        else
            EXPECT_LT(share, 0.4) << name << " has no close-up, and " << share << " of it is yellow";
    }
    EXPECT_GT(closeUps, 0) << "some thing of the bag has a close-up";
    for (int coat = 1; coat <= 3; ++coat) {
        for (const char* state : {"_on", "_off"}) {
            const std::string box = "2D/Inventory/Coat" + std::to_string(coat) + state + ".png";
            const double share = yellowShare(box, plain);
            EXPECT_LT(share, 0.4) << box << " is a coat's box, and " << share << " of it is yellow";
        }
    }
}

} // namespace
