#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "media/KaImage.h"
#include "script/KaXMLGUI.h"
#include "SampleFiles.h"
#include "support/LogCapture.h"
#include "ui/KaFont.h"
#include "ui/KaFont2.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The sample game's data folder as the program reads it: every file a screen names exists with
// that exact spelling, and every file of a kind the program reads is read by the program's own
// reader without a complaint. The checks walk the folder, so a file added to data/ is checked
// without a change here; only the list of named files grows with the screens.
namespace {

const std::string kData = KA_SOURCE_DIR "/data";

// Files the program opens by a name fixed in its code or in the sample's scripts.
const char* const kNamedFiles[] = {
    "Texts/en.xml", "Texts/fr.xml",
    "Cooking/en/CookingGUI.lua", "Cooking/fr/CookingGUI.lua", "GUI/Common/Cooking.lua",
    "Diary/DiaryGUI.lua", "Recipies/RecipiesGUI.lua",
    "Diary/Pages/EmptyLeft.png", "Diary/Pages/EmptyRight.png", "Diary/Pages/d_code.lua",
    "Recipies/Pages/EmptyLeft.png", "Recipies/Pages/EmptyRight.png", "Recipies/Pages/r_tea.lua",
    "DocumentsBrowser/DocumentsBrowser.lua", "DocumentsBrowser/Document.lua",
    "DocumentsBrowser/Documents/tide_table.jpg", "DocumentsBrowser/Documents/star_chart.jpg",
    "DocumentsBrowser/Documents/tide_table_zoomed_1.lua",
    // What the player reads, in each language's folder.
    "Diary/Pages/en/d_arrival.png", "Diary/Pages/en/d_islet.png", "Diary/Pages/en/d_tides.png",
    "Diary/Pages/en/d_code.png", "Diary/Pages/en/d_chart.png", "Diary/Pages/en/d_radio.png", "Recipies/Pages/en/r_intro.png", "Recipies/Pages/en/r_tea.png",
    "DocumentsBrowser/Documents/en/Documents.xml",
    "DocumentsBrowser/Documents/en/tide_table_zoomed_0.png", "DocumentsBrowser/Documents/en/tide_table_zoomed_1.png",
    "DocumentsBrowser/Documents/en/star_chart_zoomed_0.png",
    "Inventory/Objects/Objects_en.xml", "Inventory/Objects/en/Tools.xml",
    "Diary/Pages/fr/d_arrival.png", "Diary/Pages/fr/d_islet.png", "Diary/Pages/fr/d_tides.png",
    "Diary/Pages/fr/d_code.png", "Diary/Pages/fr/d_chart.png", "Diary/Pages/fr/d_radio.png", "Recipies/Pages/fr/r_intro.png", "Recipies/Pages/fr/r_tea.png",
    "DocumentsBrowser/Documents/fr/Documents.xml",
    "DocumentsBrowser/Documents/fr/tide_table_zoomed_0.png", "DocumentsBrowser/Documents/fr/tide_table_zoomed_1.png",
    "DocumentsBrowser/Documents/fr/star_chart_zoomed_0.png",
    "Inventory/Objects/Objects_fr.xml", "Inventory/Objects/fr/Tools.xml",
    "2D/arrow.png",
    "GUI/en/LoadingMenu.lua", "GUI/en/ConfirmLoadGame.lua", "2D/Menus/Load/Background.png",
    "Common/Fonts/Arial_r_16.tef",
    "Common/Fonts/Colaborate-Regular_r_24.tef",
    "Common/Fonts/Typo1.font",
    "Common/Fonts/README",
    "GUI/RotationAnim.lua",
    "Texts/PuzzleLiquides.xml",
    "GUI/en/PuzzlePlanets.lua", "GUI/fr/PuzzlePlanets.lua", "GUI/Common/PuzzlePlanets.lua", "GUI/PuzzlePlanetsAxis0.lua", "GUI/PuzzlePlanetsAxis1.lua", "GUI/PuzzlePlanetsAxis2.lua",
    "GUI/PuzzlePlanetsAxis3.lua", "GUI/PuzzlePlanetsAxis4.lua", "GUI/PuzzlePlanetsAxis5.lua",
    "GUI/PuzzlePlanetsSmallMasse.lua", "GUI/PuzzlePlanetsMediumMasse.lua", "GUI/PuzzlePlanetsBigMasse.lua",
    "2D/puzzles/Planets/compeur0.png", "2D/puzzles/Planets/compeur9.png",
    "GUI/en/PuzzleAstralTheme.lua", "2D/puzzles/AstralTheme/0.png", "2D/puzzles/AstralTheme/9.png",
    // The splash screens are found by their own names only; their words are pictures.
    "GUI/Splash0.lua", "GUI/Splash1.lua",
    "2D/Splash/en/Words0.png", "2D/Splash/en/Words1.png", "2D/Splash/fr/Words0.png", "2D/Splash/fr/Words1.png",
    // The screens with words: one file per language, the layout shared.
    "GUI/en/MainMenu.lua", "GUI/en/ConfirmNewGame.lua", "GUI/en/OptionsMenu.lua", "GUI/en/Credits.lua",
    "GUI/fr/MainMenu.lua", "GUI/fr/ConfirmNewGame.lua", "GUI/fr/ConfirmLoadGame.lua", "GUI/fr/OptionsMenu.lua",
    "GUI/fr/Credits.lua", "GUI/fr/LoadingMenu.lua", "GUI/fr/PuzzleAstralTheme.lua",
    "GUI/Common/MainMenu.lua", "GUI/Common/OptionsMenu.lua", "GUI/Common/Credits.lua", "GUI/Common/LoadingMenu.lua",
    "GUI/Common/PuzzleAstralTheme.lua",
    // The dialog box and the answers.
    "GUI/dialog.lua", "GUI/questions.lua", "GUI/answer.lua",
    // The seven rooms and the imported stars: scene, description and script (the stars have no
    // script), the marker pictures, and the story's scripts.
    "3D/cs/Warp_0058.wp", "3D/cs/Warp_0058.xml", "3D/cs/Warp_0058.lua",
    "3D/isle/Warp_0101.wp", "3D/isle/Warp_0101.xml", "3D/isle/Warp_0101.lua",
    "3D/isle/Warp_0102.wp", "3D/isle/Warp_0102.xml", "3D/isle/Warp_0102.lua",
    "3D/isle/Warp_0103.wp", "3D/isle/Warp_0103.xml", "3D/isle/Warp_0103.lua",
    "3D/isle/Warp_0104.wp", "3D/isle/Warp_0104.xml", "3D/isle/Warp_0104.lua",
    "3D/isle/Warp_0105.wp", "3D/isle/Warp_0105.xml", "3D/isle/Warp_0105.lua",
    "3D/isle/Warp_0106.wp", "3D/isle/Warp_0106.xml", "3D/isle/Warp_0106.lua",
    "3D/isle/Anim_0201.wp", "3D/isle/Anim_0201.xml",
    "2D/Menus/InGame/Marker_0.png", "2D/Menus/InGame/Marker_0_over.png",
    "2D/Menus/InGame/Marker_1.png", "2D/Menus/InGame/Marker_1_over.png",
    "2D/Menus/InGame/Marker_2.png", "2D/Menus/InGame/Marker_2_over.png",
    "Scripts/Story.lua", "Inventory/ToolBox.lua", "Diary/Diary.lua", "Recipies/Recipies.lua",
    "GUI/Common/Place.lua", "GUI/Common/Book.lua", "GUI/Common/Confirm.lua", "GUI/Common/PlanetsAxis.lua",
    "GUI/Common/Notice.lua", "GUI/Common/LibraryPiece.lua",
    "Sounds/Musiques/M_Theme_bc.ogg",
    "Sounds/Musiques/M_Credits.ogg",
    "Sounds/SFX/ChoixMenu.wav",
    "2D/bd/Colored/Bg.png",
    "2D/Menus/Options/Quit.png",
    "2D/Menus/Options/Quit_over.png",
    "2D/bd/Colored/en/lookAround_0.png",
    "2D/bd/Colored/en/lookAround_1.png",
    "2D/bd/Colored/en/iButton_0.png",
    "2D/bd/Colored/en/iButton_1.png",
    "2D/bd/Colored/en/pickedUpObject_0.png",
    "2D/bd/Colored/en/pickedUpObject_1.png",
    "2D/bd/Colored/en/pickedUpObject_2.png",
    "2D/bd/Colored/en/equipItem_0.png",
    "2D/bd/Colored/en/pickedUpObject2_0.png",
    "2D/bd/Colored/en/pickedUpObject2_1.png",
    "2D/bd/Colored/en/pickedUpObject2_2.png",
    "2D/Dialogs/Box.png",
    "2D/Dialogs/Answer.png",
    "2D/Dialogs/Character_0.png",
    "2D/Dialogs/Character_1.png",
    "2D/Dialogs/Character_2.png",
    "2D/Dialogs/Character_8.png",
    "Sounds/Dialogs/en/nar_locked.ogg",
    "Sounds/Dialogs/en/nar_hive.ogg",
    "Sounds/Dialogs/en/nar_spoiled.ogg",
    "Sounds/Dialogs/en/nar_cold.ogg",
    "Sounds/Dialogs/en/nar_frozen.ogg",
    "Sounds/Dialogs/en/nar_after.ogg",
    "Sounds/Dialogs/en/nar_hatch.ogg",
    "Sounds/Dialogs/en/nar_clock.ogg",
    "Sounds/Dialogs/en/pim_hello.ogg",
    "Sounds/Dialogs/en/pim_ask.ogg",
    "Sounds/Dialogs/en/pim_more.ogg",
    "Sounds/Dialogs/en/pim_thanks.ogg",
    "Sounds/Dialogs/en/pim_light.ogg",
    "Sounds/Dialogs/en/pim_radio.ogg",
    "Sounds/Dialogs/en/ines_note.ogg",
    "Sounds/Dialogs/en/odo_hello.ogg",
    "Sounds/Dialogs/en/odo_again.ogg",
    "Sounds/Dialogs/en/odo_win.ogg",
    "Sounds/Dialogs/en/odo_lose.ogg",
    "Sounds/Dialogs/en/Ob3328.ogg",
    "Sounds/Dialogs/en/Ob3329.ogg",
    "Sounds/Dialogs/en/Ob3330.ogg",
    "Sounds/Dialogs/en/Ob3331.ogg",
    "Sounds/Dialogs/en/Ob3332.ogg",
    "Sounds/Dialogs/en/Ob3333.ogg",
    "Sounds/Dialogs/en/Ob3334.ogg",
    "Sounds/Dialogs/en/Ob3337.ogg",
    "Sounds/Dialogs/en/Ys2741.ogg",
    "Sounds/Dialogs/en/Ys2739.ogg",
    "Sounds/Dialogs/en/Ys1103.ogg",
    "Sounds/Dialogs/en/nar_end.ogg",
    "Sounds/Dialogs/silence5s.ogg",
    "Sounds/SFX/Clic_prec-suiv.wav",
    "2D/bd/Colored/en/intro_0.png",
    "Sounds/BDs/en/intro_0.ogg",
    "2D/bd/Colored/en/intro_1.png",
    "Sounds/BDs/en/intro_1.ogg",
    "2D/bd/Colored/en/dawn_0.png",
    "Sounds/BDs/en/dawn_0.ogg",
    "2D/bd/Colored/en/dawn_1.png",
    "Sounds/BDs/en/dawn_1.ogg",
    "2D/bd/Colored/en/end_0.png",
    "Sounds/BDs/en/end_0.ogg",
    "2D/bd/Next.png",
    "2D/bd/Next_over.png",
    "GUI/PuzzleDices.lua",
    "GUI/PuzzlePentagram.lua",
    "GUI/PuzzleLibrary.lua",
    "GUI/PuzzleLibrarySmallHorizontal.lua",
    "GUI/PuzzleLibraryLongHorizontal.lua",
    "GUI/PuzzleLibrarySmallVertical.lua",
};

// Every file of data/, as paths relative to it, in a stable order.
std::vector<std::string> dataFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kData)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), kData).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

