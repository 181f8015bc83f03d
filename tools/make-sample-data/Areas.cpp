/*
 * Lists the sample data's areas, each a name paired with the function that writes it; the table is
 * built once, on the first call, and every caller gets that same vector.
 */
#include "SampleData.h"

const std::vector<SampleArea>& sampleAreas()
{
    static const std::vector<SampleArea> areas = {
        {"fonts", &writeFonts},
        {"texts", &writeTexts},
        {"cursor", &writeCursor},
        {"menus", &writeMenus}, {"dialogs", &writeDialogs}, {"strips", &writeStrips},
        {"scenes", &writeScenes},
        {"ingame", &writeInGame},
        {"loadmenu", &writeLoadMenu},
        {"books", &writeBooks},
        {"itemtexts", &writeItemTexts},
        {"guiwords", &writeGuiWords},
        {"inventory", &writeInventory},
        {"puzzles2", &writePuzzlesTwo},
        {"puzzles", &writePuzzles},
        {"puzzles-three", &writePuzzlesThree},
    };
    return areas;
}
