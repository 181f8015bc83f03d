#include "Painting.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/SoundFixtures.h"
#include "support/TheoraWriter.h"
#include "support/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The running game's own files: the in-game buttons and health gauge, the notice panels, the
// script sprite, the pick-up sound, the story's sounds and musics, and the closing movie of the
// lantern with its sound track.
namespace {

const Rgb kFace{28, 52, 64};
const Rgb kFaceDown{60, 100, 120};
const Rgb kRim{214, 190, 130};
const Rgb kInk{245, 235, 200};
const Rgb kWhite{255, 255, 255};

SamplePicture clearPicture(int width, int height)
{
    SamplePicture p(width, height, true);
    p.fill(0, 0, 0, 0);
    return p;
}

// A round button face of 40 x 40: a light rim around a dark disc.
SamplePicture roundButton(Rgb face)
{
    SamplePicture p = clearPicture(40, 40);
    disc(p, 19.5f, 19.5f, 19.0f, kRim);
    disc(p, 19.5f, 19.5f, 17.0f, face, 230);
    return p;
}

// A satchel: its body, a rounded flap and a handle.
void drawBag(SamplePicture& p, Rgb leather)
{
    const Rgb dark{80, 48, 24};
    line(p, 14, 15, 20, 9, 2.0f, dark);
    line(p, 20, 9, 26, 15, 2.0f, dark);
    roundedRect(p, 11, 15, 30, 31, 3, dark);
    roundedRect(p, 12, 16, 29, 30, 2, leather);
    roundedRect(p, 11, 15, 30, 22, 4, mix(leather, kWhite, 0.15f));
    disc(p, 20.5f, 21.0f, 1.6f, Rgb{230, 200, 90});
}

// The slot the object in hand shows on, 44 x 44, of the look of the bag's slots (a brass rim
// round a dark brown square), with a dark outline so that it reads on a light wall too.
SamplePicture handSlot()
{
    SamplePicture p = clearPicture(44, 44);
    roundedRect(p, 0, 0, 44, 44, 7, Rgb{30, 22, 16});
    roundedRect(p, 1, 1, 43, 43, 6, Rgb{150, 118, 70});
    roundedRect(p, 3, 3, 41, 41, 5, Rgb{84, 66, 48}, 235);
    return p;
}

// A rounded bar with two arrows and a stop line: the skip button.
SamplePicture skipButton(Rgb face, Rgb ink)
{
    SamplePicture p = clearPicture(80, 40);
    roundedRect(p, 1, 1, 79, 39, 12, kRim);
    roundedRect(p, 3, 3, 77, 37, 10, face, 230);
    for (int k = 0; k < 2; ++k) {
        const float left = 24.0f + 14.0f * float(k);
        trapezoid(p, 12, 20, left, left, left, left + 13, ink);
        trapezoid(p, 20, 28, left, left + 13, left, left, ink);
    }
    rect(p, 52, 12, 56, 28, ink);
    return p;
}

// The gauge: a glass tube (the empty picture) and the liquid that fills it (the full picture).
SamplePicture gauge(bool full)
{
    const int kHeight = 72;
    SamplePicture p = clearPicture(16, kHeight);
    if (!full) {
        roundedRect(p, 0, 0, 16, kHeight, 4, Rgb{190, 190, 200});
        roundedRect(p, 2, 2, 14, kHeight - 2, 3, Rgb{20, 24, 36}, 210);
        return p;
    }
    for (int y = 2; y < kHeight - 2; ++y)
        rect(p, 2, y, 14, y + 1, mix(Rgb{250, 90, 70}, Rgb{140, 10, 20}, float(y) / float(kHeight - 1)));
    return p;
}

// A panel with a border, its corners rounded.
SamplePicture panel(int width, int height, Rgb fill, uint8_t fillAlpha, Rgb border, int radius)
{
    SamplePicture p = clearPicture(width, height);
    roundedRect(p, 0, 0, width, height, radius, border);
    roundedRect(p, 2, 2, width - 2, height - 2, radius - 2, fill, fillAlpha);
    return p;
}

// A five-pointed star: a pentagon with five triangles on its sides.
SamplePicture star(int size, Rgb colour)
{
    SamplePicture p = clearPicture(size, size);
    const float kPi = 3.14159265f;
    const float c = float(size) / 2.0f;
    const float outer = c - 1.0f;
    for (int k = 0; k < 5; ++k) {
        const float tip = -kPi / 2.0f + float(k) * 2.0f * kPi / 5.0f;
        line(p, c, c, c + outer * std::cos(tip), c + outer * std::sin(tip), float(size) / 5.0f, colour);
    }
    disc(p, c, c, outer * 0.42f, colour);
    return p;
}

bool writePictures(SampleOutput& output)
{
    const Rgb leather{150, 95, 50};
    SamplePicture bag = roundButton(kFace);
    drawBag(bag, leather);
    SamplePicture bagDown = roundButton(kFaceDown);
    drawBag(bagDown, mix(leather, kInk, 0.3f));
    SamplePicture help = roundButton(kFace);
    questionMark(help, 20, 20, 1.0f, kInk);
    SamplePicture helpDown = roundButton(kFaceDown);
    questionMark(helpDown, 20, 20, 1.0f, kWhite);
    SamplePicture black(8, 8, false);
    black.fill(0, 0, 0);

    bool ok = true;
    ok &= output.writePng("2D/Menus/InGame/Bag.png", bag);
    ok &= output.writePng("2D/Menus/InGame/Bag_down.png", bagDown);
    ok &= output.writePng("2D/Menus/InGame/Help.png", help);
    ok &= output.writePng("2D/Menus/InGame/Help_down.png", helpDown);
    ok &= output.writePng("2D/Menus/InGame/Hand.png", handSlot());
    ok &= output.writePng("2D/Menus/InGame/Skip.png", skipButton(kFace, kInk));
    ok &= output.writePng("2D/Menus/InGame/Skip_down.png", skipButton(kFaceDown, kWhite));
    ok &= output.writePng("2D/Menus/InGame/HealthEmpty.png", gauge(false));
    ok &= output.writePng("2D/Menus/InGame/HealthFull.png", gauge(true));
    ok &= output.writePng("2D/Menus/InGame/VideoBackground.png", black);
    // The notice strip is drawn at twice its size in logical units, so that its rim stays thin
    // and leaves room for two lines of text.
    ok &= output.writePng("2D/Menus/InGame/NoticePanel.png", panel(720, 64, Rgb{238, 226, 196}, 255,
                                                                    Rgb{130, 95, 50}, 12));
    // The notice strip and the banner of the main menu's line are light and opaque: their texts
    // are written in dark ink, and nothing behind them shows through.
    ok &= output.writePng("2D/Menus/InGame/NoticeBanner.png", panel(440, 40, Rgb{232, 224, 204}, 255,
                                                                     Rgb{90, 70, 40}, 6));
    ok &= output.writePng("2D/Menus/InGame/NoticeIcon.png", star(32, Rgb{235, 190, 60}));
    return ok;
}

// Noise smoothed by a one-pole filter (band 0 to 1: higher is brighter), swelling and ebbing
// once over its length like a wave on the shore.
std::vector<float> surf(double seconds, float loudness, float band, uint32_t seed)
{
    std::vector<float> samples(size_t(seconds * kRate), 0.0f);
    Dice dice(seed);
    float smooth = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        smooth += (dice.unit() * 2.0f - 1.0f - smooth) * band;
        const double t = double(i) / double(samples.size());
        samples[i] = loudness * smooth * float(0.35 + 0.65 * std::sin(M_PI * t));
    }
    return samples;
}

