// The comic strips' files: the pages of the strips "intro" (the arrival by the last ferry),
// "dawn" (the lantern gallery reached before sunrise, its lamp still dark) and "end" (the
// lantern turning again at sunrise, over which the story closes), a narration for every page
// that lasts as long as its caption takes to read, and the next button. A page keeps a dark band
// along its top where the caption is written.
#include "Painting.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/SoundFixtures.h"

#include <cstdio>
#include <string>

namespace {

const Rgb kPaper{236, 228, 206};
const Rgb kInk{24, 22, 30};

// A small ferry with its bow to the right, its waterline at y.
void ferry(SamplePicture& p, float x, int y, float scale)
{
    const auto s = [scale](float v) { return v * scale; };
    trapezoid(p, int(y - s(14)), y, x - s(60), x + s(66), x - s(52), x + s(50), Rgb{150, 40, 36});
    rect(p, int(x - s(60)), int(y - s(17)), int(x + s(66)), int(y - s(14)), Rgb{240, 236, 226});
    rect(p, int(x - s(34)), int(y - s(36)), int(x + s(22)), int(y - s(17)), Rgb{236, 232, 220});
    for (int w = 0; w < 4; ++w)
        rect(p, int(x - s(28) + s(13) * w), int(y - s(31)), int(x - s(21) + s(13) * w), int(y - s(24)),
             Rgb{250, 214, 120});
    rect(p, int(x - s(6)), int(y - s(52)), int(x + s(6)), int(y - s(36)), Rgb{40, 40, 46});
}

// The jetty seen from the shore: planks narrowing towards the sea, with posts.
void jetty(SamplePicture& p)
{
    trapezoid(p, 200, 320, 200, 280, 60, 420, Rgb{126, 92, 58});
    // The seams between the planks.
    for (int y = 204; y < 320; y += 9) {
        const float t = float(y - 200) / 120.0f;
        rect(p, int(200 - 140 * t), y, int(280 + 140 * t), y + 1, Rgb{90, 64, 40});
    }
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            const float x = 240 + side * (48 + 60 * k);
            const int top = 180 - 20 * k;
            rect(p, int(x - 5 - 2 * k), top, int(x + 5 + 2 * k), 230 + 40 * k, Rgb{80, 56, 36});
        }
    }
    // The bell on its post.
    rect(p, 380, 120, 386, 260, Rgb{70, 50, 34});
    rect(p, 360, 118, 400, 124, Rgb{70, 50, 34});
    trapezoid(p, 126, 150, 364, 376, 356, 384, Rgb{200, 160, 60});
    disc(p, 370, 152, 3, Rgb{120, 90, 30});
}

// Frames the scene as one comic panel on paper, with the caption band above it.
void framePage(SamplePicture& p)
{
    rect(p, 0, 0, 480, 50, kPaper);
    rect(p, 0, 310, 480, 320, kPaper);
    rect(p, 0, 0, 10, 320, kPaper);
    rect(p, 470, 0, 480, 320, kPaper);
    for (int t = 0; t < 3; ++t) {
        rect(p, 10 + t, 50 + t, 470 - t, 51 + t, kInk);
        rect(p, 10 + t, 309 - t, 470 - t, 310 - t, kInk);
        rect(p, 10 + t, 50 + t, 11 + t, 310 - t, kInk);
        rect(p, 469 - t, 50 + t, 470 - t, 310 - t, kInk);
    }
    // The band reaches past the caption's box (x 20 to 460) so that its longest lines keep a margin.
    roundedRect(p, 4, 3, 476, 45, 10, Rgb{30, 36, 60});
}

SamplePicture introFerry()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{60, 50, 100}, Rgb{236, 140, 96}, 0, 200);
    gradient(p, Rgb{60, 64, 100}, Rgb{16, 24, 50}, 200, 320);
    waves(p, 200, 320, Rgb{150, 110, 120}, 51);
    trapezoid(p, 186, 202, 376, 430, 350, 460, Rgb{30, 28, 40});
    lighthouse(p, 404, 188, 50, Rgb{214, 210, 200}, Rgb{150, 40, 40});
    ferry(p, 170, 246, 1.4f);
    framePage(p);
    return p;
}

SamplePicture introJetty()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{40, 40, 84}, Rgb{200, 110, 90}, 0, 190);
    gradient(p, Rgb{50, 56, 90}, Rgb{20, 28, 54}, 190, 320);
    waves(p, 190, 320, Rgb{120, 96, 120}, 53);
    ferry(p, 110, 194, 0.45f);
    jetty(p);
    framePage(p);
    return p;
}

