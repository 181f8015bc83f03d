#include "Painting.h"
#include "SampleData.h"

#include <cmath>
#include <string>

// The inventory menu's own files: the menu's buttons, the inventory and tool-box panels with
// their arrows, lamps, selection frame and check boxes, one picture per object and per tool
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

// The inventory page: a panel over the left part of the screen with the six slot frames, the
// box column and the parchment plate where the selected object's name and description are
// written (logical x 290 to 460, y 20 to 124), on a dimmed screen (it also takes the clicks
// meant for the scene).
SamplePicture inventoryPanel()
{
    SamplePicture p = clearPicture(480, 320);
    rect(p, 0, 0, 480, 320, Rgb{0, 0, 0}, 150);
    roundedRect(p, 14, 14, 466, 306, 14, kPanelEdge);
    roundedRect(p, 18, 18, 462, 302, 12, kPanel, 245);
    const int centres[6][2] = {{77, 221}, {163, 221}, {250, 221}, {77, 125}, {163, 125}, {250, 125}};
    for (const auto& c : centres) {
        // Logical y grows upward; picture rows grow downward.
        const int x = c[0];
        const int y = 320 - c[1];
        roundedRect(p, x - 36, y - 36, x + 36, y + 36, 6, kPanelEdge);
        roundedRect(p, x - 34, y - 34, x + 34, y + 34, 5, kSlot);
    }
    roundedRect(p, 290, 320 - 124, 460, 320 - 20, 8, kPanelEdge);
    roundedRect(p, 292, 320 - 122, 458, 320 - 22, 7, Rgb{240, 230, 204});
    return p;
}

