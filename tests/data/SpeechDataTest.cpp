// The sample's voices and comic-strip narrations as a player meets them: a spoken line closes
// when its voice ends and a strip page turns when its narration ends, so each stays readable as
// long as its text takes to read (a second and 60 ms a character, in the longer of English and
// French), a line at least 2 s and a page 3 s. The text reads whole only once it is up: a line's
// box first slides up (dialogAnimationUp of GUI/dialog.lua), a page first fades in, and the
// frames that put either up (a room entered, a page loaded) take a fifth of a second more. A
// line without a voice of its own is heard through the 5 s silence; every line the story speaks
// has one.
#include "foundation/KaCore.h"
#include "foundation/KaString.h"
#include "media/KaSound.h"
#include "screens/BD.h"
#include "screens/Dialog2.h"
#include "foundation/KaReadingTime.h"
#include "SampleFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// The seconds a sound of data/ lasts as the program decodes it; -1 when it cannot be read.
double soundSeconds(const std::string& relative)
{
    KaSound sound;
    if (!sound.open(KaString((kData + "/" + relative).c_str())))
        return -1.0;
    uint32_t bytes = 0;
    sound.readAll(bytes);
    const double bytesPerSecond = double(sound.channels()) * sound.bitsPerSample() / 8.0 * sound.sampleRate();
    return bytesPerSecond > 0 ? bytes / bytesPerSecond : -1.0;
}

// The words each key of a text table shows (its markup left out): one byte a character, the
// tables being ASCII and Latin-1.
std::map<std::string, std::string> shownTexts(const std::string& language)
{
    std::map<std::string, std::string> texts;
    TiXmlDocument document;
    if (!document.LoadFile((kData + "/Texts/" + language + ".xml").c_str()))
        return texts;
    const TiXmlElement* root = document.FirstChildElement("texts");
    for (const TiXmlElement* value = root ? root->FirstChildElement("value") : nullptr; value;
         value = value->NextSiblingElement("value")) {
        const char* name = value->Attribute("name");
        const char* markup = value->Attribute("value");
        if (!name || !markup)
            continue;
        std::string shown;
        bool inTag = false;
        for (const char* c = markup; *c; ++c) {
            if (*c == '<' || *c == '>')
                inTag = *c == '<';
            else if (!inTag)
                shown += *c;
        }
        texts[name] = shown;
    }
    return texts;
}

class SampleSpeech : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* language : {"en", "fr"}) {
            texts[language] = shownTexts(language);
            ASSERT_FALSE(texts[language].empty()) << language;
        }
    }

    // The reading time of a key; -1 when a table lacks it.
    double readingSeconds(const std::string& key)
    {
        size_t longest = 0;
        for (auto& table : texts) {
            const auto text = table.second.find(key);
            if (text == table.second.end())
                return -1.0;
            longest = std::max(longest, text->second.size());
        }
        return readingOf(std::string(longest, 'x'), 0.0);
    }

    // The seconds the game gives a text to be read, at least that many.
    static double readingOf(const std::string& text, double leastSeconds)
    {
        return double(readingMicroseconds(KaString(text.c_str()), uint64_t(leastSeconds * 1e6))) / 1e6;
    }

    // The names (without ".ogg") of the sounds under a folder of data/.
    static std::vector<std::string> soundsUnder(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(kData + "/" + folder)) {
            if (entry.path().extension() == ".ogg")
                names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The seconds the dialog box takes to slide up; -1 when GUI/dialog.lua does not say.
    static double boxUpSeconds()
    {
        std::ifstream file(kData + "/GUI/dialog.lua");
        std::ostringstream text;
        text << file.rdbuf();
        const std::string gui = text.str();
        std::smatch found;
        const std::regex up("name\\s*=\\s*\"dialogAnimationUp\"\\s*,\\s*duration\\s*=\\s*(\\d+)");
        return std::regex_search(gui, found, up) ? std::stod(found[1].str()) / 1000.0 : -1.0;
    }

    std::map<std::string, std::map<std::string, std::string>> texts;
};

// Sounds are checked to the nearest 20 ms.
const double kSlack = 0.02;
// The frames that put a line or a page up, which nobody reads through.
const double kStartSeconds = 0.2;

TEST_F(SampleSpeech, EveryVoiceLastsAsLongAsItsLineTakesToRead)
{
    const std::vector<std::string> voices = soundsUnder("Sounds/Dialogs/en");
    ASSERT_FALSE(voices.empty());
    const double up = boxUpSeconds();
    ASSERT_GE(up, 0.0) << "GUI/dialog.lua has no dialogAnimationUp";
    for (const std::string& voice : voices) {
        SCOPED_TRACE(voice);
        // The story's voices are named after their key in small letters.
        std::string key = voice;
        if (readingSeconds(key) < 0)
            std::transform(key.begin(), key.end(), key.begin(), [](char c) { return char(std::toupper(uint8_t(c))); });
        const double reading = readingSeconds(key);
        ASSERT_GE(reading, 0.0) << "a voice without its line in both text tables";
        EXPECT_GE(soundSeconds("Sounds/Dialogs/en/" + voice + ".ogg") + kSlack,
                  kStartSeconds + up + std::max(2.0, reading))
            << texts["en"][key];
    }
    EXPECT_NEAR(soundSeconds("Sounds/Dialogs/silence5s.ogg"), 5.0, kSlack) << "the silence lasts what its name says";
}

