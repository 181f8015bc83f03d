// The words of the menus and of the screens that write fixed labels, in every language of the
// sample, and the pictures of the splash screens' words. A screen's layout is one shared file, "GUI/Common/<name>.lua", that takes its labels
// from the global WORDS; the program loads the screen by its usual path, which finds the file
// of the player's language in the folder beside it ("GUI/fr/MainMenu.lua"). That file, written
// here, sets WORDS and runs the layout. One table gives each label in every language, so no
// language can lack one.
#include "Lettering.h"
#include "SampleData.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A label in English and in French (UTF-8 here, Latin-1 in the files: the fonts' codes). The
// texts hold no '"' and no '\'.
struct Word {
    const char* key;
    const char* english;
    const char* french;
};

struct Screen {
    const char* folder;  // where the program looks for the screen, the language folder beside it
    const char* file;    // the screen's file name there
    const char* layout;  // the shared layout
    const char* what;    // for the file's opening comment
    std::vector<Word> words;
};

const char* const kBack = "Back";
const char* const kRetour = "Retour";

const Screen kScreens[] = {
    {"GUI/", "MainMenu.lua", "GUI/Common/MainMenu.lua", "The main menu",
     {{"newGame", "New game", "Nouvelle partie"},
      {"continue", "Continue", "Continuer"},
      {"load", "Load", "Charger"},
      {"options", "Options", "Options"},
      {"quit", "Quit", "Quitter"},
      {"more", "More", "Plus"},
      {"saveUnreadable", "The saved game cannot be read.", "La partie sauvegardée ne peut pas être lue."}}},
    {"GUI/", "OptionsMenu.lua", "GUI/Common/OptionsMenu.lua", "The options menu",
     {{"title", "Options", "Options"},
      {"music", "Music", "Musique"},
      {"permanentHelp", "Always show the markers", "Toujours montrer les marqueurs"},
      {"inverseLook", "Inverted look: drag right to turn left", "Regard inversé : glisser à droite tourne à gauche"},
      {"compassLook", "Compass look", "Regard à la boussole"},
      {"credits", "Credits", "Crédits"},
      {"back", kBack, kRetour}}},
    {"GUI/", "LoadingMenu.lua", "GUI/Common/LoadingMenu.lua", "The load menu",
     {{"title", "Load a game", "Charger une partie"},
      {"save", "Save", "Partie"},
      {"desk", "Chart room desk", "Salle des cartes"},
      {"empty", "No save", "Aucune partie"},
      {"back", kBack, kRetour}}},
    {"GUI/", "Credits.lua", "GUI/Common/Credits.lua", "The credits",
     {{"title", "The Tide Clock of Kerrow Holm", "L'Horloge des marées<br/>de Kerrow Holm"},
      {"lines",
       "A sample game<br/>of the Orvendel engine<br/><br/>Story, scenes and puzzles<br/>by the Orvendel team<br/><br/>"
       "Pictures, sounds and music<br/>made by our own tools from code<br/><br/>Fonts<br/>DejaVu<br/><br/>"
       "Thank you for playing",
       "Un jeu d'exemple<br/>du moteur Orvendel<br/><br/>Histoire, lieux et énigmes<br/>par l'équipe d'Orvendel<br/><br/>"
       "Images, sons et musique<br/>faits à partir de code<br/>par nos propres outils<br/><br/>Polices<br/>"
       "DejaVu<br/><br/>Merci d'avoir joué"},
      {"back", kBack, kRetour}}},
    {"GUI/", "ConfirmNewGame.lua", "GUI/Common/Confirm.lua", "The question asked before a new game",
     {{"question", "Start a new game?<br/>Every saved game will be lost.",
       "Commencer une nouvelle partie ?<br/>Toutes les parties sauvegardées seront perdues."},
      {"yes", "Yes", "Oui"},
      {"no", "No", "Non"}}},
    {"GUI/", "ConfirmLoadGame.lua", "GUI/Common/Confirm.lua", "The question asked before a saved game is loaded",
     {{"question", "Load this saved game?<br/>Any unsaved progress will be lost.",
       "Charger cette partie ?<br/>Tout progrès non sauvegardé sera perdu."},
      {"yes", "Yes", "Oui"},
      {"no", "No", "Non"}}},
    {"GUI/", "PuzzleAstralTheme.lua", "GUI/Common/PuzzleAstralTheme.lua", "The sky dial",
     {{"years", "Years", "Années"},
      {"marks", "Marks", "Repères"},
      {"rule",
       "Turn each ring with its button until it stands on its mark (tick Marks to see them). Once all six are "
       "on their marks, set Years to twelve with + and -, and the dial is set.",
       "Tournez chaque anneau avec son bouton jusqu'à son repère (cochez Repères pour les voir). Quand les six y "
       "sont, réglez Années sur douze avec + et - : le cadran est alors réglé."},
      {"close", "Close", "Fermer"}}},
    {"GUI/", "PuzzlePlanets.lua", "GUI/Common/PuzzlePlanets.lua", "The orrery",
     {{"marks", "Marks", "Repères"}}},
    {"Inventory/", "Inventory.lua", "GUI/Common/Inventory.lua", "The inventory page of the in-game menu",
     {{"loupe", "Look closer", "Examiner"},
      {"loupeOn", "Click a yellow item", "Cliquez un objet jaune"},
      {"coats", "Coats", "Manteaux"}}},
    {"InventoryMenu/", "InventoryMenu.lua", "GUI/Common/InventoryMenu.lua", "The in-game menu's buttons",
     {{"diary", "Diary", "Journal"}, {"recipes", "Recipes", "Recettes"}, {"mainMenu", "Main menu", "Menu principal"}}},
    {"Cooking/", "CookingGUI.lua", "GUI/Common/Cooking.lua", "The teapot's question box",
     {{"add", "Add", "Ajouter"}, {"reset", "Empty", "Vider"}, {"cancel", "Cancel", "Annuler"},
      {"pick", "To put something in, choose it in the bag first.",
       "Pour y mettre quelque chose, choisissez-le d'abord dans le sac."},
      {"nothing", "Nothing to empty.", "Rien à vider."}}},
};

