// The sample speaks English and French alike: every text the player can read has its French
// form, in the file the program looks in when the language is "fr". The voices stay English
// (the program falls back to them), and the strips' pictures hold no words (their captions
// are in the text tables); the how-to screen, which has no fallback, finds its pages in the
// player's language.
#include "SampleFiles.h"
#include "foundation/KaCore.h"
#include "game/HowTo.h"
#include "support/Typography.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// The attributes of each element of that tag (at the top level or under the root), by the
// value of the key attribute; a file that does not parse gives nothing and a failure.
std::map<std::string, std::set<std::string>> entries(const std::string& relative, const char* tag, const char* key)
{
    std::map<std::string, std::set<std::string>> found;
    TiXmlDocument document;
    if (!document.LoadFile((kData + "/" + relative).c_str())) {
        ADD_FAILURE() << relative << ": " << document.ErrorDesc();
        return found;
    }
    const auto take = [&](const TiXmlElement* element) {
        if (element->ValueStr() != tag || !element->Attribute(key))
            return;
        std::set<std::string>& attributes = found[element->Attribute(key)];
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            attributes.insert(a->Name());
    };
    for (const TiXmlElement* top = document.FirstChildElement(); top; top = top->NextSiblingElement()) {
        take(top);
        for (const TiXmlElement* inner = top->FirstChildElement(); inner; inner = inner->NextSiblingElement())
            take(inner);
    }
    return found;
}

// Each file of texts the program reads by language, in English and in French: the same ids,
// each with the same attributes (a French object without its description would show none).
TEST(LanguagesData, EveryEnglishKeyAndIdHasItsFrenchTwin)
{
    struct Pair {
        const char* english;
        const char* french;
        const char* tag;
        const char* key;
    };
    const Pair pairs[] = {
        {"Texts/en.xml", "Texts/fr.xml", "value", "name"},
        {"Inventory/Objects/Objects_en.xml", "Inventory/Objects/Objects_fr.xml", "Object", "id"},
        {"Inventory/Objects/en/Tools.xml", "Inventory/Objects/fr/Tools.xml", "Object", "id"},
        {"DocumentsBrowser/Documents/en/Documents.xml", "DocumentsBrowser/Documents/fr/Documents.xml", "Document", "id"},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.french);
        const auto english = entries(pair.english, pair.tag, pair.key);
        EXPECT_FALSE(english.empty()) << pair.english << " holds no " << pair.tag;
        EXPECT_EQ(entries(pair.french, pair.tag, pair.key), english);
    }
}

// Every file of an "en" folder that the player reads (pages, documents, GUI files with their
// labels, texts, pictures of words, the how-to pages) has its French twin in the "fr" folder
// beside it; the voices and the strips' pictures (a page with a narration) are left out.
TEST(LanguagesData, EveryEnglishFileHasItsFrenchTwin)
{
    const std::string strips = "2D/bd/Colored/en/";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), kData);
        const std::string path = relative.generic_string();
        const bool stripPage = path.rfind(strips, 0) == 0 &&
                               std::filesystem::is_regular_file(kData + "/Sounds/BDs/en/" +
                                                                relative.stem().generic_string() + ".ogg");
        if (relative.parent_path().filename() != "en" || path.rfind("Sounds/", 0) == 0 || stripPage)
            continue;
        const std::filesystem::path twin = relative.parent_path().parent_path() / "fr" / relative.filename();
        EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/" + twin.generic_string()))
            << relative.generic_string() << " has no French twin";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The how-to screen looks its pages up in the player's language only: each page exists in
// English and in French.
TEST(LanguagesData, TheHowToPagesExistInEveryLanguage)
{
    for (const char* language : {"en", "fr"}) {
        KaCore::instance()->setLanguage(language);
        for (int page = 0; HowTo::kPages[page][0] != '\0'; ++page)
            EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/" + HowTo::pagePath(page).c_str()))
                << HowTo::pagePath(page).c_str();
    }
    KaCore::instance()->setLanguage("en");
}

// The fonts draw Latin-1 codes: a French XML file with accented letters declares ISO-8859-1,
// or the reader takes its bytes for UTF-8 and mangles them.
TEST(LanguagesData, EveryFrenchTextFileWithAccentsDeclaresLatin1)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        const std::string relative = std::filesystem::relative(entry.path(), kData).generic_string();
        const bool french = relative.find("/fr/") != std::string::npos || relative.find("fr.xml") != std::string::npos;
        if (!entry.is_regular_file() || !french || sample::extensionOf(relative) != "xml")
            continue;
        const std::string bytes = sample::fileBytes(entry.path().string());
        bool accented = false;
        for (unsigned char c : bytes)
            accented = accented || c >= 0x80;
        if (!accented)
            continue;
        EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"", 0), 0u) << relative;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The words a text shows, UTF-8, from the Latin-1 markup of a text file: a line break for each
