// The spoken lines' files: the dialog box, the answer plate, the speakers' portraits, a voice
// for every voiced line of the text table, the silence that stands in for a missing voice, and
// the click that cuts a line short.
#include "Painting.h"
#include "Rooms.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/SoundFixtures.h"
#include "support/WavFile.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const Rgb kParchment{238, 228, 202};
const Rgb kRim{120, 86, 52};

// The box behind a line, 432 x 96 (its layout is 90 % x 30 % of the screen), with a sunken
// frame where the speaker's portrait sits.
SamplePicture box()
{
    SamplePicture p(432, 96, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 432, 96, 14, kRim);
    roundedRect(p, 3, 3, 429, 93, 11, kParchment);
    roundedRect(p, 12, 8, 92, 88, 8, Rgb{196, 178, 142});
    roundedRect(p, 14, 10, 90, 86, 6, Rgb{222, 208, 176});
    return p;
}

// The plate behind one answer: a lighter bar with a marker at its left, opaque, so that the room
// behind it shows nothing among the answer's letters.
SamplePicture answerPlate()
{
    SamplePicture p(280, 28, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 280, 28, 9, kRim);
    roundedRect(p, 2, 2, 278, 26, 7, kParchment);
    disc(p, 7, 14, 3, kRim);
    return p;
}

// A speaker's portrait, 64 x 64: head and shoulders of the speaker's look on a round medallion.
SamplePicture portrait(const Look& look, Rgb background)
{
    SamplePicture p(64, 64, true);
    p.fill(0, 0, 0, 0);
    disc(p, 32, 32, 31, kRim);
    disc(p, 32, 32, 29, background);
    auto inMedallion = [](int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 29 * 29; };
    // Shoulders (with the apron down the front), neck, then the head as the rooms draw it.
    for (int y = 48; y < 62; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 66) * (y - 66) <= 22 * 22 && inMedallion(x, y)) {
                const Rgb c = look.apron && x >= 25 && x < 40 ? apronOf(look) : look.clothes;
                p.set(x, y, c.r, c.g, c.b);
            }
    rect(p, 28, 38, 36, 48, look.skin);
    // A cook's hat rises past the medallion's top: the head is cut to the medallion.
    SamplePicture face(64, 64, true);
    face.fill(0, 0, 0, 0);
    head(face, 32, 34, 0.72f, look);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t* c = &face.pixels[size_t(y * 64 + x) * 4];
            if (c[3] == 0 || !inMedallion(x, y))
                continue;
            const uint8_t* under = &p.pixels[size_t(y * 64 + x) * 4];
            const Rgb blended = mix(Rgb{under[0], under[1], under[2]}, Rgb{c[0], c[1], c[2]}, c[3] / 255.0f);
            p.set(x, y, blended.r, blended.g, blended.b);
        }
    return p;
}

// The narrator: an open book on the medallion.
SamplePicture narrator()
{
    SamplePicture p(64, 64, true);
    p.fill(0, 0, 0, 0);
    disc(p, 32, 32, 31, kRim);
    disc(p, 32, 32, 29, Rgb{40, 56, 90});
    trapezoid(p, 20, 46, 31, 31, 12, 31, Rgb{246, 240, 222});
    trapezoid(p, 20, 46, 33, 33, 33, 52, Rgb{246, 240, 222});
    for (int row = 0; row < 4; ++row) {
        line(p, 16, 30.0f + 4 * row, 28, 28.0f + 4 * row, 1, Rgb{120, 110, 100});
        line(p, 36, 28.0f + 4 * row, 48, 30.0f + 4 * row, 1, Rgb{120, 110, 100});
    }
    rect(p, 31, 18, 33, 47, kRim);
    return p;
}

// A voiced line: its voice file and the pitch of its speaker.
struct Voice {
    const char* file;
    double pitch;
};

const double kNarrator = 120;
const double kInes = 230;
const double kPim = 150;
const double kOdo = 95;