bool writeSounds(SampleOutput& output)
{
    bool ok = true;
    auto wav = [&](const char* path, const std::vector<int16_t>& samples) {
        ok &= output.writeFile(path, test::encodeWav(1, kRate, 16, samples));
    };
    auto ogg = [&](const char* path, const std::vector<int16_t>& samples) {
        ok &= output.writeFile(path, test::encodeVorbis(samples, 1, kRate));
    };

    // The pick-up: two quick rising notes.
    std::vector<float> pickUp(size_t(kRate * 0.35), 0.0f);
    note(pickUp, 0.0, 0.2, pitch(7), 0.4);
    note(pickUp, 0.08, 0.25, pitch(14), 0.4);
    wav("Sounds/SFX/N_prendre.wav", toPcm16(pickUp, 26000.0f));

    // The story's sounds: the jetty bell, the garden pump, the kitchen kettle and the sea.
    std::vector<float> bell(size_t(kRate * 1.0), 0.0f);
    note(bell, 0.0, 1.0, pitch(3), 0.35);
    note(bell, 0.0, 0.6, pitch(18), 0.15);
    note(bell, 0.0, 0.3, pitch(27), 0.08);
    wav("Sounds/SFX/Bell.wav", toPcm16(bell, 26000.0f));
    std::vector<float> pump = surf(0.8, 0.3f, 0.05f, 21);
    note(pump, 0.0, 0.3, pitch(-38), 0.6);
    note(pump, 0.4, 0.3, pitch(-39), 0.6);
    wav("Sounds/SFX/Pump.wav", toPcm16(pump, 26000.0f));
    std::vector<float> kettle = surf(1.0, 0.2f, 0.4f, 22);
    note(kettle, 0.1, 2.5, pitch(26), 0.15);
    ogg("Sounds/SFX/Kettle.ogg", toPcm16(kettle, 26000.0f));
    ogg("Sounds/Ambient/Waves.ogg", toPcm16(surf(3.0, 0.9f, 0.03f, 23), 26000.0f));

    // The story's musics: the tide theme and the observatory's tune.
    ogg("Sounds/Musiques/M_Tide.ogg",
        tune({0, 3, 7, 10, 7, 3, 5, -99, 3, 0, -2, 0, 3, 7, 5, 3}, {0, -4, -2, -5}, 0.375));
    wav("Sounds/Musiques/M_Quorvale3.wav", tune({3, 7, 10, 15, 14, 10, 7, 5, 3, 7, 10, 7}, {3, 8, 10}, 0.25));

    // The movie's sound track: a low hum that rises as the lamp lights.
    std::vector<float> hum(size_t(kRate * 2.0), 0.0f);
    note(hum, 0.0, 2.0, pitch(-22), 0.3);
    note(hum, 0.6, 1.4, pitch(-15), 0.25);
    note(hum, 1.2, 0.8, pitch(-10), 0.25);
    ogg("Sounds/Videos/Lantern.ogg", toPcm16(hum, 26000.0f));
    return ok;
}

