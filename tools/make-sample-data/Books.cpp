// The books and documents of the inventory menu: the diary's and the recipe book's covers, page
// turners and pages, the documents browser's panel and lamps, the two documents' thumbnails
// (JPEG) and their zoom pages. The pages and the zoom pages are what the player reads the
// story's clues in, so each is written in every language of the sample, in the language
// sub-folder the program looks in first (pages without words stay in their own folder).
#include "Lettering.h"
#include "Painting.h"
#include "SampleData.h"

#include "support/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const Rgb kPaper{240, 230, 204};
const Rgb kInk{70, 52, 40};
const Rgb kFaint{196, 178, 142};
const Rgb kRedInk{150, 30, 24};
const Rgb kLeather{92, 52, 30};
const Rgb kGreenCloth{42, 76, 52};
const Rgb kBrass{214, 176, 90};
const Rgb kBrassDown{150, 118, 56};
const Rgb kNight{18, 26, 58};

// Pages are drawn at twice the logical size they are shown at (200 x 260 units), documents'
// zoom pages likewise (384 x 288 units), so that their words stay sharp in a large window.
const int kScale = 2;
const int kPageWidth = 200 * kScale;
const int kPageHeight = 260 * kScale;
const int kMargin = 14 * kScale;
const int kTitleSize = 15 * kScale;
const int kTextSize = 10 * kScale;
const int kLineHeight = 13 * kScale;

// One text in each language of the sample, UTF-8.
struct Words {
    const char* english;
    const char* french;
};

struct Language {
    const char* code;
    const char* Words::*text;
};
const Language kLanguages[] = {{"en", &Words::english}, {"fr", &Words::french}};

// The two faces the pages are written in: the serif hand of the books, the sans of print.
struct Hands {
    Lettering serif{"DejaVuSerif.ttf"};
    Lettering sans{"DejaVuSans.ttf"};
    bool ok() const { return serif.ok() && sans.ok(); }
};

SamplePicture blankPage()
{
    SamplePicture p(kPageWidth, kPageHeight, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, kPageWidth, kPageHeight, 6 * kScale, kPaper);
    return p;
}

// A page being written in one language under its title: a cursor that moves down the page.
struct PageWriter {
    PageWriter(Hands& hands, const Language& language, const Words& heading)
        : page(blankPage()), hands(hands), language(language)
    {
        title(heading);
    }

    SamplePicture page;
    Hands& hands;
    const Language& language;
    int baseline = 50;

    const char* in(const Words& words) const { return checkedWords(words.*language.text, language.code); }

    // The title, centred and underlined, the underline reaching kOverhang past the words on
    // each side: a long title is made smaller until words and underline keep the page's margins.
    void title(const Words& words)
    {
        const int kOverhang = 8;
        const int maxWidth = kPageWidth - 2 * kMargin - 2 * kOverhang;
        const int half =
            hands.serif.drawFitted(page, in(words), kPageWidth / 2, baseline, kTitleSize, maxWidth, kInk) / 2 + kOverhang;
        line(page, float(kPageWidth / 2 - half), float(baseline + 8), float(kPageWidth / 2 + half), float(baseline + 8),
             2.0f, kInk);
        baseline += kTitleSize + 16;
    }

    void text(const Words& words, int size = kTextSize, Rgb colour = kInk)
    {
        baseline = hands.serif.paragraph(page, in(words), kMargin, baseline, kPageWidth - 2 * kMargin, size,
                                         size * kLineHeight / kTextSize, colour) + 6;
    }

    void centred(const std::string& words, int size, Rgb colour = kInk)
    {
        baseline += size / 3;
        hands.serif.draw(page, words, kPageWidth / 2, baseline, size, colour, Lettering::Align::Centre);
        baseline += size / 2 + 10;
    }

    void skip(int rows) { baseline += rows; }
};

// An open book over the whole screen: the cover around two page areas that the pages cover.
SamplePicture openBook(Rgb cover)
{
    SamplePicture p(480, 320, false);
    gradient(p, mix(cover, Rgb{0, 0, 0}, 0.4f), cover);
    roundedRect(p, 20, 20, 460, 300, 16, mix(cover, Rgb{255, 255, 255}, 0.15f));
    roundedRect(p, 26, 26, 454, 294, 12, kFaint);
    rect(p, 236, 26, 244, 294, mix(cover, Rgb{0, 0, 0}, 0.3f));
    return p;
}