// The tool box: the zoom frame at the left, four tool slots in a column at the right.
SamplePicture toolBoxPanel()
{
    SamplePicture p = clearPicture(480, 320);
    rect(p, 0, 0, 480, 320, Rgb{0, 0, 0}, 170);
    roundedRect(p, 18, 12, 294, 262, 10, kPanelEdge);
    roundedRect(p, 22, 16, 290, 258, 8, Rgb{20, 24, 30}, 250);
    roundedRect(p, 310, 20, 400, 240, 10, kPanelEdge);
    roundedRect(p, 314, 24, 396, 236, 8, kPanel, 245);
    for (int y : {270, 216, 162, 107}) {
        const int row = 320 - y;
        roundedRect(p, 331, row - 24, 379, row + 24, 5, kSlot);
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

SamplePicture pageArrow(int direction)
{
    SamplePicture p = clearPicture(40, 32);
    const float tip = direction < 0 ? 6.0f : 34.0f;
    const float back = direction < 0 ? 30.0f : 10.0f;
    trapezoid(p, 4, 16, back, back, tip, tip, kInk);
    trapezoid(p, 16, 28, tip, tip, back, back, kInk);
    return p;
}

SamplePicture lamp(bool lit)
{
    SamplePicture p = clearPicture(20, 20);
    disc(p, 9.5f, 9.5f, 9.0f, kPanelEdge);
    disc(p, 9.5f, 9.5f, 7.0f, lit ? kGlow : Rgb{60, 50, 40});
    return p;
}

// A check-box face: a round frame with the picture's sign inside, bright when on.
SamplePicture boxFace(bool on, int sign)
{
    SamplePicture p = clearPicture(40, 40);
    disc(p, 19.5f, 19.5f, 19.0f, kPanelEdge);
    disc(p, 19.5f, 19.5f, 17.0f, on ? Rgb{90, 70, 30} : Rgb{30, 26, 22});
    const Rgb ink = on ? kGlow : Rgb{130, 120, 100};
    if (sign == 0) {
        // The magnifier: a ring and its handle.
        disc(p, 16.0f, 16.0f, 8.0f, ink);
        disc(p, 16.0f, 16.0f, 5.5f, on ? Rgb{90, 70, 30} : Rgb{30, 26, 22});
        line(p, 22, 22, 30, 30, 3.0f, ink);
    } else {
        // A coat with sign buttons down its front.
        trapezoid(p, 9, 31, 14, 26, 9, 31, ink);
        for (int b = 0; b < sign; ++b)
            disc(p, 19.5f, 14.0f + 6.0f * float(b), 1.6f, Rgb{40, 30, 20});
    }
    return p;
}

SamplePicture menuButton(bool down, int sign)
{
    SamplePicture p = clearPicture(72, 32);
    roundedRect(p, 0, 0, 72, 32, 10, kPanelEdge);
    roundedRect(p, 2, 2, 70, 30, 8, down ? Rgb{110, 86, 50} : kPanel);
    switch (sign) {
    case 1: // the diary: a closed book
        rect(p, 27, 7, 45, 25, kInk);
        rect(p, 29, 9, 43, 23, Rgb{120, 40, 40});
        break;
    case 2: // the recipes: a bowl
        trapezoid(p, 14, 24, 24, 48, 30, 42, kInk);
        line(p, 36, 6, 40, 14, 2.0f, kInk);
        break;
    default: // the main menu: three bars
        for (int k = 0; k < 3; ++k)
            rect(p, 26, 9 + 6 * k, 46, 12 + 6 * k, kInk);
        break;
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
    case 0: // a ticket
        roundedRect(p, 8, 18, 56, 46, 4, colour);
        line(p, 40, 20, 40, 44, 1.5f, dark);
        break;
    case 1: // a coil
        disc(p, 31.5f, 31.5f, 22.0f, colour);
        disc(p, 31.5f, 31.5f, 14.0f, dark);
        disc(p, 31.5f, 31.5f, 8.0f, Rgb{0, 0, 0}, 0);
        break;
    case 2: // a shell
        trapezoid(p, 12, 52, 30, 34, 10, 54, colour);
        for (int k = 0; k < 4; ++k)
            line(p, 32, 14, 14 + 12 * float(k), 50, 1.5f, dark);
        break;
    case 3: // a sprig
        line(p, 32, 56, 32, 10, 3.0f, dark);
        for (int k = 0; k < 4; ++k) {
            disc(p, 24, 16 + 10 * float(k), 5.0f, colour);
            disc(p, 40, 20 + 10 * float(k), 5.0f, colour);
        }
        break;
    case 4: // a jar
        roundedRect(p, 16, 16, 48, 56, 8, colour);
        rect(p, 20, 10, 44, 18, dark);
        break;
    case 5: // a flask
        disc(p, 31.5f, 40.0f, 16.0f, colour);
        rect(p, 27, 8, 37, 28, colour);
        break;
    case 6: // a cup with steam
        roundedRect(p, 14, 28, 46, 54, 6, colour);
        disc(p, 48, 40, 6.0f, dark);
        line(p, 24, 24, 28, 10, 2.0f, kInk);
        line(p, 36, 24, 40, 10, 2.0f, kInk);
        break;
    case 7: // a torn map
        trapezoid(p, 10, 54, 8, 50, 14, 56, colour);
        line(p, 16, 20, 44, 46, 1.5f, dark);
        disc(p, 40, 22, 3.0f, Rgb{170, 40, 40});
        break;
    case 8: // a wire spool
        rect(p, 14, 12, 50, 18, dark);
        rect(p, 14, 46, 50, 52, dark);
        rect(p, 20, 18, 44, 46, colour);
        break;
    case 9: // an oil can
        roundedRect(p, 12, 26, 42, 54, 6, colour);
        line(p, 40, 32, 58, 14, 3.0f, dark);
        break;
    default: // a lens
        disc(p, 31.5f, 31.5f, 20.0f, dark);
        disc(p, 31.5f, 31.5f, 16.0f, colour);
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
    {"herb", 3, {90, 160, 80}},           {"honey", 4, {230, 170, 40}},     {"water", 5, {110, 170, 230}},
    {"warm_tea", 6, {200, 120, 70}},      {"map_piece", 7, {225, 210, 170}}, {"A_Fil_cuivre_jour", 8, {200, 110, 60}},
};

const Item kTools[] = {
    {"oilcan", 9, {120, 130, 140}},
    {"lens", 10, {170, 220, 240}},
};

// The close-up of the torn map: the islet drawn in ink with the lantern marked.
SamplePicture mapZoom()
{
    SamplePicture p(256, 256, false);
    gradient(p, Rgb{230, 215, 175}, Rgb{205, 185, 140});
    disc(p, 120, 130, 70.0f, Rgb{170, 150, 110});
    disc(p, 150, 110, 40.0f, Rgb{170, 150, 110});
    line(p, 70, 190, 180, 80, 2.0f, Rgb{90, 60, 40});
    disc(p, 180, 80, 6.0f, Rgb{170, 40, 40});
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
    ok = output.writePng("2D/Inventory/ArrowLeft.png", pageArrow(-1)) && ok;
    ok = output.writePng("2D/Inventory/ArrowRight.png", pageArrow(1)) && ok;
    ok = output.writePng("2D/Inventory/DiodeOn.png", lamp(true)) && ok;
    ok = output.writePng("2D/Inventory/DiodeOff.png", lamp(false)) && ok;
    ok = output.writePng("2D/Inventory/Loupe_on.png", boxFace(true, 0)) && ok;
    ok = output.writePng("2D/Inventory/Loupe_off.png", boxFace(false, 0)) && ok;
    for (int coat = 1; coat <= 3; ++coat) {
        const std::string stem = "2D/Inventory/Coat" + std::to_string(coat);
        ok = output.writePng(stem + "_on.png", boxFace(true, coat)) && ok;
        ok = output.writePng(stem + "_off.png", boxFace(false, coat)) && ok;
    }
    // The menu's close button is the round cross every screen shares.
    const char* const buttons[3] = {"Diary", "Recipes", "MainMenu"};
    for (int b = 0; b < 3; ++b) {
        const std::string stem = std::string("2D/Inventory/MenuButton_") + buttons[b];
        ok = output.writePng(stem + ".png", menuButton(false, b + 1)) && ok;
        ok = output.writePng(stem + "_down.png", menuButton(true, b + 1)) && ok;
    }
    for (const Item& object : kObjects)
        ok = output.writePng(std::string("Inventory/Objects/") + object.id + ".png",
                             objectPicture(object.shape, object.colour, false)) && ok;
    for (const Item& tool : kTools) {
        const std::string stem = std::string("Inventory/Objects/") + tool.id;
        ok = output.writePng(stem + ".png", objectPicture(tool.shape, tool.colour, false)) && ok;
        ok = output.writePng(stem + "Over.png", objectPicture(tool.shape, tool.colour, true)) && ok;
    }
    ok = output.writePng("Inventory/Zooms/map_piece_zoom.png", mapZoom()) && ok;
    ok = output.writePng("Inventory/Zooms/lamp.png", lampZoom()) && ok;
    return ok;
}
