// What the sample's story does with the things it puts in the player's bag, read from its
// scripts: nothing is carried to the end for nothing.
#include "SampleFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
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

// The attribute `value` of the elements of a sample XML file by their attribute `key`
// (sample::attributesOf), which must hold some.
std::map<std::string, std::string> attributesOf(const std::string& relative, bool nested, const char* key,
                                                const char* value)
{
    std::map<std::string, std::string> found = sample::attributesOf(kData + "/" + relative, nested, key, value);
    EXPECT_FALSE(found.empty()) << relative;
    return found;
}

// The word of a label of the bag's page in a language (GUI/Common/Inventory.lua's WORDS), or of
// the in-game menu's buttons beside it (folder "InventoryMenu", GUI/Common/InventoryMenu.lua).
std::string bagWord(const std::string& language, const std::string& key, const std::string& folder = "Inventory")
{
    const std::string words = sample::fileBytes(kData + "/" + folder + "/" + language + "/" + folder + ".lua");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(words, found, std::regex("\\b" + key + " = \"([^\"]*)\""))) << language << " " << key;
    return found.empty() ? std::string() : found[1].str();
}

// Every thing the story gives, to the bag or to the tool box, has a use: the story takes it out
// of the bag again (RemoveFromBag of its name), asks for it in hand where it is given to something
// (Selected of its name), or wants it in the teapot (an ingredient to test named "pot_" and its
// name). Otherwise it is kept for the bag's Look closer, and its text in the bag says so in every
// language, naming Look closer and where it is found, under the menu's Main menu button: a thing
// to look at, which has a close-up, or a tool that looks. Every tool is carried in the bag too,
// where its text can be read before any close-up opens the tool box.
TEST(StoryObjects, EveryThingTakenIsUsedOrSaysWhyItIsKept)
{
    const std::regex toolTaken("\\bTakeTold\\(\\s*\"([^\"]+)\"[^\\n]*,\\s*true\\s*\\)");
    const std::set<std::string> tools = namedIn(toolTaken);
    const std::set<std::string> given =
        namedIn(std::regex("\\b(?:AddToBag|AddToBagWithoutNotification|TakeObject|TakeTold)\\(\\s*\"([^\"]+)\""
                           "(?![^\\n]*,\\s*true\\s*\\))")); // not a tool taken into the tool box
    ASSERT_GE(given.size(), 5u) << "the scripts give the player things";
    ASSERT_FALSE(tools.empty()) << "the scripts give the player tools";
    for (const std::string& tool : tools)
        EXPECT_TRUE(given.count(tool)) << "the tool " << tool << " is never put in the bag, where its text shows";

    std::set<std::string> used = namedIn(std::regex("\\b(?:RemoveFromBag|Selected)\\(\\s*\"([^\"]+)\""));
    for (const std::string& ingredient : namedIn(std::regex("\\bPushIngredientToTest\\(\\s*\"pot_([^\"]+)\"")))
        used.insert(ingredient);
    std::set<std::string> taken = given;
    taken.insert(tools.begin(), tools.end());
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const std::string code = language;
        const std::string lookCloser = bagWord(code, "loupe");
        const std::string mainMenu = bagWord(code, "mainMenu", "InventoryMenu");
        ASSERT_FALSE(lookCloser.empty());
        ASSERT_FALSE(mainMenu.empty());
        const auto descriptions = attributesOf("Inventory/Objects/Objects_" + code + ".xml", false, "id", "description");
        for (const std::string& thing : taken) {
            if (used.count(thing))
                continue;
            if (!tools.count(thing)) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/Inventory/Zooms/" + code + "/" + thing +
                                                             "_zoom.png"))
                    << thing << " is given to the player, never used and has no close-up";
            }
            const auto description = descriptions.find(thing);
            EXPECT_TRUE(description != descriptions.end() &&
                        description->second.find(lookCloser) != std::string::npos)
                << thing << " is never used, and its text in the bag does not say it serves " << lookCloser << ": "
                << (description == descriptions.end() ? "(none)" : description->second);
            EXPECT_TRUE(description != descriptions.end() &&
                        description->second.find(mainMenu) != std::string::npos)
                << thing << "'s text names " << lookCloser << " without where it is, under " << mainMenu;
        }
    }
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A thing taken is told by TakeTold's one notice: a notice of the story's own (any text key among
// its other arguments, the keys of each case) names in every language what was taken, as the bag
// or the tool box names it, and names no document, which is read where it lies and never enters
// the bag; without a key the notice is the name itself. No script gives a thing with the
// program's notice of its name outside TakeTold, where the story's notice would follow it.
TEST(StoryObjects, EveryNoticeOfATakingNamesWhatWasTaken)
{
    const std::regex taking("\\bTakeTold\\(\\s*\"([^\"]+)\"([^\\n]*)");
    const std::regex key("\"(NOTE_[A-Z0-9_]+)\"");
    const std::regex named("\\b(AddToBag|AddTool|TakeObject)\\(\\s*\"([^\"]+)\"");
    std::multimap<std::string, std::string> told; // what was taken, and the key of a notice that tells it
    for (const std::string& text : sample::scriptsUnder(kData)) {
        for (std::sregex_iterator found(text.begin(), text.end(), taking), end; found != end; ++found) {
            const std::string id = (*found)[1].str(), rest = (*found)[2].str();
            for (std::sregex_iterator k(rest.begin(), rest.end(), key); k != end; ++k)
                told.emplace(id, (*k)[1].str());
        }
        for (std::sregex_iterator found(text.begin(), text.end(), named), end; found != end; ++found)
            ADD_FAILURE() << (*found)[2] << " is given by " << (*found)[1] << ", not told by TakeTold";
    }
    ASSERT_FALSE(told.empty()) << "the story tells its takings in notices of its own";

    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const std::string code = language;
        const auto texts = attributesOf("Texts/" + code + ".xml", true, "name", "value");
        auto names = attributesOf("Inventory/Objects/Objects_" + code + ".xml", false, "id", "name");
        for (const auto& tool : attributesOf("Inventory/Objects/" + code + "/Tools.xml", false, "id", "name"))
            names.insert(tool);
        const auto documents = attributesOf("DocumentsBrowser/Documents/" + code + "/Documents.xml", false, "id", "name");
        ASSERT_FALSE(documents.empty());
        for (const auto& notice : told) {
            const auto name = names.find(notice.first);
            const auto text = texts.find(notice.second);
            ASSERT_NE(name, names.end()) << notice.first << " has no name";
            ASSERT_NE(text, texts.end()) << notice.second << " has no text";
            const std::string shown = text->second.substr(text->second.rfind("/>") + 2);
            EXPECT_NE(lowered(shown).find(lowered(name->second)), std::string::npos)
                << notice.second << " tells the taking of " << notice.first << " without its name \""
                << name->second << "\": " << shown;
            for (const auto& document : documents) {
                EXPECT_EQ(lowered(shown).find(lowered(document.second)), std::string::npos)
                    << notice.second << " tells the taking of " << notice.first << " with the document \""
                    << document.second << "\", which the bag never holds: " << shown;
            }
        }
    }
}

} // namespace