struct Language {
    const char* code;
    const char* name;
    const char* Word::*text;
};
const Language kLanguages[] = {{"en", "English", &Word::english}, {"fr", "French", &Word::french}};

// The words of the splash screens, which the program finds by their own names only: pictures
// of their words, 768 x 64 for a box of 384 x 32 units, looked up in the language folders.
struct Caption {
    const char* picture;
    Word words;
    const char* font;
    int pixelSize;
    Rgb colour;
};
const Caption kCaptions[] = {
    {"2D/Splash/Words0.png", {"", "Kerrow Holm Workshop presents", "L'atelier de Kerrow Holm présente"},
     "DejaVuSans.ttf", 32, {255, 255, 255}},
    {"2D/Splash/Words1.png", {"", "The Tide Clock of Kerrow Holm", "L'Horloge des marées de Kerrow Holm"},
     "DejaVuSerif.ttf", 44, {255, 240, 200}},
};

} // namespace

bool writeGuiWords(SampleOutput& output)
{
    bool ok = true;
    for (const Screen& screen : kScreens) {
        for (const Language& language : kLanguages) {
            const std::string relative = std::string(screen.folder) + language.code + "/" + screen.file;
            std::string lua = std::string("-- ") + screen.what + ", in " + language.name + ": the labels of " +
                              screen.layout + ". Written by\n-- tools/make-sample-data from its table of words.\n" +
                              "WORDS = {\n";
            for (const Word& word : screen.words) {
                std::string latin1;
                if (!toLatin1(word.*language.text, latin1)) {
                    std::fprintf(stderr, "make-sample-data: %s: the word %s has a character Latin-1 lacks\n",
                                 relative.c_str(), word.key);
                    return false;
                }
                lua += std::string("  ") + word.key + " = \"" + latin1 + "\",\n";
            }
            lua += std::string("}\ndofile(\"") + screen.layout + "\")\n";
            ok = output.writeFile(relative, lua) && ok;
        }
    }
    for (const Caption& caption : kCaptions) {
        Lettering lettering(caption.font);
        if (!lettering.ok())
            return false;
        for (const Language& language : kLanguages) {
            SamplePicture picture(768, 64, true);
            picture.fill(0, 0, 0, 0);
            lettering.drawFitted(picture, checkedWords(caption.words.*language.text, language.code), 384, 46,
                                 caption.pixelSize, 760, caption.colour);
            const std::string path = caption.picture;
            const size_t slash = path.rfind('/') + 1;
            ok = output.writePng(path.substr(0, slash) + language.code + "/" + path.substr(slash), picture) && ok;
        }
    }
    return ok;
}