// Every line a script of the sample speaks (DrawText with its key and its voice's name) is heard
// through a voice of its own in each language, found as the dialog screen finds it, and that
// voice lasts as long as the line takes to read in that language.
TEST_F(SampleSpeech, EveryLineTheScriptsSpeakHasItsOwnVoiceInEachLanguage)
{
    const std::regex call("DrawText\\(\\s*\"([^\"]*)\"\\s*,\\s*\"([^\"]*)\"");
    std::vector<std::pair<std::string, std::string>> spoken;
    for (const std::string& text : sample::scriptsUnder(kData)) {
        for (std::sregex_iterator found(text.begin(), text.end(), call), end; found != end; ++found)
            spoken.emplace_back((*found)[1].str(), (*found)[2].str());
    }
    ASSERT_FALSE(spoken.empty());
    const double up = boxUpSeconds();
    ASSERT_GE(up, 0.0) << "GUI/dialog.lua has no dialogAnimationUp";
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(kData);
    for (auto& table : texts) {
        KaCore::instance()->setLanguage(table.first.c_str());
        for (const auto& line : spoken) {
            SCOPED_TRACE(table.first + " " + line.first);
            const auto shown = table.second.find(line.first);
            ASSERT_NE(shown, table.second.end()) << "a line without its text";
            const std::string voice = Dialog2::voicePathFor(line.second.c_str()).c_str();
            EXPECT_EQ(voice.find("silence"), std::string::npos) << "the line is heard through the silence";
            EXPECT_GE(soundSeconds(voice) + kSlack, kStartSeconds + up + readingOf(shown->second, 2.0))
                << voice << ": " << shown->second;
        }
    }
    KaCore::instance()->setLanguage("en");
    std::filesystem::current_path(saved);
}

// The notices the scripts of the sample give (Notify, TakeTold telling a taking or NoteInDiary
// telling a page of the diary, with each key among its arguments), each with the notice file it
// names or the object notice.
std::vector<std::pair<std::string, std::string>> scriptNotices()
{
    const std::regex call("\\b(?:Notify|TakeTold|NoteInDiary)\\(([^\\n]*)");
    const std::regex key("\"([A-Z][A-Z0-9_]+)\"");
    const std::regex file("\"(GUI/[^\"]+)\"");
    std::vector<std::pair<std::string, std::string>> notices;
    for (const std::string& text : sample::scriptsUnder(kData)) {
        for (std::sregex_iterator found(text.begin(), text.end(), call), end; found != end; ++found) {
            const std::string arguments = (*found)[1].str();
            std::smatch named;
            const std::string gui = std::regex_search(arguments, named, file) ? named[1].str() : "GUI/NotifyObject.lua";
            for (std::sregex_iterator k(arguments.begin(), arguments.end(), key); k != end; ++k)
                notices.emplace_back((*k)[1].str(), gui);
        }
    }
    return notices;
}

// Every notice a script of the sample gives stays from the start of its fade-in to the start of
// its fade-out as long as its text takes to read in each language, at least 2 s.
TEST_F(SampleSpeech, EveryNoticeTheScriptsGiveStaysAsLongAsItTakesToRead)
{
    const std::regex fades("NoticeFades\\(\\s*(\\d+)\\s*,\\s*(\\d+)");
    const auto notices = scriptNotices();
    ASSERT_FALSE(notices.empty());
    for (const auto& notice : notices) {
        const std::string gui = sample::fileBytes(kData + "/" + notice.second);
        std::smatch timing;
        ASSERT_TRUE(std::regex_search(gui, timing, fades)) << notice.second << ": no fades";
        const double shown = (std::stod(timing[1].str()) + std::stod(timing[2].str())) / 1000.0;
        for (auto& table : texts) {
            SCOPED_TRACE(table.first + " " + notice.first + " in " + notice.second);
            const auto text = table.second.find(notice.first);
            ASSERT_NE(text, table.second.end()) << "a notice without its text";
            EXPECT_GE(shown, readingOf(text->second, 2.0)) << text->second;
        }
    }
}

// What the scripts say in words, their notices and spoken lines, is written in whole sentences:
// each text ends with a full stop, a question mark or an exclamation mark, in each language.
TEST_F(SampleSpeech, EveryNoticeAndLineTheScriptsGiveEndsItsSentence)
{
    std::vector<std::string> keys;
    for (const auto& notice : scriptNotices())
        keys.push_back(notice.first);
    const std::regex spoken("\\b(?:DrawText|PimSays)\\(\"([A-Za-z][A-Za-z0-9_]+)\"");
    for (const std::string& text : sample::scriptsUnder(kData)) {
        for (std::sregex_iterator found(text.begin(), text.end(), spoken), end; found != end; ++found)
            keys.push_back((*found)[1].str());
    }
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        for (auto& table : texts) {
            const auto text = table.second.find(key);
            ASSERT_NE(text, table.second.end()) << table.first << " " << key;
            const std::string& words = text->second;
            EXPECT_TRUE(!words.empty() && std::string(".?!").find(words.back()) != std::string::npos)
                << table.first << " " << key << ": " << words;
        }
    }
}