// The movie: the lighthouse at night; its lamp lights and its beam swings from side to side,
// reaching further each time.
const int kMovieWidth = 240;
const int kMovieHeight = 160;
const int kMovieFps = 12;
const int kMovieFrames = 24;

SamplePicture movieFrame(int frame)
{
    SamplePicture p(kMovieWidth, kMovieHeight, false);
    gradient(p, Rgb{6, 10, 36}, Rgb{36, 46, 86}, 0, 118);
    gradient(p, Rgb{16, 28, 56}, Rgb{6, 10, 24}, 118, kMovieHeight - 1);
    stars(p, 7, 40, 100);
    waves(p, 120, kMovieHeight, Rgb{40, 60, 100}, 9);
    lighthouse(p, 120.0f, 126, 80, Rgb{200, 200, 205}, Rgb{170, 40, 40});
    const int lampY = 126 - 80 - 80 / 14 - 2;
    if (frame < 6) {
        // The lamp is still dark.
        rect(p, 114, 126 - 80 - 80 / 7, 127, 126 - 84, Rgb{60, 56, 40});
        return p;
    }
    const int swing = (frame - 6) / 3;
    beam(p, 120, lampY, swing % 2 == 0 ? -1 : 1, 40 + 14 * swing);
    return p;
}

// The movie's frames as Theora 4:2:0 in one Ogg stream; empty when the encoder refuses.
std::string encodeMovie()
{
    test::TheoraMovie movie;
    movie.width = kMovieWidth;
    movie.height = kMovieHeight;
    movie.fps = kMovieFps;
    movie.frameCount = kMovieFrames;
    movie.quality = 48;
    movie.serial = 0x4c41;
    std::vector<float> u(size_t(kMovieWidth) * kMovieHeight);
    std::vector<float> v(u.size());
    auto byteOf = [](float value) { return uint8_t(std::clamp(value, 0.0f, 255.0f) + 0.5f); };
    return test::writeTheora(movie, [&](int frame, test::TheoraPlanes& planes) {
        const SamplePicture picture = movieFrame(frame);
        for (size_t i = 0; i < u.size(); ++i) {
            const float r = picture.pixels[i * 3];
            const float g = picture.pixels[i * 3 + 1];
            const float b = picture.pixels[i * 3 + 2];
            // BT.601 studio range, the inverse of the decoder's conversion.
            planes.luma[i] = byteOf(16.0f + (65.738f * r + 129.057f * g + 25.064f * b) / 256.0f);
            u[i] = 128.0f + (-37.945f * r - 74.494f * g + 112.439f * b) / 256.0f;
            v[i] = 128.0f + (112.439f * r - 94.154f * g - 18.285f * b) / 256.0f;
        }
        // Each colour sample is the mean of the 2 x 2 pixels it covers.
        for (int y = 0; y < planes.chromaHeight; ++y) {
            for (int x = 0; x < planes.chromaWidth; ++x) {
                const size_t a = size_t(2 * y) * kMovieWidth + size_t(2 * x);
                const size_t b = a + kMovieWidth;
                const size_t at = size_t(y) * planes.chromaWidth + x;
                planes.cb[at] = byteOf((u[a] + u[a + 1] + u[b] + u[b + 1]) / 4.0f);
                planes.cr[at] = byteOf((v[a] + v[a + 1] + v[b] + v[b + 1]) / 4.0f);
            }
        }
    });
}

} // namespace

bool writeInGame(SampleOutput& output)
{
    bool ok = writePictures(output);
    ok &= writeSounds(output);
    const std::string movie = encodeMovie();
    ok &= !movie.empty() && output.writeFile("Videos/Lantern.ogv", movie);
    return ok;
}