// A round brass button with a mark drawn by mark().
template <class Mark>
SamplePicture brassButton(Rgb face, Mark mark)
{
    SamplePicture p(40, 40, true);
    p.fill(0, 0, 0, 0);
    disc(p, 20, 20, 19, kInk);
    disc(p, 20, 20, 16, face);
    mark(p);
    return p;
}


// An ellipse drawn round a word, as a pen circles it.
void circleRound(SamplePicture& p, float cx, float cy, float rx, float ry, Rgb c)
{
    const int steps = 120;
    for (int i = 0; i < steps; ++i) {
        const float a0 = 6.2831853f * float(i) / float(steps), a1 = 6.2831853f * float(i + 1) / float(steps);
        line(p, cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1), cy + ry * std::sin(a1), 3.0f,
             c);
    }
}

// The diary's first page: the arrival, and the padlock's combination from the captain's log.
SamplePicture arrivalPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"Friday 5", "Vendredi 5"});
    SamplePicture& p = page.page;
    page.text({"The last ferry left me on Kerrow Holm at dusk. The harbour lantern is dark, and a storm is "
               "coming up the channel.",
               "Le dernier bac m'a laissé à Kerrow Holm au crépuscule. La lanterne du port est éteinte, et une "
               "tempête remonte le chenal."});
    page.text({"Pim the ferryman waits in the boathouse; he will want my return ticket. The captain's log gave "
               "me the code of the padlock on its door:",
               "Pim, le passeur, attend dans le hangar ; il voudra mon billet de retour. Le journal de bord du "
               "capitaine m'a donné la combinaison du cadenas de la porte du hangar :"});
    page.centred("4 2 7 1", 20 * kScale);
    page.text({"Before the night is out, the lantern must turn again.",
               "Avant la fin de la nuit, la lanterne doit tourner à nouveau."});
    return p;
}

// The islet: the way from the jetty up to the lantern, one place above the other.
SamplePicture isletPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"Kerrow Holm", "Kerrow Holm"});
    SamplePicture& p = page.page;
    const Words places[] = {
        {"Lantern gallery", "Galerie de la lanterne"},
        {"Observatory", "Observatoire"},
        {"Chart room", "Salle des cartes"},
        {"Kitchen (Odo)", "Cuisine (Odo)"},
        {"Walled garden", "Jardin clos"},
        {"Boathouse (Pim)", "Hangar (Pim)"},
        {"Jetty", "Jetée"},
    };
    const int top = page.baseline + 20;
    const int step = 50;
    roundedRect(p, kMargin, top - 26, kPageWidth - kMargin, top + 6 * step + 30, 40, kFaint);
    roundedRect(p, kMargin + 8, top - 18, kPageWidth - kMargin - 8, top + 6 * step + 22, 34, kPaper);
    const int x = 64;
    for (int i = 0; i < 7; ++i) {
        const int y = top + step * i;
        if (i < 6) {
            for (int dash = 0; dash < step; dash += 10)
                line(p, float(x), float(y + dash), float(x), float(y + dash + 5), 3.0f, kInk);
        }
        disc(p, float(x), float(y), 9, kInk);
        // The lantern at the top shines: rays round its place, in the ink of every place, so that
        // no place stands out as where the reader is.
        for (int ray = 0; i == 0 && ray < 8; ++ray) {
            const float angle = float(ray) * 3.14159265f / 4.0f;
            line(p, x + 12 * std::cos(angle), y + 12 * std::sin(angle), x + 17 * std::cos(angle),
                 y + 17 * std::sin(angle), 2.0f, kInk);
        }
        hands.serif.draw(p, page.in(places[i]), x + 24, y + 8, kTextSize, kInk);
    }
    return p;
}