TEST_F(SampleSpeech, EveryStripPageHasItsPictureItsCaptionAndANarrationAsLongAsItsFadeInAndTheCaptionsReadingTime)
{
    const std::vector<std::string> pages = soundsUnder("Sounds/BDs/en");
    ASSERT_FALSE(pages.empty());
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/2D/bd/Colored/en/" + page + ".png"));
        const double reading = readingSeconds(page);
        ASSERT_GE(reading, 0.0) << "a page without its caption in both text tables";
        // The page fades in over the start of its narration; then its caption is read whole.
        EXPECT_GE(soundSeconds("Sounds/BDs/en/" + page + ".ogg") + kSlack,
                  kStartSeconds + BD::kFadeMilliseconds / 1000.0 + std::max(3.0, reading))
            << texts["en"][page];
    }
}

// The padlock's combination is told only by the opening strip: one of its captions shows it, in
// each language. The solution counts the wheels' pictures ("Img<n>"); the combination is the
// digits those pictures ("Digit<d>.png") show.
TEST_F(SampleSpeech, TheOpeningStripTellsThePadlocksCombination)
{
    TiXmlDocument padlock;
    ASSERT_TRUE(padlock.LoadFile((kData + "/Texts/PuzzleCadenas.xml").c_str()));
    std::string solution;
    for (const TiXmlElement* value = padlock.RootElement()->FirstChildElement("value"); value;
         value = value->NextSiblingElement("value")) {
        if (value->Attribute("name") && std::string(value->Attribute("name")) == "Solution")
            solution = value->Attribute("value") ? value->Attribute("value") : "";
    }
    std::map<char, char> shown;
    for (const TiXmlElement* group = padlock.RootElement()->FirstChildElement("group"); group;
         group = group->NextSiblingElement("group")) {
        for (const TiXmlElement* img = group->FirstChildElement("img"); img; img = img->NextSiblingElement("img")) {
            const std::string name = img->Attribute("name") ? img->Attribute("name") : "";
            const std::string file = img->Attribute("file") ? img->Attribute("file") : "";
            const size_t digit = file.rfind("Digit");
            if (name.size() == 4 && name.rfind("Img", 0) == 0 && digit != std::string::npos && digit + 5 < file.size())
                shown[name[3]] = file[digit + 5];
        }
    }
    ASSERT_EQ(solution.size(), 4u);
    std::string combination;
    for (char picture : solution) {
        ASSERT_EQ(shown.count(picture), 1u) << "no picture Img" << picture;
        combination += shown[picture];
    }
    for (auto& table : texts) {
        bool told = false;
        for (auto& text : table.second)
            told = told || (text.first.rfind("intro_", 0) == 0 && text.second.find(combination) != std::string::npos);
        EXPECT_TRUE(told) << table.first << ": no caption of the opening strip shows " << combination;
    }
}

// The visitor's own voice (the narrator's lines: NAR_ and the puzzles' Ys lines) speaks as "I"
// and never to the player as "you", in any language; the notices are where the game says "you".
TEST_F(SampleSpeech, TheVisitorsOwnVoiceNeverSaysYou)
{
    const std::map<std::string, std::set<std::string>> you = {
        {"en", {"you", "your", "yours"}},
        {"fr", {"vous", "votre", "vos", "v\xF4tre", "v\xF4tres"}},
    };
    for (auto& table : texts) {
        size_t spoken = 0;
        for (auto& text : table.second) {
            if (text.first.rfind("NAR_", 0) != 0 && text.first.rfind("Ys", 0) != 0)
                continue;
            ++spoken;
            // The words of the line, in small letters (Latin-1 letters count as letters).
            std::string word;
            for (const char c : text.second + " ") {
                const unsigned char byte = static_cast<unsigned char>(c);
                if (std::isalpha(byte) || byte >= 0xC0) {
                    word += char(std::tolower(byte));
                    continue;
                }
                EXPECT_EQ(you.at(table.first).count(word), 0u) << table.first << " " << text.first << ": " << text.second;
                word.clear();
            }
        }
        EXPECT_GT(spoken, 10u) << table.first;
    }
}

// The people of the islet speak as people do: none of their lines tells the player what a click
// does, in any language; that is left to the notices and the visitor's own voice.
TEST_F(SampleSpeech, ThePeopleOfTheIsletNeverSpeakOfClicks)
{
    for (auto& table : texts) {
        size_t spoken = 0;
        for (auto& text : table.second) {
            const std::string& key = text.first;
            if (key.rfind("PIM_", 0) != 0 && key.rfind("ODO_", 0) != 0 && key.rfind("INES_", 0) != 0)
                continue;
            ++spoken;
            std::string lowered = text.second;
            for (char& c : lowered)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(lowered.find("clic"), std::string::npos) << table.first << " " << key << ": " << text.second;
        }
        EXPECT_GT(spoken, 0u) << table.first;
    }
}

} // namespace