// One voice per spoken line of the text table, which lasts as long as the line takes to read in
// the longer of its languages (the voices are heard in every language). The story's lines use
// the lower-cased key; the puzzle lines use their key as it is.
const Voice kVoices[] = {
    {"nar_locked", kNarrator}, {"nar_hive", kNarrator},  {"nar_spoiled", kNarrator}, {"nar_cold", kNarrator},
    {"nar_hatch", kNarrator},  {"nar_clock", kNarrator}, {"pim_hello", kPim},        {"pim_ask", kPim},
    {"pim_more", kPim},        {"pim_thanks", kPim},     {"pim_light", kPim},        {"pim_radio", kPim},
    {"ines_note", kInes},
    {"odo_hello", kOdo},       {"odo_again", kOdo},      {"odo_win", kOdo},        {"odo_lose", kOdo},         {"Ob3328", kOdo},
    {"Ob3329", kOdo},          {"Ob3330", kOdo},         {"Ob3331", kOdo},           {"Ob3332", kOdo},
    {"Ob3333", kOdo},          {"Ob3334", kOdo},         {"Ob3337", kOdo},           {"Ys2741", kNarrator},
    {"Ys2739", kNarrator},     {"Ys1103", kNarrator},    {"nar_end", kNarrator},     {"nar_frozen", kNarrator},
    {"nar_after", kNarrator},  {"nar_teapot", kNarrator}, {"nar_well", kNarrator},   {"nar_radio", kNarrator},
    {"pim_bye", kPim},         {"pim_ticket", kPim},      {"pim_radio_heard", kPim},
    {"pim_light_can", kPim},   {"pim_radio_channel", kPim}, {"pim_bye_later", kPim},   {"odo_again_fun", kOdo},
};

// The key of a voice's line in the text table: its name, or its name in capitals.
std::string keyOf(const std::string& voice)
{
    if (readingSeconds(voice) >= 0)
        return voice;
    std::string key = voice;
    for (char& c : key)
        c = char(std::toupper(uint8_t(c)));
    return key;
}

uint32_t seedOf(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

} // namespace

bool writeDialogs(SampleOutput& output)
{
    bool ok = true;
    auto png = [&](const std::string& path, const SamplePicture& picture) { ok = output.writePng(path, picture) && ok; };
    auto file = [&](const std::string& path, const std::string& bytes) { ok = output.writeFile(path, bytes) && ok; };

    png("2D/Dialogs/Box.png", box());
    png("2D/Dialogs/Answer.png", answerPlate());
    png("2D/Dialogs/Character_0.png", narrator());
    // Ines, Pim the boatman, and Odo who plays at dice.
    png("2D/Dialogs/Character_1.png", portrait(kInesLook, Rgb{70, 120, 96}));
    png("2D/Dialogs/Character_2.png", portrait(kPimLook, Rgb{120, 160, 186}));
    png("2D/Dialogs/Character_8.png", portrait(kOdoLook, Rgb{150, 96, 70}));

    // The lines close when their voices end: each lasts as long as its line takes to read.
    for (const Voice& voice : kVoices) {
        const double seconds = voiceSeconds(output, keyOf(voice.file));
        if (seconds < 0) {
            std::fprintf(stderr, "make-sample-data: the voice %s has no line in the text table\n", voice.file);
            ok = false;
            continue;
        }
        file(std::string("Sounds/Dialogs/en/") + voice.file + ".ogg",
             test::encodeVorbis(murmur(seconds, voice.pitch, seedOf(voice.file)), 1, kRate));
    }
    // What a line without a voice is heard through.
    file("Sounds/Dialogs/silence5s.ogg",
         test::encodeVorbis(std::vector<int16_t>(size_t(silenceSeconds(output) * kRate), 0), 1, kRate));
    file("Sounds/SFX/Clic_prec-suiv.wav", test::encodeWav(1, kRate, 16, click(1800)));
    return ok;
}
