// What the sample's story does with the things it puts in the player's bag, read from its
// scripts: nothing is carried to the end for nothing.
#include "SampleFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// The first arguments, when quoted names, of the calls matched by `call` in every script of data/.
std::set<std::string> namedIn(const std::regex& call)
{
    std::set<std::string> names;
    for (const std::string& text : sample::scriptsUnder(kData)) {
        for (std::sregex_iterator found(text.begin(), text.end(), call), end; found != end; ++found)
            names.insert((*found)[1].str());
    }
    return names;
}

// Every object the story puts in the bag has a use: the story takes it out of the bag again
// (RemoveFromBag of its name), asks for it in hand where it is given to something (Selected of
// its name), or wants it in the teapot (an ingredient to test named "pot_" and its name); or it is
// a thing to look at, kept for its close-up, in every language.
TEST(StoryObjects, EveryObjectPutInTheBagIsUsedOrKeptToBeLookedAt)
{
    const std::set<std::string> given =
        namedIn(std::regex("\\b(?:AddToBag|AddToBagWithoutNotification|TakeObject)\\(\\s*\"([^\"]+)\""));
    ASSERT_GE(given.size(), 5u) << "the scripts give the player things";
    std::set<std::string> used = namedIn(std::regex("\\b(?:RemoveFromBag|Selected)\\(\\s*\"([^\"]+)\""));
    for (const std::string& ingredient : namedIn(std::regex("\\bPushIngredientToTest\\(\\s*\"pot_([^\"]+)\"")))
        used.insert(ingredient);
    for (const std::string& object : given) {
        if (used.count(object))
            continue;
        for (const char* language : {"en", "fr"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/Inventory/Zooms/" + language + "/" + object +
                                                         "_zoom.png"))
                << object << " is given to the player, never used and has no close-up in " << language;
        }
    }
}

} // namespace
