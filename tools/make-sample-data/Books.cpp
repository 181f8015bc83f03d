// The books and documents of the inventory menu: the diary's and the recipe book's covers, page
// turners and pages, the documents browser's panel and lamps, the two documents' thumbnails
// (JPEG) and their zoom pages.
#include "Painting.h"
#include "SampleData.h"

#include "support/ImageFiles.h"

#include <string>
#include <vector>

namespace {

const Rgb kPaper{240, 230, 204};
const Rgb kInk{70, 52, 40};
const Rgb kFaint{196, 178, 142};
const Rgb kLeather{92, 52, 30};
const Rgb kGreenCloth{42, 76, 52};
const Rgb kBrass{214, 176, 90};
const Rgb kBrassDown{150, 118, 56};
const Rgb kNight{18, 26, 58};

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

// Handwriting: rows of ink strokes of varied length, from row y0 down to row y1.
void writing(SamplePicture& p, int x0, int x1, int y0, int y1, uint32_t seed)
{
    Dice dice(seed);
    for (int y = y0; y < y1; y += 14) {
        int x = x0;
        while (x < x1 - 12) {
            const int word = 8 + dice.below(26);
            const int end = x + word < x1 ? x + word : x1;
            line(p, float(x), float(y), float(end), float(y), 2.0f, kInk);
            x = end + 6;
        }
    }
}

// A page of a book, 200 x 260, with its writing and a drawing chosen by kind.
SamplePicture page(const std::string& kind, uint32_t seed)
{
    SamplePicture p(200, 260, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 200, 260, 6, kPaper);
    if (kind == "empty")
        return p;
    writing(p, 16, 184, 24, kind == "text" ? 240 : 120, seed);
    if (kind == "column") {
        // The chapel column with its two carved rings.
        rect(p, 86, 136, 114, 236, kInk);
        rect(p, 90, 140, 110, 232, kFaint);
        rect(p, 80, 160, 120, 166, kInk);
        rect(p, 80, 204, 120, 210, kInk);
    } else if (kind == "tide") {
        for (int i = 0; i < 160; ++i) {
            const float x = 20.0f + float(i);
            const float y = 190.0f - 40.0f * float(((i / 20) % 2) ? (20 - i % 20) : (i % 20)) / 20.0f;
            line(p, x, y, x + 1, y, 2.0f, kInk);
        }
    } else if (kind == "teapot") {
        disc(p, 100, 190, 34, kInk);
        disc(p, 100, 190, 30, kFaint);
        line(p, 134, 186, 160, 166, 5.0f, kInk);
        rect(p, 90, 148, 110, 156, kInk);
    } else if (kind == "map") {
        roundedRect(p, 40, 140, 160, 236, 8, kFaint);
        line(p, 60, 220, 140, 160, 2.0f, kInk);
        disc(p, 140, 160, 5, kInk);
    }
    return p;
}

// A document's first look, as a thumbnail or as a zoom page.
SamplePicture tideTable(int width, int height, bool circled)
{
    SamplePicture p(width, height, false);
    p.fill(kPaper.r, kPaper.g, kPaper.b);
    const float sx = float(width) / 384.0f;
    const float sy = float(height) / 288.0f;
    rect(p, int(16 * sx), int(16 * sy), int(368 * sx), int(40 * sy), kInk);
    for (int row = 0; row < 8; ++row) {
        const int y = int((64 + 28 * row) * sy);
        line(p, 16 * sx, float(y), 368 * sx, float(y), 1.0f, kFaint);
        for (int column = 0; column < 4; ++column) {
            const float x = (40 + 88 * column) * sx;
            line(p, x, float(y) - 10 * sy, x + (30 + 6 * ((row + column) % 4)) * sx, float(y) - 10 * sy,
                 3.0f * sy, kInk);
        }
    }
    if (circled) {
        disc(p, 307 * sx, 223 * sy, 24 * sx, Rgb{190, 40, 30});
        disc(p, 307 * sx, 223 * sy, 20 * sx, kPaper);
        line(p, 290 * sx, 223 * sy, 324 * sx, 223 * sy, 3.0f * sy, kInk);
    }
    return p;
}

SamplePicture starChart(int width, int height)
{
    SamplePicture p(width, height, false);
    gradient(p, kNight, mix(kNight, Rgb{60, 80, 130}, 0.5f));
    stars(p, 41, width * height / 300, height);
    const float sx = float(width) / 384.0f;
    const float sy = float(height) / 288.0f;
    const float points[][2] = {{80, 200}, {140, 150}, {200, 170}, {260, 110}, {320, 90}};
    for (int i = 0; i + 1 < 5; ++i)
        line(p, points[i][0] * sx, points[i][1] * sy, points[i + 1][0] * sx, points[i + 1][1] * sy, 1.5f,
             Rgb{200, 210, 255});
    for (const auto& point : points)
        disc(p, point[0] * sx, point[1] * sy, 3.0f * sx + 1.0f, Rgb{255, 250, 220});
    return p;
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

    const auto left = [](SamplePicture& p) { arrow(p, 30, 20, 10, 20, kInk); };
    const auto right = [](SamplePicture& p) { arrow(p, 10, 20, 30, 20, kInk); };
    const auto cross = [](SamplePicture& p) {
        line(p, 12, 12, 28, 28, 4.0f, kInk);
        line(p, 28, 12, 12, 28, 4.0f, kInk);
    };
    ok = output.writePng("2D/Books/Previous.png", brassButton(kBrass, left)) && ok;
    ok = output.writePng("2D/Books/Previous_down.png", brassButton(kBrassDown, left)) && ok;
    ok = output.writePng("2D/Books/Next.png", brassButton(kBrass, right)) && ok;
    ok = output.writePng("2D/Books/Next_down.png", brassButton(kBrassDown, right)) && ok;
    ok = output.writePng("2D/Books/Close.png", brassButton(kBrass, cross)) && ok;
    ok = output.writePng("2D/Books/Close_down.png", brassButton(kBrassDown, cross)) && ok;

    struct Page {
        const char* path;
        const char* kind;
    };
    const Page pages[] = {
        {"Diary/Pages/EmptyLeft.png", "empty"},     {"Diary/Pages/EmptyRight.png", "empty"},
        {"Diary/Pages/d_arrival.png", "text"},      {"Diary/Pages/d_islet.png", "map"},
        {"Diary/Pages/d_tides.png", "tide"},        {"Diary/Pages/d_code.png", "column"},
        {"Recipies/Pages/EmptyLeft.png", "empty"},  {"Recipies/Pages/EmptyRight.png", "empty"},
        {"Recipies/Pages/r_intro.png", "text"},     {"Recipies/Pages/r_tea.png", "teapot"},
    };
    uint32_t seed = 7;
    for (const Page& entry : pages)
        ok = output.writePng(entry.path, page(entry.kind, seed++)) && ok;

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

    ok = writeJpeg(output, "DocumentsBrowser/Documents/tide_table.jpg", tideTable(64, 64, false)) && ok;
    ok = writeJpeg(output, "DocumentsBrowser/Documents/star_chart.jpg", starChart(64, 64)) && ok;
    ok = output.writePng("DocumentsBrowser/Documents/en/tide_table_zoomed_0.png", tideTable(384, 288, false)) && ok;
    ok = output.writePng("DocumentsBrowser/Documents/en/tide_table_zoomed_1.png", tideTable(384, 288, true)) && ok;
    ok = output.writePng("DocumentsBrowser/Documents/en/star_chart_zoomed_0.png", starChart(384, 288)) && ok;
    return ok;
}