// What Pim said of the radio: where Ines is tonight, the channel that reaches her, the aerial
// to mend first.
SamplePicture radioPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"The boathouse radio", "La radio du hangar"});
    page.text({"Ines, the lantern's keeper, is on the mainland tonight. Pim tells me only the boathouse radio "
               "reaches her, on channel:",
               "Ines, la gardienne du phare, est sur le continent ce soir. Pim me dit que seule la radio du "
               "hangar la joint, sur le canal :"});
    page.centred("23", 20 * kScale);
    page.text({"Its aerial's lead has snapped: the copper wire in the walled garden will mend it.",
               "Son antenne est cassée : la bobine de fil de cuivre du jardin clos la réparera."});
    return page.page;
}

// The garden gate's rings as the door shows them solved: the medallion's mark at the top,
// Saturn's at the bottom, the Moon's at four o'clock and Mars's at eight.
void gateSketch(SamplePicture& p, float cx, float cy, float scale)
{
    for (const GateRing& r : kGateRings) {
        disc(p, cx, cy, r.outer * scale + 1, kInk);
        disc(p, cx, cy, r.outer * scale - 1, r.body);
        if (r.inner > 0)
            disc(p, cx, cy, r.inner * scale, kPaper);
    }
    for (const GateRing& r : kGateRings) {
        const float angle = float(r.solvedSixths) * 3.1415927f / 3.0f;
        const float middle = (r.inner + r.outer) / 2.0f * scale;
        const float radius = std::max(r.markRadius() * scale, 4.0f);
        disc(p, cx + middle * std::sin(angle), cy - middle * std::cos(angle), radius + 2, kInk);
        disc(p, cx + middle * std::sin(angle), cy - middle * std::cos(angle), radius, r.mark);
    }
}

// What Ines said on the radio and sent with it: the sea chest's code, the well, her tide table's
// high tide and her sketch of the garden gate.
SamplePicture tidesPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"Ines on the radio", "Ines à la radio"});
    SamplePicture& p = page.page;
    page.text({"The sea chest opens at:", "Le coffre s'ouvre avec :"});
    page.centred("5 - 1 - 9", 18 * kScale);
    page.text({"The well: each colour to its twin. High tide at nine tonight.",
               "Le puits : chaque couleur vers sa jumelle. Marée haute à vingt et une heures."});
    // The garden gate's words in a column on the left, its sketch as large as the page's right
    // part holds beside them, both clear of the page turners at the foot.
    const int top = page.baseline + 8;
    const float radius = std::min(float(kPageWidth - 2 * kMargin) * 0.24f, float(kPageHeight - 36 * kScale - top) / 2.0f);
    const float cx = float(kPageWidth - kMargin) - radius;
    hands.serif.paragraph(p, page.in({"The garden gate: its rings' marks as on her sketch. A click turns a ring "
                                      "and turns the ring inside it back.",
                                      "Grille du jardin : repères comme sur son croquis. Un clic tourne un anneau, "
                                      "et l'anneau qu'il entoure tourne en sens inverse."}),
                          kMargin, page.baseline, int(cx - radius) - kMargin - 6 * kScale, kTextSize, kLineHeight, kInk);
    gateSketch(p, cx, float(top) + radius, radius / (kGateRings[0].outer + 1.0f));
    return p;
}

// One drum of the hatch column with its notches, as the column lock shows it.
void drum(SamplePicture& p, int cx, int cy, int notches)
{
    roundedRect(p, cx - 52, cy - 34, cx + 52, cy + 34, 8, kInk);
    roundedRect(p, cx - 48, cy - 30, cx + 48, cy + 30, 6, Rgb{180, 170, 150});
    for (int n = 0; n < notches; ++n)
        rect(p, cx - 42 + 14 * n, cy - 7, cx - 34 + 14 * n, cy + 7, Rgb{60, 40, 30});
}

// The column lock of the chart room's hatch: the notches each drum must show.
SamplePicture columnPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"The hatch column", "La colonne de la trappe"});
    SamplePicture& p = page.page;
    page.text({"The catch of the chart room's hatch lets go when the upper drum shows three notches and the "
               "lower drum six.",
               "Le loquet de la trappe de la salle des cartes cède quand le tambour du haut montre trois encoches "
               "et celui du bas six."});
    const int top = std::max(page.baseline, 200);
    const int cx = kPageWidth / 2;
    rect(p, cx - 30, top, cx + 30, top + 170, Rgb{60, 56, 70});
    drum(p, cx, top + 42, 3);
    drum(p, cx, top + 128, 6);
    hands.serif.draw(p, "3", cx + 70, top + 52, 14 * kScale, kRedInk);
    hands.serif.draw(p, "6", cx + 70, top + 138, 14 * kScale, kRedInk);
    page.baseline = top + 206;
    page.text({"Then up through the hatch to the observatory.",
               "Puis, par la trappe, on monte à l'observatoire."});
    return p;
}

