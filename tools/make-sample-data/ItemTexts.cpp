// The names and descriptions of what the player carries and reads, in every language of the
// sample: the inventory's objects ("Inventory/Objects/Objects_<language>.xml"), the tool box's
// tools ("Inventory/Objects/<language>/Tools.xml") and the documents' captions
// ("DocumentsBrowser/Documents/<language>/Documents.xml"). One table per kind gives each id its
// texts in every language, so no language can lack an id.
#include "SampleData.h"

#include <tinyxml.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Texts are UTF-8 here and Latin-1 in the files (the fonts' codes).
struct Item {
    const char* id;
    const char* englishName;
    const char* englishDescription;
    const char* frenchName;
    const char* frenchDescription;
    // A tool that the story also puts in the bag, where it shows with the things carried and
    // says what it is for (the oil can, until the lamp has its oil; the lens): the bag's texts
    // hold it too.
    bool inBag = false;
};

const Item kObjects[] = {
    {"ferry_ticket", "Ferry ticket", "A return ticket to the mainland. Pim the ferryman wants to see it before he lets you aboard.",
     "Billet de bac", "Un billet de retour pour le continent. Pim, le passeur, veut le voir avant de vous laisser monter."},
    {"rope_coil", "Coil of rope", "Stiff with salt, but long enough to reach the water.", "Rouleau de corde",
     "Raidi par le sel, mais assez long pour atteindre l'eau."},
    {"shell", "Shell", "A ribbed shell picked up in the walled garden.", "Coquillage",
     "Un coquillage strié ramassé dans le jardin clos."},
    {"herb", "Sea fennel", "A sprig of the fennel that grows by the garden well.", "Fenouil marin",
     "Un brin du fenouil qui pousse près du puits du jardin."},
    {"honey", "Jar of honey", "Heather honey from the garden hive, traded for two shells.", "Pot de miel",
     "Du miel de bruyère de la ruche du jardin, échangé contre deux coquillages."},
    {"water", "Flask of water", "Fresh water from the kitchen pump, to boil in the kettle for the tea.", "Gourde d'eau",
     "De l'eau fraîche de la pompe de la cuisine, à faire bouillir dans la bouilloire pour le thé."},
    {"warm_tea", "Warm tea", "Fennel tea sweetened with honey. It keeps the cold away.", "Thé chaud",
     "Un thé au fenouil adouci au miel. Il tient le froid à distance."},
    // Nothing asks for the torn map: its text says why it is kept, and where the bag's Look
    // closer, in the column of the menu's buttons, is found.
    {"map_piece", "Torn map",
     "A keepsake of the islet. With the lens: Look closer (under Main menu), then the torn map.",
     "Morceau de plan",
     "Un souvenir de l'îlot. Avec la lentille : Examiner (sous Menu principal), puis le morceau de plan."},
    {"A_Fil_cuivre_jour", "Copper wire spool", "Bright copper wire on a wooden spool: enough to mend an aerial.",
     "Bobine de fil de cuivre", "Du fil de cuivre brillant sur une bobine de bois : de quoi réparer une antenne."},
    // The tea's ingredients as the teapot names them, in the middle of its question ("Put the
    // sea fennel into the teapot?") and of its contents line: no object is carried under these
    // ids (Inventory/ToolBox.lua gives each carried ingredient its id in the pot).
    {"pot_herb", "the sea fennel", nullptr, "du fenouil marin", nullptr},
    {"pot_honey", "the honey", nullptr, "du miel", nullptr},
    {"pot_water", "the water", nullptr, "de l'eau", nullptr},
};

const Item kTools[] = {
    {"oilcan", "Oil can", "Lamp oil, enough for one night.", "Bidon d'huile", "De l'huile à lampe, assez pour une nuit.",
     true},
    {"lens", "Lens",
     "For a close look at what you carry: Look closer (under Main menu), then the torn map.",
     "Lentille",
     "Pour voir de près ce que vous portez : Examiner (sous Menu principal), puis le morceau de plan.",
     true},
};

// Documents have a caption only.
const Item kDocuments[] = {
    {"tide_table", "Tide table", nullptr, "Table des marées", nullptr},
    {"star_chart", "Star chart", nullptr, "Carte du ciel", nullptr},
};

const char* const kDescriptionMarkup = "<br/>";

struct Language {
    const char* code;
    const char* Item::*name;
    const char* Item::*description;
};
const Language kLanguages[] = {{"en", &Item::englishName, &Item::englishDescription},
                               {"fr", &Item::frenchName, &Item::frenchDescription}};

// Sets the attribute to the Latin-1 form of the text; false (with a message) when it cannot be.
bool setLatin1(TiXmlElement& element, const char* attribute, const char* text, const std::string& relative)
{
    std::string latin1;
    if (!toLatin1(text, latin1)) {
        std::fprintf(stderr, "make-sample-data: %s: the %s of %s has a character Latin-1 lacks\n", relative.c_str(),
                     attribute, element.Attribute("id"));
        return false;
    }
    element.SetAttribute(attribute, latin1.c_str());
    return true;
}

// One texts file: an element per item, named by `tag`, with its id, name and (when the item has
// one) description in that language.
bool writeItems(SampleOutput& output, const std::string& relative, const char* tag, const std::vector<Item>& items,
                const Language& language)
{
    std::vector<TiXmlElement> elements;
    for (const Item& item : items) {
        TiXmlElement element(tag);
        element.SetAttribute("id", item.id);
        if (!setLatin1(element, "name", item.*language.name, relative))
            return false;
        // The bag and the tool box write the name, then the description on the next line: a
        // blank line between them sets the name apart.
        if (item.*language.description
            && !setLatin1(element, "description",
                          (std::string(kDescriptionMarkup) + item.*language.description).c_str(), relative))
            return false;
        elements.push_back(element);
    }
    return writeLatin1Xml(output, relative, elements);
}

} // namespace

bool writeItemTexts(SampleOutput& output)
{
    std::vector<Item> bag(std::begin(kObjects), std::end(kObjects));
    for (const Item& tool : kTools) {
        if (tool.inBag)
            bag.push_back(tool);
    }
    const std::vector<Item> tools(std::begin(kTools), std::end(kTools));
    const std::vector<Item> documents(std::begin(kDocuments), std::end(kDocuments));
    bool ok = true;
    for (const Language& language : kLanguages) {
        const std::string code = language.code;
        ok = writeItems(output, "Inventory/Objects/Objects_" + code + ".xml", "Object", bag, language) && ok;
        ok = writeItems(output, "Inventory/Objects/" + code + "/Tools.xml", "Object", tools, language) && ok;
        ok = writeItems(output, "DocumentsBrowser/Documents/" + code + "/Documents.xml", "Document", documents,
                        language) && ok;
    }
    return ok;
}