// "<br/>", the other markup left out.
std::string shownWords(const std::string& markup)
{
    const std::string broken = std::regex_replace(markup, std::regex("<br/>"), "\n");
    return test::utf8FromLatin1(std::regex_replace(broken, std::regex("<[^>]*>"), ""));
}

// One text the player reads from a text file of the sample: where it is, its language ("en",
// "fr") and the words it shows (UTF-8, see shownWords).
struct ShownText {
    std::string where;
    std::string language;
    std::string words;
};

// Every text the player reads from the sample's text files, in each language: the text tables,
// the names and descriptions of the objects, tools and documents, and the labels the screens'
// GUI files of each language give (their WORDS, one line each: key = "text",). A file that does
// not parse gives a failure.
std::vector<ShownText> shownTexts()
{
    struct Texts {
        const char* file;
        const char* tag;
        std::vector<const char*> attributes;
    };
    const Texts files[] = {
        {"Texts/%s.xml", "value", {"value"}},
        {"Inventory/Objects/Objects_%s.xml", "Object", {"name", "description"}},
        {"Inventory/Objects/%s/Tools.xml", "Object", {"name", "description"}},
        {"DocumentsBrowser/Documents/%s/Documents.xml", "Document", {"name"}},
    };
    std::vector<ShownText> shown;
    for (const std::string language : {"en", "fr"}) {
        for (const Texts& texts : files) {
            char relative[128];
            std::snprintf(relative, sizeof relative, texts.file, language.c_str());
            TiXmlDocument document;
            if (!document.LoadFile((kData + "/" + relative).c_str())) {
                ADD_FAILURE() << relative << ": " << document.ErrorDesc();
                continue;
            }
            std::vector<const TiXmlElement*> elements;
            for (const TiXmlElement* top = document.FirstChildElement(); top; top = top->NextSiblingElement()) {
                elements.push_back(top);
                for (const TiXmlElement* inner = top->FirstChildElement(); inner; inner = inner->NextSiblingElement())
                    elements.push_back(inner);
            }
            for (const TiXmlElement* element : elements) {
                for (const char* attribute : texts.attributes) {
                    const char* key = element->Attribute("id") ? element->Attribute("id") : element->Attribute("name");
                    const char* text = element->Attribute(attribute);
                    if (element->ValueStr() == texts.tag && key && text)
                        shown.push_back({std::string(relative) + " " + key + " " + attribute, language, shownWords(text)});
                }
            }
        }
    }
    const std::regex label("^\\s*(\\w+) = \"(.*)\",$");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        const std::string language = entry.path().parent_path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".lua" || (language != "en" && language != "fr"))
            continue;
        std::istringstream lines(sample::fileBytes(entry.path().string()));
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (std::regex_match(line, found, label))
                shown.push_back({entry.path().filename().string() + " " + found[1].str(), language,
                                 shownWords(found[2].str())});
        }
    }
    return shown;
}

// Every text the player reads from the sample's text files keeps the typography of its language
// (test::typographyFault). The words lettered into pictures are checked by the generator as it
// letters them.
TEST(LanguagesData, EveryTextKeepsTheTypographyOfItsLanguage)
{
    std::map<std::string, int> checked;
    for (const ShownText& text : shownTexts()) {
        EXPECT_EQ(test::typographyFault(text.words, text.language == "fr"), "") << text.where << ": " << text.words;
        ++checked[text.language];
    }
    EXPECT_GT(checked["en"], 100);
    EXPECT_EQ(checked["fr"], checked["en"]);
}

// Each thing the player meets has one name in each language: a text never calls it by another
// (the diary and the recipes are no notebook, the bag no inventory, the boathouse's way in is a
// door).
TEST(LanguagesData, EachThingHasOneNameInEachLanguage)
{
    struct OtherName {
        const char* language;
        const char* other; // lower case, UTF-8
        const char* name;  // what the texts call the thing
    };
    const OtherName others[] = {
        {"fr", "carnet", "journal, ou « Recettes » dans le sac"},
        {"fr", "inventaire", "sac"},
        {"fr", "grille du hangar", "porte du hangar"},
        {"en", "inventory", "bag"},
        {"en", "notebook", "diary"},
        {"en", "boathouse gate", "boathouse door"},
        {"en", "your book", "diary, or Recipes in the bag"},
    };
    const std::vector<ShownText> texts = shownTexts();
    ASSERT_FALSE(texts.empty());
    for (const ShownText& text : texts) {
        std::string lowered = text.words;
        for (char& c : lowered)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const OtherName& other : others) {
            EXPECT_FALSE(text.language == other.language && lowered.find(other.other) != std::string::npos)
                << text.where << " says \"" << other.other << "\" for \"" << other.name << "\": " << text.words;
        }
    }
}

} // namespace