// The chart room: where the star chart lies and how the sliding shelves give it up.
SamplePicture chartRoomPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"The chart room", "La salle des cartes"});
    SamplePicture& p = page.page;
    page.text({"Ines's star chart lies rolled up behind the sliding shelves. A click on a block's end slides it "
               "one cell that way; once the framed middle square is empty, I have only to click the rolled chart there.",
               "La carte du ciel d'Ines est roulée derrière les étagères coulissantes. Un clic au bout d'un bloc le "
               "fait glisser d'une case ; une fois le carré du milieu vidé, je clique sur la carte roulée."});
    page.text({"Once I have the chart, I read it again by clicking the shelves; the tide table, by clicking the "
               "boathouse radio.",
               "Une fois la carte trouvée, je la relis en cliquant sur les étagères ; la table des marées, en "
               "cliquant sur la radio du hangar."});
    page.text({"The wardrobe's coats only change my look: against the cold at the lantern, Odo's tea.",
               "Les manteaux de l'armoire ne changent que mon allure : contre le froid de la lanterne, le thé "
               "d'Odo."});
    return p;
}

// The recipe book's first page: whose recipes they are, and how Odo plays for them.
SamplePicture recipesIntroPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"Odo's recipes", "Les recettes d'Odo"});
    SamplePicture& p = page.page;
    page.text({"Kept by Odo, the cook of Kerrow Holm. Play him at dice in the kitchen: win or lose, you get his "
               "tea recipe.",
               "Recettes tenues par Odo, le cuisinier de Kerrow Holm. Jouez aux dés avec lui à la cuisine : gagnant "
               "ou perdant, vous aurez sa recette de thé."});
    page.text({"His game: five hidden dice, whose sum he shows. Set yours to add up to it and guess his five "
               "values, in any order: he says how many of yours are not among his.",
               "Son jeu : cinq dés cachés, dont il montre la somme. Faites cette somme avec vos dés et trouvez "
               "ses valeurs, dans n'importe quel ordre : il dit combien des vôtres ne sont pas parmi les siens."});
    page.text({"Closing the dice with the cross gives the game up: it counts as lost.",
               "Fermer les dés par la croix abandonne la partie : elle compte comme perdue."});
    return p;
}

// The tea: what goes into the teapot and where each thing is found.
SamplePicture teaPage(Hands& hands, const Language& language)
{
    PageWriter page(hands, language, {"Fennel tea", "Thé au fenouil"});
    SamplePicture& p = page.page;
    page.text({"Against the cold up at the lantern.", "Contre le froid, là-haut, à la lanterne."});
    // The kitchen's teapot and a steaming cup of the tea beside it, in their china's colours.
    const float base = 228;
    teapot(p, kPageWidth / 2.0f - 36, base, 2.4f, kChina, kChinaGlaze, kInk, 2.0f);
    teacup(p, kPageWidth / 2.0f + 96, base, 1.9f, kChina, kChinaGlaze, Rgb{176, 110, 50}, kInk, 2.0f);
    steam(p, kPageWidth / 2.0f + 96, base - 40, 34, 3.0f, kFaint);
    page.baseline = int(base) + 26;
    page.text({"- sea fennel (the garden well)", "- fenouil marin (le puits du jardin)"});
    page.text({"- honey (the hive, for two shells)", "- miel (la ruche, pour deux coquillages)"});
    page.text({"- water (the pump), boiled on the stove", "- eau de la pompe, bouillie au fourneau"});
    page.text({"Put all three into the teapot. Drink the tea on the gallery's bench before you oil the lamp.",
               "Mettez les trois dans la théière. Buvez le thé au banc de la galerie avant d'huiler la lampe."});
    return p;
}

