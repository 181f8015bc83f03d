#include "SampleData.h"

#include "foundation/KaReadingTime.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// How a text is shown, which decides the markup it starts with.
enum class Shown {
    Line,     // spoken lines and answers: XML markup of a text layout
    Notice,   // notices along the top, centred as the names of things picked up are there
    Title,    // centred white titles (save slots): XML markup of a text layout
    Plain,    // appended by the code to a text that already carries markup
    Caption,  // comic-strip captions: tag markup of a text sprite
};

struct Text {
    const char* key;
    Shown shown;
    const char* english;
    const char* french; // UTF-8 here like every text, Latin-1 in the file (the fonts' codes)
};

// The text tables, English and French. The texts hold no '&' and no '<': the markup is added
// here and escaped when the file is written.
const Text kTexts[] = {
    // Save slots.
    {"Save0", Shown::Title, "Slot 0", "Emplacement 0"},
    {"Save1", Shown::Title, "Slot 1", "Emplacement 1"},
    {"Save2", Shown::Title, "Slot 2", "Emplacement 2"},
    // The chart room's desk saves in slot 3 (3D/isle/Warp_0104.lua).
    {"Save3", Shown::Title, "Signed in the log book at the chart room's desk.",
     "Partie signée au livre de bord, au bureau de la salle des cartes."},
    {"Save4", Shown::Title, "Slot 4", "Emplacement 4"},
    {"Save5", Shown::Title, "Slot 5", "Emplacement 5"},
    {"Save6", Shown::Title, "Slot 6", "Emplacement 6"},
    {"Save7", Shown::Title, "Slot 7", "Emplacement 7"},
    {"Save8", Shown::Title, "Slot 8", "Emplacement 8"},
    {"Save9", Shown::Title, "Slot 9", "Emplacement 9"},
    {"Save10", Shown::Title, "Slot 10", "Emplacement 10"},
    // Cooking box: the code appends names to Contains and Begining, then Ending.
    {"CookingContains", Shown::Line, "The teapot holds:", "La théière contient :"},
    {"CookingContainsNothing", Shown::Line, "The teapot is empty.", "La théière est vide."},
    {"CookingReset", Shown::Line, "Empty the teapot?", "Vider la théière ?"},
    {"CookingAskAddBegining", Shown::Line, "Put", "Mettre"},
    {"CookingAskAddEnding", Shown::Plain, "into the teapot?", "dans la théière ?"},
    // Comic strips.
    {"intro_0", Shown::Caption, "The last ferry of the day brings you to Kerrow Holm.",
     "Le dernier bac du jour vous dépose à Kerrow Holm."},
    {"intro_1", Shown::Caption, "The captain's log: boathouse padlock 4271.",
     "Journal de bord du capitaine : cadenas du hangar 4271."},
    {"dawn_0", Shown::Caption, "Night still, and the storm is near. The lantern is dark.",
     "Nuit noire, la tempête approche. La lanterne est éteinte."},
    // The lamp lights itself once it has its oil: the caption asks for the oil only.
    {"dawn_1", Shown::Caption, "The lamp is cold and dry: it wants oil before the storm.",
     "Lampe froide et sèche : il lui faut de l'huile avant la tempête."},
    {"end_0", Shown::Caption, "Sunrise. The lantern turns, Pim's ferry waits. The end: thank you for playing!",
     "Aube. La lanterne tourne, le bac de Pim attend. Fin : merci d'avoir joué !"},
    // Puzzle lines.
    // The orrery's goal, spoken as it opens in the visitor's own voice (which never says "you"),
    // and how a weight is hung (two clicks: nothing there follows a drag); its bar on the left
    // only scrolls the sky behind.
    {"Ys2741", Shown::Line,
     "A click on a weight, then on a free slot of a beam, hangs it there. Every beam must hang level. The bar on "
     "the left only scrolls the sky.",
     "Un clic sur un poids, puis sur une place libre d'un fléau, l'y suspend. Tous les fléaux doivent être à "
     "l'horizontale. La barre de gauche fait seulement défiler le ciel."},
    {"Ys2739", Shown::Line, "The rings must line up first.",
     "Les anneaux doivent d'abord être alignés."},
    {"Ys1103", Shown::Line, "Twelve years, and the sky is set.",
     "Douze années, et le ciel est réglé."},
    {"Ob3328", Shown::Line, "Five dice. Add yours up to my sum, and guess mine in any order.",
     "Cinq dés. Vos dés doivent totaliser la somme affichée ; trouvez mes valeurs, dans n'importe quel ordre."},
    {"Ob3329", Shown::Line, "That is not the sum I showed you.",
     "Ce n'est pas la somme que je vous ai montrée."},
    {"Ob3330", Shown::Line, "Right sum, but every die is wrong.",
     "Bonne somme, mais tous les dés sont faux."},
    {"Ob3331", Shown::Line, "No tries left. The dice are mine.",
     "Plus d'essais : la partie est pour moi."},
    {"Ob3332", Shown::Line, "Right sum. Four dice are wrong.",
     "Bonne somme. Quatre dés sont faux."},
    {"Ob3333", Shown::Line, "Right sum. Three dice are wrong.",
     "Bonne somme. Trois dés sont faux."},
    {"Ob3334", Shown::Line, "Right sum. Only two dice are wrong.",
     "Bonne somme. Deux dés seulement sont faux."},
    {"Ob3337", Shown::Line, "All five! You win.", "Les cinq ! Vous avez gagné."},
    // The visitor's inner voice: "I" and "me", never "you".
    {"NAR_LOCKED", Shown::Line, "The boathouse door is locked. Four little wheels on the padlock.",
     "La porte du hangar est fermée. Quatre petites molettes sur le cadenas."},
    {"NAR_HIVE", Shown::Line, "The bees want something in trade. Two shells, perhaps.",
     "Les abeilles veulent quelque chose en échange. Deux coquillages, peut-être."},
    {"NAR_SPOILED", Shown::Line, "That is not how Odo makes it. I take it all out and start again.",
     "Ce n'est pas ainsi qu'Odo le prépare. Je reprends tout et je recommence."},
    {"NAR_TEAPOT", Shown::Line, "Odo's teapot. Only Odo knows his tea: better ask him first.",
     "La théière d'Odo. Lui seul connaît son thé : mieux vaut le lui demander d'abord."},
    {"NAR_WELL", Shown::Line, "The well's bucket has lost its rope. The water lies far below.",
     "Le seau du puits a perdu sa corde. L'eau est tout au fond."},
    {"NAR_RADIO", Shown::Line, "Only a hiss: the aerial's lead has snapped. A length of wire would mend it.",
     "Rien qu'un souffle : le fil de l'antenne est cassé. Un bout de fil le réparerait."},
    {"NAR_COLD", Shown::Line, "The wind up here cuts to the bone. Something warm would help.",
     "Ici, le vent glace jusqu'aux os. Quelque chose de chaud me ferait du bien."},
    {"NAR_FROZEN", Shown::Line, "Too cold to stay up here. Back down to the warm observatory, quickly!",
     "Trop froid pour rester ici. Vite, redescendre au chaud, dans l'observatoire !"},
    // The column lock lets the hatch's catch go (NOTE_HATCH).
    {"NAR_HATCH", Shown::Line, "The hatch above is shut fast. The column must release its catch.",
     "La trappe, en haut, est bien fermée. C'est la colonne qui doit libérer son loquet."},
    {"NAR_END", Shown::Line, "The ships will find the harbour lit. Sunrise is not far now.",
     "Les bateaux trouveront le port éclairé. L'aube n'est plus loin."},
    {"NAR_AFTER", Shown::Line,
     "The lantern turns: the story is over. I can stay as long as I like, or start a new game.",
     "La lanterne tourne : l'histoire est finie. Je peux rester tant qu'il me plaira, ou commencer une nouvelle "
     "partie."},
    {"NOTE_SHELVES", Shown::Notice, "Click a block's end to slide it. Empty the framed middle square.",
     "Un clic au bout d'un bloc le déplace. Videz le carré du milieu."},
    // The pipes can only be led round one another: the grid's three pairs lie across each other's
    // straight ways.
    {"NOTE_PIPES", Shown::Notice,
     "Drag each colour to its twin. Pipes never cross: wind them round one another. A click takes up one piece.",
     "Reliez chaque couleur à sa jumelle en tirant, sans croiser les tuyaux : faites-les serpenter. Un clic ôte un "
     "morceau."},
    {"NAR_CLOCK", Shown::Line, "The orrery, the sky dial and the floor star must agree first.",
     "Le planétaire, le cadran du ciel et l'étoile du sol doivent d'abord s'accorder."},
    // Pim, the ferryman.
    {"PIM_HELLO", Shown::Line, "Evening. No crossing back without a ticket: show me yours.",
     "Bonsoir. Pas de traversée de retour sans billet : montrez-moi le vôtre."},
    {"PIM_ASK", Shown::Line, "You came about the lantern, then? Ask away.",
     "Vous venez pour la lanterne, alors ? Posez vos questions."},
    {"PIM_MORE", Shown::Line, "Anything else you want to know?", "Vous voulez savoir autre chose ?"},
    {"PIM_TICKET", Shown::Line, "Not so fast: your ticket first. Take it out of your bag and hand it to me.",
     "Pas si vite : votre billet d'abord. Sortez-le de votre sac et donnez-le-moi."},
    {"PIM_THANKS", Shown::Line, "Your ticket, good. Light the lantern, and at sunrise I take you back across.",
     "Votre billet ? Parfait. Allumez la lanterne, et au lever du soleil, je vous ramène."},
    {"PIM_LIGHT", Shown::Line, "The lamp needs oil. Ines kept a can in the sea chest.",
     "La lampe a besoin d'huile. Ines gardait un bidon dans le coffre de marin."},
    // Where Ines is, before and after the radio has reached her.
    {"PIM_RADIO", Shown::Line,
     "Not on the islet tonight: only that radio reaches her, on channel twenty-three. Mend its aerial first, with "
     "the copper wire in the walled garden.",
     "Pas sur l'îlot ce soir : on ne la joint que par cette radio, sur le canal vingt-trois. Réparez d'abord "
     "l'antenne avec le fil de cuivre du jardin clos."},
    {"PIM_RADIO_HEARD", Shown::Line,
     "Still away, not on the islet tonight: that radio is the only way to her, and you have spoken to her on it yourself. "
     "Her words are in your diary, and the radio keeps her tide table.",
     "Toujours pas sur l'îlot ce soir : seule cette radio la joint, et vous lui avez parlé vous-même. Ses paroles sont "
     "dans votre journal, et la radio garde sa table des marées."},
    {"PIM_BYE", Shown::Line, "Mind the cold up at the lantern. Odo's tea keeps it off.",
     "Gare au froid, là-haut, à la lanterne. Le thé d'Odo le tient à distance."},
    // Ines, the astronomer, over the radio.
    {"INES_NOTE", Shown::Line,
     "Ines here. The tide table is on its way. Note how the garden gate's rings must stand. The sea chest opens at "
     "five, one, nine. The well: each colour to its twin. The hatch column: three notches above, six below.",
     "Ici Ines. La table des marées arrive. Notez comment placer les anneaux de la grille du jardin. Le coffre "
     "s'ouvre avec cinq, un, neuf. Le puits : chaque couleur vers sa jumelle. La colonne de la trappe : trois encoches "
     "en haut, six en bas."},
    // Odo, the cook.
    {"ODO_HELLO", Shown::Line, "Fancy a game of dice? Win or lose, my tea recipe is yours after.",
     "Une partie de dés ? Gagnant ou perdant, ma recette de thé est à vous ensuite."},
    {"ODO_AGAIN", Shown::Line, "Another game of dice? My tea recipe is in your bag already, under Recipes.",
     "Encore une partie de dés ? Ma recette de thé est déjà dans votre sac, sous « Recettes »."},
    {"ODO_WIN", Shown::Line, "Well played. The recipe is yours.",
     "Bien joué. La recette est à vous."},
    {"ODO_LOSE", Shown::Line, "Better luck next time. The recipe is yours, as promised.",
     "Pas de chance cette fois. La recette est à vous, comme promis."},
    // Answers to Pim.
    {"ANS_LIGHT", Shown::Line, "How do I light the lantern?", "Comment allumer la lanterne ?"},
    {"ANS_RADIO", Shown::Line, "Where is Ines, the lantern's keeper?", "Où est Ines, la gardienne du phare ?"},
    {"ANS_BYE", Shown::Line, "Nothing more, thanks.", "Rien d'autre, merci."},
    // Notices.
    // The stove lit: its kettle boils the pump's water, poured from the flask, for the tea.
    {"NOTE_STOVE", Shown::Notice, "The stove is lit: its kettle will boil the water for the tea.",
     "Fourneau allumé : la bouilloire fera bouillir l'eau du thé."},
    // The teapot before the stove is lit: Odo's tea wants boiling water.
    {"NOTE_POT_COLD", Shown::Notice, "The tea wants boiling water: light the stove first.",
     "Le thé veut de l'eau bouillante : allumez d'abord le fourneau."},
    // Each thing put into the teapot while the tea is not yet brewed.
    {"NOTE_POT_HERB", Shown::Notice, "The sea fennel is in the teapot.", "Le fenouil marin est dans la théière."},
    {"NOTE_POT_HONEY", Shown::Notice, "The honey is in the teapot.", "Le miel est dans la théière."},
    // The flask's water goes into the kettle on the lit stove, then, boiled, into the teapot.
    {"NOTE_POT_WATER", Shown::Notice, "The water boiled in the kettle: now it is in the teapot.",
     "L'eau a bouilli dans la bouilloire : la voici dans la théière."},
    // The ticket given to Pim.
    {"NOTE_TICKET", Shown::Notice, "Pim keeps your ticket for the crossing back at sunrise.",
     "Pim garde votre billet pour la traversée de retour, à l'aube."},
    {"NOTE_GATE", Shown::Notice, "The rings stand as on Ines's sketch: the gate swings open.",
     "Les anneaux sont comme sur le croquis : la grille s'ouvre."},
    {"NOTE_HATCH", Shown::Notice, "The catch lets go: the hatch to the observatory is open.",
     "Le loquet cède : la trappe de l'observatoire est ouverte."},
    {"NOTE_ORRERY_SET", Shown::Notice, "Every beam hangs level: the orrery is set.",
     "Tous les fléaux à l'horizontale : le planétaire est réglé."},
    // A new page of the diary, once Ines has been heard.
    {"NOTE_DIARY", Shown::Notice, "Ines's words are noted in your diary.",
     "Les paroles d'Ines sont notées dans votre journal."},
    // Odo's recipe put into the recipe book, once his line has said it is the visitor's.
    {"NOTE_RECIPE_BOOK", Shown::Notice, "Odo's tea recipe is in your bag, under Recipes.",
     "La recette du thé d'Odo est dans votre sac, sous « Recettes »."},
    {"NOTE_BELL", Shown::Notice, "The bell rings out over the water.", "La cloche résonne sur l'eau."},
    {"NOTE_STATIC", Shown::Notice, "Only static on that channel.",
     "Rien que des grésillements sur ce canal."},
    {"NOTE_ONE_SHELL", Shown::Notice, "One shell. The hive may want another.",
     "Un coquillage. Il en faudrait peut-être un second pour la ruche."},
    {"NOTE_TWO_SHELLS", Shown::Notice, "Two shells now: enough for a trade with the hive.",
     "Deux coquillages : de quoi faire un échange avec la ruche."},
    {"NOTE_HONEY", Shown::Notice, "The bees take the two shells: a jar of honey for you.",
     "Les abeilles prennent les coquillages : à vous le pot de miel."},
    {"NOTE_TEA", Shown::Notice, "A warm tea, ready to drink.", "Un thé chaud, prêt à boire."},
    {"NOTE_DRUNK", Shown::Notice, "The hot tea warms you through.", "Le thé chaud vous réchauffe."},
    {"NOTE_BENCH", Shown::Notice, "A bench out of the wind: a place for a warm drink.",
     "Un banc à l'abri du vent, pour une boisson chaude."},
    {"NOTE_ORRERY", Shown::Notice,
     "Click a weight, then a slot: no dragging. The number by each weight: how many are left.",
     "Pas de glisser-déposer : un clic sur un poids, puis sur une place. Le chiffre près de chacun : combien il en reste."},
    {"NOTE_MEDALLION", Shown::Notice, "The medallion does not turn by hand: it turns back as the ring around it turns.",
     "Le médaillon ne tourne pas à la main : il tourne en sens inverse quand l'anneau qui l'entoure tourne."},
    // A click on an empty slot with no weight chosen: the click a player tries once a weight
    // dragged there stayed where it was.
    {"NOTE_NO_WEIGHT", Shown::Notice, "Click a weight first, then a free slot: the weights are not dragged.",
     "Cliquez d'abord sur un poids, puis sur une place libre : pas de glisser-déposer."},
    {"NOTE_SAVED", Shown::Notice, "The log book is signed: game saved.",
     "Le livre de bord est signé : partie sauvegardée."},
    // Told by the game when a save fails: with the pointer to the log while it is written to
    // logs.txt, without it when it is not.
    {"NOTE_NOT_SAVED", Shown::Notice, "The game could not be saved: logs.txt tells why.",
     "La partie n'a pas pu être sauvegardée : logs.txt dit pourquoi."},
    {"NOTE_NOT_SAVED_UNLOGGED", Shown::Notice, "The game could not be saved.",
     "La partie n'a pas pu être sauvegardée."},
    {"NOTE_COATS", Shown::Notice, "Three coats you can wear, chosen in the bag: just for looks.",
     "Trois manteaux à enfiler depuis le sac, juste pour le style."},
    {"NOTE_CLOCK", Shown::Notice, "The tide clock turns again.",
     "L'horloge des marées tourne à nouveau."},
    {"NOTE_TIDE", Shown::Notice, "High tide at nine in the evening.",
     "Marée haute à vingt et une heures."},
    {"NOTE_WELL", Shown::Notice, "Water reaches the herbs again: a sprig of sea fennel for you.",
     "L'eau revient aux herbes : un brin de fenouil marin pour vous."},
    {"NOTE_CODE", Shown::Notice, "The hatch's code, noted: three notches above, six below.",
     "Le code de la trappe, noté : trois encoches en haut, six en bas."},
    {"NOTE_RECIPE", Shown::Notice, "Fennel, honey and water in the teapot: a tea against the cold.",
     "Fenouil, miel et eau dans la théière : un thé contre le froid."},
    {"NOTE_OIL", Shown::Notice, "The oil is wanted somewhere else.", "L'huile sert ailleurs."},
    {"NOTE_LENS", Shown::Notice, "Nothing more to see here: the lens serves the bag's Look closer.",
     "Rien de plus ici : la lentille sert au bouton Examiner du sac."},
    // The lens taken, before and after the torn map: the bag offers Look closer once both are held.
    {"NOTE_LENS_TAKEN", Shown::Notice, "A lens, for a close look at something you carry.",
     "Une lentille, pour voir de près ce que vous portez."},
    {"NOTE_LENS_MAP", Shown::Notice, "A lens: the bag's Look closer now shows the torn map.",
     "Une lentille : Examiner, dans le sac, montre le morceau de plan."},
    {"NOTE_COMPASS", Shown::Notice,
     "Look down at the compass rose: north is straight ahead. The floor star's red point goes north, at the top.",
     "À vos pieds, la rose des vents : le nord, droit devant. La pointe rouge de l'étoile du sol va au nord, en haut."},
    {"NOTE_OIL_CAP", Shown::Notice, "Not there: the oil goes in at the brass cap on top of the lamp.",
     "Pas là : l'huile se verse par le bouchon de laiton du haut."},
    // The torn map that lay with the star chart, put into the bag as the chart is put down (the
    // chart itself stays on the shelves).
    {"NOTE_CHART", Shown::Notice, "A torn map lay with the chart: it is in your bag.",
     "Avec la carte, un morceau de plan : il est dans votre sac."},
    {"NOTE_CHART_LENS", Shown::Notice, "A torn map lay with the chart, for the bag's Look closer.",
     "Avec la carte, un morceau de plan, à voir avec Examiner."},
    // The lamp's close-up in the gallery, while the lamp has no oil.
    {"NOTE_LAMP_DRY", Shown::Notice, "The lamp is dry: pick the oil can, then click the brass cap on top of the lamp.",
     "La lampe est sèche : choisissez le bidon d'huile, puis cliquez sur le bouchon de laiton du haut."},
    {"NOTE_LAMP_NO_OIL", Shown::Notice, "The lamp is dry, and you carry no oil to give it.",
     "La lampe est sèche, et vous n'avez pas d'huile à lui donner."},
    {"NOTE_RADIO", Shown::Notice, "Set both sliders, then press the round button to listen.",
     "Réglez les curseurs, puis écoutez avec le bouton rond."},
    // What the raised telescope shows, told as it is raised, and how to lower it.
    {"NOTE_TELESCOPE", Shown::Notice,
     "Far off, the mainland observatory is lit: Ines listens there on channel twenty-three. A click lowers the "
     "telescope.",
     "Au loin, l'observatoire du continent est éclairé : Ines y écoute le canal vingt-trois. Un clic baisse la "
     "lunette."},
    {"NOTE_DICE", Shown::Notice, "The cross closes the dice and gives the game up: it counts as lost.",
     "La croix ferme les dés et abandonne la partie : elle compte comme perdue."},
    {"NOTE_WATER", Shown::Notice, "Your flask of water is already full.", "Votre gourde d'eau est déjà pleine."},
    {"NOTE_ROPE", Shown::Notice,
     "Your rope lets the bucket down. Drag each colour to its twin, without the pipes crossing.",
     "Avec votre corde, vous descendez le seau. Reliez chaque couleur à sa jumelle, sans que les tuyaux se croisent."},
    {"NOTE_AERIAL", Shown::Notice,
     "The copper wire mends the aerial. Set both sliders, then press the round button to listen.",
     "Le fil de cuivre répare l'antenne. Réglez les curseurs, puis écoutez avec le bouton rond."},
    {"NOTE_NUMB", Shown::Notice, "Hands too numb with cold to pour: a hot tea first.",
     "Mains trop engourdies pour verser : d'abord un thé chaud."},
    // The wardrobe's three coats, as the bag's boxes show them from the left.
    {"NOTE_COAT1", Shown::Notice, "The red oilskin: for the look only.", "Le ciré rouge : juste pour le style."},
    {"NOTE_COAT2", Shown::Notice, "The blue sailor's jacket: for the look only.",
     "La vareuse bleue de marin : juste pour le style."},
    {"NOTE_COAT3", Shown::Notice, "The wool coat: for the look only.", "Le manteau de laine : juste pour le style."},
    // Odo asks whether the player wants another game once his recipe is given: the player's answers.
    {"ANS_DICE", Shown::Line, "Yes, one more game.", "Oui, encore une partie."},
    {"ANS_NO_DICE", Shown::Line, "Not now, thanks.", "Pas maintenant, merci."},
    // The flask of water given to the stove: the kettle boils it, and the teapot takes it then.
    {"NOTE_BOILED", Shown::Notice, "The flask's water boils in the kettle: ready for the tea.",
     "L'eau de la gourde bout dans la bouilloire, prête pour le thé."},
    {"NOTE_POT_UNBOILED", Shown::Notice, "The water is cold: boil it in the kettle on the stove first.",
     "L'eau est froide : faites-la bouillir dans la bouilloire."},
    // The garden gate opened before Ines's sketch is known.
    {"NOTE_GATE_OPEN", Shown::Notice, "The rings click into place: the gate swings open.",
     "Les anneaux se mettent en place : la grille s'ouvre."},
    // New pages of the diary: Pim's word on the radio's channel, the chart room.
    {"NOTE_DIARY_RADIO", Shown::Notice, "Ines's radio channel, twenty-three, is noted in your diary.",
     "Le canal d'Ines, le vingt-trois, est noté dans votre journal."},
    {"NOTE_DIARY_CHART", Shown::Notice, "The chart room is noted in your diary.",
     "La salle des cartes est notée dans votre journal."},
};

