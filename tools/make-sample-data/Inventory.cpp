#include "Lettering.h"
#include "Painting.h"
#include "SampleData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The inventory menu's own files: the menu's buttons, the inventory and tool-box panels with
// their selection frame and check boxes, one picture per object and per tool
// (tools also with their highlighted "Over" picture), and the two close-ups.
namespace {

const Rgb kPanel{52, 40, 30};
const Rgb kPanelEdge{150, 118, 70};
const Rgb kSlot{84, 66, 48};
const Rgb kInk{245, 235, 200};
const Rgb kGlow{255, 214, 90};

SamplePicture clearPicture(int width, int height)
{
    SamplePicture p(width, height, true);
    p.fill(0, 0, 0, 0);
    return p;
}

// The panel the in-game menu's pages share (logical units, y up, as in their GUI files): a
// framed panel over nearly the whole screen, on a dimmed screen; the pages take the clicks meant
// for the scene. Its frame's top runs along picture row `top`; a top above the picture leaves the
// panel open along the screen's top edge.
SamplePicture menuPanel(int top = 6)
{
    SamplePicture p = clearPicture(480, 320);
    rect(p, 0, 0, 480, 320, Rgb{0, 0, 0}, 150);
    roundedRect(p, 10, top, 470, 314, 14, kPanelEdge);
    roundedRect(p, 14, top + 4, 466, 310, 12, kPanel);
    return p;
}

// The inventory page ("GUI/Common/Inventory.lua"): the frames of its eight slots of 54 units, in
// two rows of four at the top left, the column of the menu's buttons and boxes at the right, and
// along the bottom the parchment plate where the selected object's name and description are
// written (x 24 to 456, y 13 to 98: four lines of its letters fit at 800 x 600, where the panel
// lies between black bands). A notice (an object taken, a note of the story) may show
// along the top of the screen while the bag is open, so the panel runs on past the top edge and
// the slot frames begin below the notice's band and its free border: no rim lies under it.
SamplePicture inventoryPanel()
{
    SamplePicture p = menuPanel(-20);
    const int centres[8][2] = {{52, 232}, {120, 232}, {188, 232}, {256, 232},
                               {52, 156}, {120, 156}, {188, 156}, {256, 156}};
    for (const auto& c : centres) {
        // Logical y grows upward; picture rows grow downward.
        const int x = c[0];
        const int y = 320 - c[1];
        roundedRect(p, x - 31, y - 31, x + 31, y + 31, 6, kPanelEdge);
        roundedRect(p, x - 29, y - 29, x + 29, y + 29, 5, kSlot);
    }
    roundedRect(p, 24, 320 - 98, 456, 320 - 13, 8, kPanelEdge);
    roundedRect(p, 26, 320 - 96, 454, 320 - 15, 7, Rgb{240, 230, 204});
    return p;
}

// The tool box ("Inventory/ToolBoxGUI.lua"), on the menu's panel: the zoom frame at the top
// left, four tool slots in a column at the right and, along the bottom, the dark plate where the
// selected tool's name and description are written (x 18 to 462, y 8 to 100). It opens over the
// scene and over the bag, whose panel its own panel covers whole: nothing of the bag (its
// buttons' labels beside the tool column, its text) shows through. It opens with a notice along
// the top of the screen, so its panel runs on past the top edge: no rim of it lies under the
// notice.
SamplePicture toolBoxPanel()
{
    SamplePicture p = menuPanel(-20);
    // The close-up's frame and the tool column begin below the band along the top where notices
    // show (GUI/Common/NoticeStrip.lua, 32 rows) and the notice's free border round it.
    roundedRect(p, 18, 38, 294, 216, 10, kPanelEdge);
    roundedRect(p, 22, 42, 290, 212, 8, Rgb{20, 24, 30});
    roundedRect(p, 18, 320 - 100, 462, 320 - 8, 10, kPanelEdge);
    roundedRect(p, 21, 320 - 97, 459, 320 - 11, 8, kPanel);
    roundedRect(p, 310, 38, 400, 216, 10, kPanelEdge);
    roundedRect(p, 314, 42, 396, 212, 8, kPanel);
    // The slots' squares, 38 units, at the centres Inventory/ToolBoxGUI.lua places its slots and
    // selection frame on (logical y): the frame round the first and the last lies within the
    // column's inner panel (rows 42 to 212), off its border.
    for (int y : {254, 213, 172, 131}) {
        const int row = 320 - y;
        roundedRect(p, 336, row - 19, 374, row + 19, 5, kSlot);
    }
    return p;
}

SamplePicture selectionFrame()
{
    SamplePicture p = clearPicture(72, 72);
    roundedRect(p, 0, 0, 72, 72, 8, kGlow);
    rect(p, 4, 4, 68, 68, Rgb{0, 0, 0}, 0);
    return p;
}

// What a button of the right column shows at its left end, in a square of 26 x 26 from x0.
enum class Sign { Diary, Recipes, MainMenu, Loupe };

void drawSign(SamplePicture& p, Sign sign, int x0, Rgb ink, Rgb face)
{
    switch (sign) {
    case Sign::Diary: // a closed book with its clasp
        rect(p, x0 + 6, 4, x0 + 21, 22, ink);
        rect(p, x0 + 8, 6, x0 + 21, 20, Rgb{150, 50, 46});
        rect(p, x0 + 18, 11, x0 + 22, 15, ink);
        break;
    case Sign::Recipes: // a steaming bowl
        trapezoid(p, 12, 21, x0 + 3, x0 + 23, x0 + 8, x0 + 18, ink);
        line(p, x0 + 10, 9, x0 + 11, 4, 1.5f, ink);
        line(p, x0 + 15, 9, x0 + 16, 4, 1.5f, ink);
        break;
    case Sign::MainMenu: // a door left open, an arrow going out
        rect(p, x0 + 3, 4, x0 + 14, 23, ink);
        rect(p, x0 + 5, 6, x0 + 12, 23, face);
        line(p, float(x0 + 9), 13.5f, float(x0 + 23), 13.5f, 2.5f, ink);
        line(p, float(x0 + 23), 13.5f, float(x0 + 18), 8.5f, 2.5f, ink);
        line(p, float(x0 + 23), 13.5f, float(x0 + 18), 18.5f, 2.5f, ink);
        break;
    case Sign::Loupe: // a magnifier
        disc(p, float(x0 + 11), 11.0f, 7.0f, ink);
        disc(p, float(x0 + 11), 11.0f, 4.5f, face);
        line(p, float(x0 + 16), 16.0f, float(x0 + 23), 23.0f, 3.0f, ink);
        break;
    }
}

// A button of the right column, 170 x 26 units (wide enough for the longest word of every
// language on one line at the smallest window): a plate with its sign at the left; the GUI
// writes the button's word over the rest. Lit: pressed, or a box that is on.
SamplePicture signButton(Sign sign, bool lit)
{
    const int width = 170;
    SamplePicture p = clearPicture(width, 26);
    const Rgb face = lit ? Rgb{110, 86, 50} : kPanel;
    roundedRect(p, 0, 0, width, 26, 8, lit ? kGlow : kPanelEdge);
    roundedRect(p, 2, 2, width - 2, 24, 6, face);
    drawSign(p, sign, 4, lit ? kGlow : kInk, face);
    return p;
}

// A coat's box, 32 x 32: a coat on its hanger, in the coat's colour; bright, with a tick at its
// foot, when it is worn. Its rim never takes the selection frame's glow: a worn coat stays on
// beside the object selected, and must not read as a second selection.
SamplePicture coatFace(bool on, Rgb cloth)
{
    SamplePicture p = clearPicture(32, 32);
    roundedRect(p, 0, 0, 32, 32, 7, kPanelEdge);
    roundedRect(p, 2, 2, 30, 30, 5, on ? Rgb{90, 70, 30} : Rgb{30, 26, 22});
    const Rgb coat = on ? cloth : mix(cloth, Rgb{30, 26, 22}, 0.45f);
    // The hanger, then the body with its sleeves and the dark line where it closes.
    line(p, 16, 4, 16, 8, 1.5f, kInk);
    line(p, 9, 10, 23, 10, 1.5f, kInk);
    trapezoid(p, 9, 28, 11, 21, 9, 23, coat);
    trapezoid(p, 10, 22, 9, 11, 4, 8, coat);
    trapezoid(p, 10, 22, 21, 23, 24, 28, coat);
    line(p, 16, 11, 16, 27, 1.0f, mix(coat, Rgb{0, 0, 0}, 0.5f));
    if (on) {
        const Rgb tick{120, 220, 120};
        line(p, 20, 24, 23, 27, 2.0f, tick);
        line(p, 23, 27, 28, 19, 2.0f, tick);
    }
    return p;
}

// An object picture of 64 x 64: a coloured token with its own shape.
SamplePicture objectPicture(int shape, Rgb colour, bool glowing)
{
    SamplePicture p = clearPicture(64, 64);
    if (glowing)
        disc(p, 31.5f, 31.5f, 31.0f, kGlow, 140);
    const Rgb dark = mix(colour, Rgb{0, 0, 0}, 0.45f);
    switch (shape) {
    case 0: // a ticket: printed lines, and the stub beyond its perforation
        roundedRect(p, 6, 18, 58, 46, 4, colour);
        for (int y : {24, 30, 36})
            rect(p, 12, y, y == 30 ? 30 : 36, y + 2, dark);
        for (int y = 23; y < 44; y += 4)
            disc(p, 43, float(y), 1.0f, dark);
        disc(p, 43, 18, 3.0f, Rgb{0, 0, 0}, 0);
        disc(p, 43, 46, 3.0f, Rgb{0, 0, 0}, 0);
        rect(p, 48, 26, 53, 38, dark);
        break;
    case 1: { // a coil of rope seen from above: a twisted strand wound inwards, its end trailing
        const Rgb light = mix(colour, Rgb{255, 255, 255}, 0.35f);
        const float turns = 2.6f, kTurn = 6.2831853f;
        auto along = [&](float t, float& x, float& y) {
            const float angle = t * turns * kTurn, radius = 23.0f - 15.0f * t;
            x = 31.5f + radius * std::cos(angle);
            y = 30.0f + radius * std::sin(angle) * 0.85f;
        };
        line(p, 54.5f, 30, 58, 58, 7.0f, dark);
        line(p, 54.5f, 30, 58, 58, 4.5f, colour);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 200; ++i) {
                float x0, y0, x1, y1;
                along(float(i) / 200.0f, x0, y0);
                along(float(i + 1) / 200.0f, x1, y1);
                line(p, x0, y0, x1, y1, pass == 0 ? 7.0f : 4.5f, pass == 0 ? dark : colour);
            }
        // The strand's twist: light ticks across it.
        for (int i = 2; i < 200; i += 7) {
            float x, y;
            along(float(i) / 200.0f, x, y);
            line(p, x - 1.2f, y + 1.2f, x + 1.2f, y - 1.2f, 1.0f, light);
        }
        break;
    }
    case 2: { // a scallop shell: a ribbed fan from its hinge, with the hinge's two ears
        std::vector<float> fan{32, 52};
        for (int k = 0; k <= 12; ++k) {
            const float angle = (195.0f + 150.0f * float(k) / 12.0f) * 3.14159265f / 180.0f;
            fan.push_back(32 + 25 * std::cos(angle));
            fan.push_back(36 + 25 * std::sin(angle));
        }
        polygon(p, fan, colour);
        for (int k = 0; k <= 12; ++k) {
            const float angle = (195.0f + 150.0f * float(k) / 12.0f) * 3.14159265f / 180.0f;
            disc(p, 32 + 25 * std::cos(angle), 36 + 25 * std::sin(angle), 2.5f, colour);
            if (k > 0 && k < 12)
                line(p, 32, 50, 32 + 23 * std::cos(angle), 36 + 23 * std::sin(angle), 1.5f, dark);
        }
        trapezoid(p, 46, 56, 24, 40, 22, 42, colour);
        line(p, 24, 47, 40, 47, 1.0f, dark);
        break;
    }
    case 3: // a sprig
        line(p, 32, 56, 32, 10, 3.0f, dark);
        for (int k = 0; k < 4; ++k) {
            disc(p, 24, 16 + 10 * float(k), 5.0f, colour);
            disc(p, 40, 20 + 10 * float(k), 5.0f, colour);
        }
        break;
    case 4: // a jar of honey: its lid, a paper label, a drop running down
        roundedRect(p, 16, 16, 48, 56, 8, colour);
        rect(p, 20, 10, 44, 18, dark);
        // The label shows a bee: a striped body under two white wings.
        rect(p, 21, 29, 43, 46, Rgb{240, 230, 204});
        disc(p, 29, 33, 3.5f, Rgb{255, 255, 255});
        disc(p, 35, 33, 3.5f, Rgb{255, 255, 255});
        ellipse(p, 32, 39, 7, 4.5f, Rgb{230, 170, 40});
        for (int x : {29, 33})
            rect(p, x, 35, x + 2, 44, Rgb{40, 30, 20});
        disc(p, 22, 20, 3.0f, colour);
        line(p, 22, 20, 22, 26, 3.0f, colour);
        break;
    case 5: // a corked glass bottle of water, a gleam on its glass
        disc(p, 31.5f, 40.0f, 17.0f, dark);
        rect(p, 26, 10, 38, 28, dark);
        disc(p, 31.5f, 40.0f, 15.0f, colour);
        rect(p, 28, 12, 36, 28, colour);
        rect(p, 27, 4, 37, 12, Rgb{150, 105, 60});
        line(p, 22, 36, 24, 46, 2.5f, Rgb{235, 245, 255});
        break;
    case 6: // a steaming cup of the tea on its saucer, of the kitchen's china
        teacup(p, 30, 58, 1.55f, kChina, kChinaGlaze, colour);
        steam(p, 30, 27, 20, 2.0f, kInk);
        break;
    case 7: { // a torn map: its right edge ragged, the islet's shore, the way up marked in red
        trapezoid(p, 10, 54, 8, 50, 14, 56, colour);
        std::vector<float> tear{60, 6};
        for (int k = 0; k <= 8; ++k)
            tear.insert(tear.end(), {(k % 2 ? 44.0f : 50.0f) + 0.14f * 6.0f * float(k), 8.0f + 6.0f * float(k)});
        tear.insert(tear.end(), {60, 58});
        polygon(p, tear, Rgb{0, 0, 0}, 0);
        const Rgb land = mix(colour, Rgb{120, 96, 60}, 0.35f);
        disc(p, 24, 36, 11.0f, land);
        disc(p, 32, 28, 8.0f, land);
        line(p, 14, 48, 32, 28, 1.5f, Rgb{170, 40, 40});
        disc(p, 32, 28, 3.0f, Rgb{170, 40, 40});
        break;
    }
    case 8: // a wire spool
        rect(p, 14, 12, 50, 18, dark);
        rect(p, 14, 46, 50, 52, dark);
        rect(p, 20, 18, 44, 46, colour);
        break;
    case 9: // an oil can: a round tin with a cone for a top, a long thin spout and a thumb loop behind
        ring(p, 9, 42, 7, 9, 3.5f, dark);
        roundedRect(p, 10, 34, 46, 58, 3, colour);
        trapezoid(p, 22, 35, 24, 32, 10, 46, colour);
        rect(p, 10, 44, 46, 47, dark);
        rect(p, 25, 17, 31, 22, Rgb{180, 150, 90});
        line(p, 30, 30, 40, 21, 5.0f, colour);
        line(p, 38, 23, 59, 4, 2.5f, dark);
        break;
    default: // a magnifying lens on its handle
        line(p, 40, 40, 57, 57, 7.0f, Rgb{110, 72, 40});
        disc(p, 27.0f, 27.0f, 20.0f, dark);
        disc(p, 27.0f, 27.0f, 16.0f, colour);
        line(p, 18, 24, 22, 18, 2.5f, Rgb{245, 252, 255});
        break;
    }
    return p;
}