// The tide table: tonight's line is Friday 5, whose evening high water stands at (307, 223) of
// the 384 x 288 units of the page, where the second page circles it and its button lies.
SamplePicture tideTable(Hands* hands, const Language* language, int width, int height, bool circled)
{
    SamplePicture p(width, height, false);
    p.fill(kPaper.r, kPaper.g, kPaper.b);
    const float sx = float(width) / 384.0f;
    const float sy = float(height) / 288.0f;
    const auto X = [&](float x) { return int(x * sx); };
    const auto Y = [&](float y) { return int(y * sy); };
    rect(p, X(16), Y(12), X(368), Y(48), kInk);
    const float columns[] = {70, 180, 307};
    for (int row = 0; row < 6; ++row) {
        const int y = Y(139 + 24 * float(row));
        line(p, float(X(16)), float(y), float(X(368)), float(y), std::max(1.0f, sy), kFaint);
    }
    if (!hands) {
        // The thumbnail: bars where the words are.
        for (int row = 0; row < 6; ++row)
            for (float x : columns)
                line(p, (x - 20) * sx, (127 + 24 * row) * sy, (x + 20) * sx, (127 + 24 * row) * sy, 2.0f, kInk);
        return p;
    }
    const auto in = [&](const Words& words) { return checkedWords(words.*language->text, language->code); };
    const int size = int(12 * sy);
    hands->sans.drawFitted(p, in({"KERROW HOLM — TIDE TABLE", "KERROW HOLM — TABLE DES MARÉES"}), X(192), Y(37),
                           int(16 * sy), X(340), kPaper);
    // What a click does, under the title: the first page turns, the second notes the tide.
    const Words hint = circled ? Words{"Click the circled tide to note it.", "Cliquez sur la marée entourée pour la noter."}
                               : Words{"Click the page to turn it.", "Cliquez sur la page pour la tourner."};
    hands->sans.draw(p, in(hint), X(192), Y(70), int(11 * sy), kInk, Lettering::Align::Centre);
    const Words heads[] = {{"Day", "Jour"}, {"Low water", "Basse mer"}, {"High water", "Pleine mer"}};
    for (int c = 0; c < 3; ++c)
        hands->sans.draw(p, in(heads[c]), X(columns[c]), Y(96), size, kInk, Lettering::Align::Centre);
    line(p, float(X(16)), float(Y(106)), float(X(368)), float(Y(106)), 2.0f * sy, kInk);
    const Words days[] = {{"Mon 1", "Lun 1"}, {"Tue 2", "Mar 2"}, {"Wed 3", "Mer 3"},
                          {"Thu 4", "Jeu 4"}, {"Fri 5", "Ven 5"}, {"Sat 6", "Sam 6"}};
    const Words low[] = {{"11.28 am", "11 h 28"}, {"12.18 pm", "12 h 18"}, {"1.08 pm", "13 h 08"},
                         {"1.58 pm", "13 h 58"},  {"2.48 pm", "14 h 48"},  {"3.38 pm", "15 h 38"}};
    const Words high[] = {{"5.40 pm", "17 h 40"}, {"6.30 pm", "18 h 30"}, {"7.20 pm", "19 h 20"},
                          {"8.10 pm", "20 h 10"}, {"9.00 pm", "21 h 00"}, {"9.50 pm", "21 h 50"}};
    for (int row = 0; row < 6; ++row) {
        const int baseline = Y(127 + 24 * float(row) + 5);
        hands->sans.draw(p, in(days[row]), X(columns[0]), baseline, size, kInk, Lettering::Align::Centre);
        hands->sans.draw(p, in(low[row]), X(columns[1]), baseline, size, kInk, Lettering::Align::Centre);
        hands->sans.draw(p, in(high[row]), X(columns[2]), baseline, size, kInk, Lettering::Align::Centre);
    }
    if (circled) {
        circleRound(p, 307 * sx, 223 * sy, 46 * sx, 13 * sy, kRedInk);
        hands->serif.draw(p, in({"Tonight: high tide at nine. — Ines", "Ce soir : marée haute à 21 h. — Ines"}),
                          X(192), Y(276), int(13 * sy), kRedInk, Lettering::Align::Centre);
    } else {
        hands->serif.draw(p, in({"Sent by Ines, from the mainland observatory", "Envoyée par Ines, de l'observatoire du continent"}), X(192),
                          Y(276), int(12 * sy), kInk, Lettering::Align::Centre);
    }
    return p;
}