const char* const kFont = "Common/Fonts/Arial_r_16.tef";

// The markup of a text layout's text: its alignment ("left" or "center"), colour and font.
std::string layoutMarkup(const char* style, const char* colour, const std::string& text)
{
    return std::string("<section style=\"") + style + "\"/><color " + colour + "/><font file=\"" + kFont + "\"/>"
           + text;
}

std::string marked(Shown shown, const std::string& text)
{
    const char* const ink = "r=\"20\" g=\"20\" b=\"40\"";
    switch (shown) {
    case Shown::Line:
        return layoutMarkup("left", ink, text);
    case Shown::Notice:
        return layoutMarkup("center", ink, text);
    case Shown::Title:
        return layoutMarkup("center", "r=\"255\" g=\"255\" b=\"255\"", text);
    case Shown::Caption:
        return "<t color=2 hAlign=center vAlign=center>" + text + "</t>";
    case Shown::Plain:
        break;
    }
    return text;
}

// Writes one text table, each text taken from the table by column.
bool writeTable(SampleOutput& output, const std::string& relative, const char* Text::*column)
{
    TiXmlElement texts("texts");
    for (const Text& text : kTexts) {
        std::string shown;
        if (!toLatin1(text.*column, shown)) {
            std::fprintf(stderr, "make-sample-data: %s: the text of %s has a character Latin-1 lacks\n",
                         relative.c_str(), text.key);
            return false;
        }
        TiXmlElement value("value");
        value.SetAttribute("name", text.key);
        value.SetAttribute("value", marked(text.shown, shown).c_str());
        texts.InsertEndChild(value);
    }
    return writeLatin1Xml(output, relative, {texts});
}

} // namespace