// The lighthouse from the shore before dawn: storm clouds coming in, the lantern dark.
SamplePicture dawnDark()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{6, 10, 30}, Rgb{40, 44, 76}, 0, 214);
    stars(p, 67, 60, 120);
    // The storm's clouds rolling in from the left.
    for (int k = 0; k < 5; ++k)
        disc(p, 30.0f + 46.0f * float(k), 86.0f + 10.0f * float(k % 2), 40.0f - 3.0f * float(k), Rgb{28, 30, 46});
    gradient(p, Rgb{20, 30, 56}, Rgb{6, 10, 24}, 214, 320);
    waves(p, 214, 320, Rgb{52, 66, 100}, 69);
    trapezoid(p, 200, 218, 250, 330, 200, 400, Rgb{24, 22, 32});
    lighthouse(p, 300, 204, 130, Rgb{120, 120, 128}, Rgb{90, 36, 40});
    // The lamp room unlit.
    rect(p, 290, 56, 311, 70, Rgb{46, 50, 62});
    framePage(p);
    return p;
}

SamplePicture dawnWaiting()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{4, 8, 26}, Rgb{22, 32, 64}, 0, 230);
    gradient(p, Rgb{16, 24, 46}, Rgb{4, 8, 20}, 230, 320);
    stars(p, 61, 160, 220);
    waves(p, 230, 320, Rgb{34, 50, 80}, 63);
    // The lantern gallery, close: railing and the dark lamp.
    rect(p, 150, 150, 330, 320, Rgb{60, 60, 70});
    rect(p, 130, 140, 350, 152, Rgb{40, 40, 48});
    for (int x = 136; x < 350; x += 18)
        rect(p, x, 110, x + 3, 140, Rgb{40, 40, 48});
    rect(p, 130, 106, 350, 112, Rgb{40, 40, 48});
    rect(p, 200, 70, 280, 140, Rgb{70, 80, 96});
    disc(p, 240, 104, 20, Rgb{110, 110, 100});
    trapezoid(p, 50, 70, 240, 240, 194, 286, Rgb{40, 40, 48});
    framePage(p);
    return p;
}

SamplePicture dawnLit()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{120, 150, 200}, Rgb{250, 190, 120}, 0, 230);
    disc(p, 360, 232, 40, Rgb{255, 220, 140});
    gradient(p, Rgb{90, 120, 150}, Rgb{30, 60, 90}, 230, 320);
    waves(p, 230, 320, Rgb{240, 200, 150}, 65);
    trapezoid(p, 214, 240, 90, 190, 40, 250, Rgb{50, 46, 56});
    lighthouse(p, 150, 226, 120, Rgb{226, 222, 214}, Rgb{170, 40, 40});
    beam(p, 160, 96, 1, 300);
    beam(p, 140, 96, -1, 120);
    // Two gulls over the sea.
    for (float x : {300.0f, 338.0f}) {
        line(p, x, 130, x - 10, 122, 2, kInk);
        line(p, x, 130, x + 10, 122, 2, kInk);
    }
    framePage(p);
    return p;
}

// The next button, 48 x 32: a right arrow on a plate, lighter while pressed.
SamplePicture nextButton(bool over)
{
    SamplePicture p(48, 32, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 48, 32, 10, over ? Rgb{250, 220, 140} : Rgb{200, 170, 110});
    roundedRect(p, 3, 3, 45, 29, 8, over ? Rgb{50, 120, 150} : Rgb{26, 70, 92});
    trapezoid(p, 8, 24, 28, 28, 28, 28, Rgb{250, 244, 226});
    for (int y = 8; y < 24; ++y) {
        const int half = y < 16 ? y - 8 : 23 - y;
        rect(p, 26, y, 27 + half, y + 1, Rgb{250, 244, 226});
    }
    rect(p, 12, 13, 26, 19, Rgb{250, 244, 226});
    return p;
}

} // namespace

bool writeStrips(SampleOutput& output)
{
    bool ok = true;
    auto png = [&](const std::string& path, const SamplePicture& picture) { ok = output.writePng(path, picture) && ok; };

    // Each page in the order the story shows it; its caption has the page's name as its key.
    const struct {
        const char* name;
        SamplePicture (*draw)();
    } pages[] = {
        {"intro_0", &introFerry}, {"intro_1", &introJetty}, {"dawn_0", &dawnDark},
        {"dawn_1", &dawnWaiting}, {"end_0", &dawnLit},
    };
    // A page turns when its narration ends.
    uint32_t seed = 71;
    for (const auto& page : pages) {
        png(std::string("2D/bd/Colored/en/") + page.name + ".png", page.draw());
        const double seconds = narrationSeconds(output, page.name);
        if (seconds < 0) {
            std::fprintf(stderr, "make-sample-data: the strip page %s has no caption\n", page.name);
            ok = false;
            continue;
        }
        ok = output.writeFile(std::string("Sounds/BDs/en/") + page.name + ".ogg",
                              test::encodeVorbis(murmur(seconds, 120, seed++), 1, kRate))
             && ok;
    }
    png("2D/bd/Next.png", nextButton(false));
    png("2D/bd/Next_over.png", nextButton(true));
    return ok;
}