// The star chart: a constellation, and Ines's notes on winding the tide clock beside it.
SamplePicture starChart(Hands* hands, const Language* language, int width, int height)
{
    SamplePicture p(width, height, false);
    gradient(p, kNight, mix(kNight, Rgb{60, 80, 130}, 0.5f));
    stars(p, 41, width * height / 300, height);
    const float sx = float(width) / 384.0f;
    const float sy = float(height) / 288.0f;
    const float points[][2] = {{30, 200}, {60, 150}, {100, 170}, {130, 110}, {160, 90}};
    for (int i = 0; i + 1 < 5; ++i)
        line(p, points[i][0] * sx, points[i][1] * sy, points[i + 1][0] * sx, points[i + 1][1] * sy, 1.5f,
             Rgb{200, 210, 255});
    for (const auto& point : points)
        disc(p, point[0] * sx, point[1] * sy, 3.0f * sx + 1.0f, Rgb{255, 250, 220});
    if (!hands)
        return p;
    const int x0 = int(180 * sx), x1 = int(374 * sx);
    roundedRect(p, x0, int(10 * sy), x1, int(278 * sy), int(6 * sx), kPaper);
    const auto in = [&](const Words& words) { return checkedWords(words.*language->text, language->code); };
    const int size = int(11.5f * sy), lineHeight = int(14 * sy);
    const int left = x0 + int(8 * sx), textWidth = x1 - x0 - int(16 * sx);
    hands->serif.drawFitted(p, in({"The tide clock", "L'horloge des marées"}), (x0 + x1) / 2, int(34 * sy),
                            int(16 * sy), textWidth, kInk);
    int baseline = int(56 * sy);
    const Words notes[] = {
        {"Orrery: pick a weight, then set it on a beam, until every beam hangs level.",
         "Planétaire : prenez un poids, puis posez-le sur un fléau, jusqu'à ce que chaque fléau soit à l'horizontale."},
        {"Sky dial: turn each ring onto its mark, then count the years up to twelve.",
         "Cadran du ciel : tournez chaque anneau sur son repère, puis comptez les années jusqu'à douze."},
        {"Floor star: turn each point to its colour's place (red at the top, then yellow, green, blue and purple "
         "clockwise).",
         "Étoile du sol : tournez chaque pointe à la place de sa couleur (rouge en haut, puis jaune, vert, bleu "
         "et violet dans le sens horaire)."},
        {"Then climb to the lantern and oil the lamp. — Ines",
         "Puis montez à la lanterne et huilez la lampe. — Ines"},
    };
    for (const Words& note : notes)
        baseline = hands->serif.paragraph(p, in(note), left, baseline, textWidth, size, lineHeight, kInk) + int(5 * sy);
    return p;
}

// Whether the page leaves its bottom corners bare, where the book's page turners lie over it.
bool cornersClear(const SamplePicture& page, const std::string& path)
{
    const int top = kPageHeight - 30 * kScale;
    for (int y = top; y < kPageHeight - 6 * kScale; ++y) {
        for (int x = 6 * kScale; x < kPageWidth - 6 * kScale; ++x) {
            if (x >= 50 * kScale && x < kPageWidth - 50 * kScale)
                continue;
            const uint8_t* pixel = &page.pixels[(size_t(y) * size_t(page.width) + size_t(x)) * 4];
            if (pixel[0] != kPaper.r || pixel[1] != kPaper.g || pixel[2] != kPaper.b) {
                std::fprintf(stderr, "make-sample-data: %s runs under a page turner (%d, %d)\n", path.c_str(), x, y);
                return false;
            }
        }
    }
    return true;
}

bool writeJpeg(SampleOutput& output, const std::string& relative, const SamplePicture& picture)
{
    return output.writeFile(relative, test::encodeJpeg(picture.width, picture.height, 3, picture.pixels, 90));
}

} // namespace