struct Item {
    const char* id;
    int shape;
    Rgb colour;
};

const Item kObjects[] = {
    {"ferry_ticket", 0, {220, 190, 120}}, {"rope_coil", 1, {170, 130, 80}}, {"shell", 2, {240, 200, 190}},
    {"herb", 3, {90, 160, 80}},           {"honey", 4, {200, 120, 35}},     {"water", 5, {110, 170, 230}},
    {"warm_tea", 6, {176, 110, 50}},      {"map_piece", 7, {225, 210, 170}}, {"A_Fil_cuivre_jour", 8, {200, 110, 60}},
};

const Item kTools[] = {
    {"oilcan", 9, {120, 130, 140}},
    {"lens", 10, {170, 220, 240}},
};

// The close-up of the torn map in one language ("en" or "fr"), at twice the size of the tool
// box's close-up frame (268 × 170 logical units), which shows it unstretched: the islet drawn
// under its name, the jetty at its shore and the way from it up to the lantern marked in red,
// each named, and beside them what the map tells, in ink as the documents' notes are.
SamplePicture mapZoom(Lettering& hand, const std::string& language)
{
    const bool french = language == "fr";
    const float s = 2.0f;
    const auto at = [s](float units) { return int(std::lround(units * s)); };
    SamplePicture p(at(268), at(170), false);
    gradient(p, Rgb{230, 215, 175}, Rgb{205, 185, 140});
    const Rgb land{180, 158, 112}, ink{80, 52, 34}, red{170, 40, 40};
    disc(p, 92 * s, 96 * s, 50 * s, land);
    disc(p, 118 * s, 76 * s, 30 * s, land);
    line(p, 40 * s, 142 * s, 60 * s, 128 * s, 4 * s, ink);
    line(p, 60 * s, 128 * s, 132 * s, 60 * s, 1.5f * s, red);
    disc(p, 132 * s, 60 * s, 5 * s, red);
    hand.draw(p, "Kerrow Holm", at(92), at(24), at(14), ink, Lettering::Align::Centre);
    hand.draw(p, french ? "Jetée" : "Jetty", at(46), at(160), at(11), ink, Lettering::Align::Centre);
    hand.draw(p, french ? "Lanterne" : "Lantern", at(132), at(46), at(11), red, Lettering::Align::Centre);
    hand.paragraph(p,
                   checkedWords(french ? "Le chemin de l'îlot, de la jetée jusqu'à la lanterne, marqué en rouge."
                                       : "The way across the islet: from the jetty up to the lantern, marked in red.",
                                language.c_str()),
                   at(178), at(40), at(82), at(11), at(15), ink);
    return p;
}