using sample::extensionOf;

// Reads one file of data/ through the program's reader of its kind; an empty answer when it
// reads well, else what went wrong.
using Reader = std::function<std::string(const std::string& fullPath)>;

std::string decode(const std::string& path)
{
    return sample::decodeSampleFile(path).problem;
}

std::string readBitmapFont(const std::string& path)
{
    KaFont font;
    if (!font.load(KaString(path.c_str())) || font.glyphCount() != 256)
        return "not a font of 256 glyphs";
    // The word space must have a width.
    if (font.glyphWidth(' ') == 0)
        return "the space has no width";
    return "";
}

std::string parseXml(const std::string& path)
{
    TiXmlDocument document;
    if (document.LoadFile(path.c_str()))
        return "";
    return std::string(document.ErrorDesc()) + " at row " + std::to_string(document.ErrorRow()) + ", column "
           + std::to_string(document.ErrorCol());
}

// The reader of each kind of file the program reads.
const std::map<std::string, Reader>& readers()
{
    static const std::map<std::string, Reader> table = {
        {"png", decode},      {"jpg", decode},  {"jpeg", decode}, {"jpg.zlib", decode}, {"jpeg.zlib", decode},
        {"bmp", decode},      {"tga", decode},  {"tef", decode},  {"wav", decode},      {"ogg", decode},
        {"wp", decode},       {"ogv", decode},  {"lua", decode},  {"font", readBitmapFont}, {"xml", parseXml},
    };
    return table;
}