bool writeBooks(SampleOutput& output)
{
    bool ok = output.writePng("2D/Books/Diary.png", openBook(kLeather));
    ok = output.writePng("2D/Books/Recipes.png", openBook(kGreenCloth)) && ok;

    // The page turners' arrows lie within the brass face, which shows all round them. The books
    // close with the game's one close button (GUI/Common/Place.lua).
    const auto left = [](SamplePicture& p) { arrow(p, 29, 20, 11, 20, kInk, 4, 9); };
    const auto right = [](SamplePicture& p) { arrow(p, 11, 20, 29, 20, kInk, 4, 9); };
    ok = output.writePng("2D/Books/Previous.png", brassButton(kBrass, left)) && ok;
    ok = output.writePng("2D/Books/Previous_down.png", brassButton(kBrassDown, left)) && ok;
    ok = output.writePng("2D/Books/Next.png", brassButton(kBrass, right)) && ok;
    ok = output.writePng("2D/Books/Next_down.png", brassButton(kBrassDown, right)) && ok;

    for (const char* empty : {"Diary/Pages/EmptyLeft.png", "Diary/Pages/EmptyRight.png",
                              "Recipies/Pages/EmptyLeft.png", "Recipies/Pages/EmptyRight.png"})
        ok = output.writePng(empty, blankPage()) && ok;

    Hands hands;
    if (!hands.ok())
        return false;
    struct Page {
        const char* folder;
        const char* name;
        SamplePicture (*draw)(Hands&, const Language&);
    };
    const Page pages[] = {
        {"Diary/Pages/", "d_arrival", arrivalPage},       {"Diary/Pages/", "d_islet", isletPage},
        {"Diary/Pages/", "d_tides", tidesPage},           {"Diary/Pages/", "d_code", columnPage},
        {"Diary/Pages/", "d_chart", chartRoomPage},
        {"Diary/Pages/", "d_radio", radioPage},
        {"Recipies/Pages/", "r_intro", recipesIntroPage}, {"Recipies/Pages/", "r_tea", teaPage},
    };
    const std::string documents = "DocumentsBrowser/Documents/";
    for (const Language& language : kLanguages) {
        const std::string code = std::string(language.code) + "/";
        for (const Page& page : pages) {
            const std::string path = page.folder + code + page.name + ".png";
            const SamplePicture picture = page.draw(hands, language);
            ok = cornersClear(picture, path) && output.writePng(path, picture) && ok;
        }
        ok = output.writePng(documents + code + "tide_table_zoomed_0.png",
                             tideTable(&hands, &language, 768, 576, false)) && ok;
        ok = output.writePng(documents + code + "tide_table_zoomed_1.png",
                             tideTable(&hands, &language, 768, 576, true)) && ok;
        ok = output.writePng(documents + code + "star_chart_zoomed_0.png", starChart(&hands, &language, 768, 576)) &&
             ok;
    }

    SamplePicture panel(340, 260, true);
    panel.fill(0, 0, 0, 0);
    roundedRect(panel, 0, 0, 340, 260, 12, kLeather, 235);
    for (int s = 0; s < 6; ++s) {
        const int cx = 50 + 100 * (s % 3);
        const int cy = 70 + 110 * (s / 3);
        roundedRect(panel, cx - 42, cy - 50, cx + 42, cy + 50, 6, kFaint, 200);
    }
    ok = output.writePng("2D/Documents/Panel.png", panel) && ok;
    SamplePicture on(12, 12, true);
    on.fill(0, 0, 0, 0);
    disc(on, 6, 6, 5.5f, Rgb{255, 210, 80});
    SamplePicture off(12, 12, true);
    off.fill(0, 0, 0, 0);
    disc(off, 6, 6, 5.5f, Rgb{90, 70, 40});
    ok = output.writePng("2D/Documents/DiodeOn.png", on) && ok;
    ok = output.writePng("2D/Documents/DiodeOff.png", off) && ok;

    ok = writeJpeg(output, documents + "tide_table.jpg", tideTable(nullptr, nullptr, 64, 64, false)) && ok;
    ok = writeJpeg(output, documents + "star_chart.jpg", starChart(nullptr, nullptr, 64, 64)) && ok;
    return ok;
}