// The close-up of the lamp: its glass with the oil cap on top and the wick inside. In the tool
// box the cap lies at zone (0.5, 0.2) and the wick at (0.5, 0.6) of the picture.
SamplePicture lampZoom()
{
    SamplePicture p(256, 256, false);
    gradient(p, Rgb{20, 26, 40}, Rgb{40, 44, 60});
    roundedRect(p, 88, 70, 168, 200, 20, Rgb{150, 170, 180});
    roundedRect(p, 96, 78, 160, 192, 16, Rgb{60, 70, 80});
    rect(p, 112, 40, 144, 64, Rgb{180, 150, 90});
    line(p, 128, 170, 128, 140, 4.0f, Rgb{240, 230, 200});
    rect(p, 80, 200, 176, 216, Rgb{150, 120, 70});
    return p;
}

} // namespace

bool writeInventory(SampleOutput& output)
{
    bool ok = true;
    ok = output.writePng("2D/Inventory/Panel.png", inventoryPanel()) && ok;
    ok = output.writePng("2D/Inventory/ToolBoxPanel.png", toolBoxPanel()) && ok;
    ok = output.writePng("2D/Inventory/Selection.png", selectionFrame()) && ok;
    ok = output.writePng("2D/Inventory/Loupe_on.png", signButton(Sign::Loupe, true)) && ok;
    ok = output.writePng("2D/Inventory/Loupe_off.png", signButton(Sign::Loupe, false)) && ok;
    // A red oilskin, a blue sailor's jacket and a wool coat: none of them yellow, the colour that
    // marks the things Look closer shows.
    const Rgb cloths[3] = {{190, 56, 44}, {70, 110, 180}, {170, 140, 110}};
    for (int coat = 1; coat <= 3; ++coat) {
        const std::string stem = "2D/Inventory/Coat" + std::to_string(coat);
        ok = output.writePng(stem + "_on.png", coatFace(true, cloths[coat - 1])) && ok;
        ok = output.writePng(stem + "_off.png", coatFace(false, cloths[coat - 1])) && ok;
    }
    // The menu's close button is the round cross every screen shares.
    const struct {
        const char* name;
        Sign sign;
    } buttons[3] = {{"Diary", Sign::Diary}, {"Recipes", Sign::Recipes}, {"MainMenu", Sign::MainMenu}};
    for (const auto& button : buttons) {
        const std::string stem = std::string("2D/Inventory/MenuButton_") + button.name;
        ok = output.writePng(stem + ".png", signButton(button.sign, false)) && ok;
        ok = output.writePng(stem + "_down.png", signButton(button.sign, true)) && ok;
    }
    for (const Item& object : kObjects)
        ok = output.writePng(std::string("Inventory/Objects/") + object.id + ".png",
                             objectPicture(object.shape, object.colour, false)) && ok;
    for (const Item& tool : kTools) {
        const std::string stem = std::string("Inventory/Objects/") + tool.id;
        ok = output.writePng(stem + ".png", objectPicture(tool.shape, tool.colour, false)) && ok;
        ok = output.writePng(stem + "Over.png", objectPicture(tool.shape, tool.colour, true)) && ok;
    }
    // The torn map's close-up has words, so it is drawn in each language, in the folder of that
    // language beside the close-ups without words.
    Lettering hand("DejaVuSerif.ttf");
    if (!hand.ok())
        return false;
    for (const char* language : {"en", "fr"})
        ok = output.writePng(std::string("Inventory/Zooms/") + language + "/map_piece_zoom.png", mapZoom(hand, language)) &&
             ok;
    ok = output.writePng("Inventory/Zooms/lamp.png", lampZoom()) && ok;
    return ok;
}