TEST(SampleData, EveryNamedFileExistsWithItsExactSpelling)
{
    const std::vector<std::string> files = dataFiles();
    for (const char* named : kNamedFiles)
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), std::string(named))) << named;
}

TEST(SampleData, EveryFileOfAKindTheProgramReadsReadsWithoutAComplaint)
{
    int read = 0;
    for (const std::string& file : dataFiles()) {
        const auto reader = readers().find(extensionOf(file));
        if (reader == readers().end())
            continue;
        test::LogCapture log;
        const std::string problem = reader->second(kData + "/" + file);
        EXPECT_EQ(problem, "") << file;
        EXPECT_EQ(log.text(), "") << file;
        ++read;
    }
    EXPECT_GT(read, 0) << "nothing under " << kData << " was read";
}

TEST(SampleData, NoScriptOrGuiFileHasACompiledSibling)
{
    for (const std::string& file : dataFiles())
        EXPECT_NE(extensionOf(file), "bin") << file << " would be run in place of its text file";
}

// Every key of each text table, by how it is shown: the text of a text layout must start with
// its markup and name a texture font at once, or the layout drops it or draws nothing; a
// comic-strip caption is tag markup; a text the code appends to another is plain. The French
// table is Latin-1, the fonts' codes, and reads back byte for byte.
TEST(SampleData, EachTextTableHasEveryKeyInTheMarkupItIsShownWith)
{
    enum Shown { Layout, Caption, Plain };
    struct Key {
        const char* name;
        Shown shown;
    };
    std::vector<Key> keys = {
        {"CookingContains", Layout},  {"CookingContainsNothing", Layout}, {"CookingReset", Layout},
        {"CookingAskAddBegining", Layout}, {"CookingAskAddEnding", Plain},
        {"intro_0", Caption}, {"intro_1", Caption}, {"dawn_0", Caption}, {"dawn_1", Caption}, {"end_0", Caption},
        {"Ys2741", Layout}, {"Ys2739", Layout}, {"Ys1103", Layout},
        {"Ob3328", Layout}, {"Ob3329", Layout}, {"Ob3330", Layout}, {"Ob3331", Layout},
        {"Ob3332", Layout}, {"Ob3333", Layout}, {"Ob3334", Layout}, {"Ob3337", Layout},
        {"NAR_LOCKED", Layout}, {"NAR_HIVE", Layout}, {"NAR_SPOILED", Layout}, {"NAR_COLD", Layout},
        {"NAR_HATCH", Layout}, {"NAR_CLOCK", Layout}, {"NAR_END", Layout}, {"NAR_FROZEN", Layout}, {"NAR_AFTER", Layout},
        {"PIM_HELLO", Layout}, {"PIM_ASK", Layout}, {"PIM_MORE", Layout}, {"PIM_THANKS", Layout}, {"PIM_LIGHT", Layout},
        {"PIM_RADIO", Layout}, {"INES_NOTE", Layout}, {"ODO_HELLO", Layout}, {"ODO_AGAIN", Layout}, {"ODO_WIN", Layout},
        {"ODO_LOSE", Layout}, {"ANS_LIGHT", Layout}, {"ANS_RADIO", Layout},
        {"NOTE_BELL", Layout}, {"NOTE_STATIC", Layout}, {"NOTE_ONE_SHELL", Layout}, {"NOTE_TEA", Layout},
        {"NOTE_SAVED", Layout}, {"NOTE_NOT_SAVED", Layout}, {"NOTE_NOT_SAVED_UNLOGGED", Layout}, {"NOTE_COATS", Layout}, {"NOTE_CLOCK", Layout}, {"NOTE_TIDE", Layout}, {"NOTE_WELL", Layout},
        {"NOTE_CODE", Layout}, {"NOTE_RECIPE", Layout}, {"NOTE_RECIPE_BOOK", Layout}, {"NOTE_OIL", Layout}, {"NOTE_CHART", Layout},
    };
    static std::vector<std::string> slots;
    for (int i = 0; i <= 10; ++i)
        slots.push_back("Save" + std::to_string(i));
    for (const std::string& slot : slots)
        keys.push_back({slot.c_str(), Layout});

    // The table's entries are released at the end of the test's frame, after the table.
    struct FrameEnd {
        ~FrameEnd() { deleteDeferredObjects(); }
    } frameEnd;
    test::LogCapture log;
    // The table hands its values to the deferred deletion when it goes: they are freed after it.
    struct FreeDeferred {
        ~FreeDeferred() { deleteDeferredObjects(); }
    } freeDeferred;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        KaXMLGUI texts;
        ASSERT_TRUE(texts.Load(KaPath((kData + "/Texts/" + language + ".xml").c_str())));
        EXPECT_EQ(log.text(), "");
        for (const Key& key : keys) {
            SCOPED_TRACE(key.name);
            const KaString* value = texts.value(key.name);
            ASSERT_NE(value, nullptr);
            const std::string text = value->c_str();
            EXPECT_EQ(text.find('&'), std::string::npos);
            switch (key.shown) {
            case Layout: {
                // Only elements come before the font element: text before the first element would
                // be dropped, and a block without a font draws nothing.
                const size_t font = text.find("<font file=\"");
                ASSERT_NE(font, std::string::npos) << text;
                bool insideTag = false;
                for (size_t i = 0; i < font; ++i) {
                    if (text[i] == '<' || text[i] == '>')
                        insideTag = text[i] == '<';
                    else
                        EXPECT_TRUE(insideTag || text[i] == ' ') << "text before the font: " << text;
                }
                const size_t start = font + std::string("<font file=\"").size();
                const std::string fontFile = text.substr(start, text.find('"', start) - start);
                EXPECT_EQ(extensionOf(fontFile), "tef") << text;
                EXPECT_TRUE(std::filesystem::exists(kData + "/" + fontFile)) << fontFile;
                TiXmlDocument markup;
                markup.Parse(("<text>" + text + "</text>").c_str());
                EXPECT_FALSE(markup.Error()) << text;
                break;
            }
            case Caption:
                EXPECT_EQ(text.rfind("<t ", 0), 0u) << text;
                EXPECT_NE(text.find("</t>"), std::string::npos) << text;
                break;
            case Plain:
                EXPECT_EQ(text.find('<'), std::string::npos) << text;
                break;
            }
        }
        if (std::string(language) == "fr") {
            const KaString* empty = texts.value("CookingContainsNothing");
            ASSERT_NE(empty, nullptr);
            const std::string text = empty->c_str();
            EXPECT_EQ(text.substr(text.find("/>La ") + 2), "La th\xE9i\xE8re est vide.");
        }
    }
}

} // namespace