// The Latin-1 bytes of a UTF-8 text; false when it holds a character Latin-1 lacks.
bool toLatin1(const char* utf8, std::string& latin1)
{
    latin1.clear();
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(utf8); *c; ++c) {
        if (*c < 0x80) {
            latin1 += char(*c);
        } else if ((*c == 0xC2 || *c == 0xC3) && (c[1] & 0xC0) == 0x80) {
            latin1 += char(((*c & 0x03) << 6) | (c[1] & 0x3F));
            ++c;
        } else {
            return false;
        }
    }
    return true;
}

bool writeLatin1Xml(SampleOutput& output, const std::string& relative, const std::vector<TiXmlElement>& elements)
{
    // The declared encoding makes the reader keep the bytes as they are.
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "ISO-8859-1", ""));
    for (const TiXmlElement& element : elements)
        document.InsertEndChild(element);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return output.writeFile(relative, printer.Str());
}

double readingSeconds(const std::string& key)
{
    for (const Text& text : kTexts) {
        if (key != text.key)
            continue;
        // The game's own rule, on the texts as the tables give them to the game.
        uint64_t longest = 0;
        for (const char* shown : {text.english, text.french}) {
            std::string latin1;
            if (!toLatin1(shown, latin1))
                return -1.0;
            longest = std::max(longest, readingMicroseconds(KaString(marked(text.shown, latin1).c_str()), 0));
        }
        return double(longest) / 1e6;
    }
    return -1.0;
}

bool writeTexts(SampleOutput& output)
{
    const bool english = writeTable(output, "Texts/en.xml", &Text::english);
    return writeTable(output, "Texts/fr.xml", &Text::french) && english;
}
