// The strips' captions are printed with the sample's bitmap font, DejaVu Sans at 12 pixels. Two
// letters of a word printed by the program stand as far apart as the outline sets them: on
// average within a third of a pixel, and no pair off by two pixels; facing upright stems all
// alike. A word whose letters stand a pixel too far apart reads as broken in two once the caption
// is drawn scaled. (The blank room beside a letter is whole pixels: a round letter's, two thirds of
// a pixel in the outline, prints a whole pixel wide as a stem's does, so that round and upright
// letters stand alike; on average letters thus stand a little further apart than the outline.)
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "media/KaPalette.h"
#include "ui/KaTextPrinter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";
const char* const kOutline = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kPixelSize = 12;
const char* const kLetters = "abcdefghijklmnopqrstuvwxyz";

// The outline's blank room left and right of each small and capital letter's ink, in pixels,
// unhinted.
struct Bearings {
    double left[128] = {};
    double right[128] = {};
};

bool readBearings(Bearings& bearings)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face;
    bool read = FT_New_Face(library, kOutline, 0, &face) == 0;
    if (read) {
        read = FT_Set_Pixel_Sizes(face, 0, kPixelSize) == 0;
        const std::string letters = std::string(kLetters) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (const char* c = letters.c_str(); read && *c; ++c) {
            read = FT_Load_Char(face, FT_ULong(*c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
            const FT_Glyph_Metrics& metrics = face->glyph->metrics;
            const double advance = double(face->glyph->linearHoriAdvance) / 65536.0;
            bearings.left[int(*c)] = double(metrics.horiBearingX) / 64.0;
            bearings.right[int(*c)] = advance - double(metrics.horiBearingX + metrics.width) / 64.0;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return read;
}

// The columns holding ink of the word printed by the program with the default font.
std::string inkColumns(const std::string& word)
{
    KaImage picture;
    const int width = 40;
    const int height = 20;
    create(0, picture, width, height, KaIntrusivePtr<KaPalette>());
    std::memset(picture.data(), 0, size_t(width) * size_t(height));
    picture.setTransparentZero(true);
    KaTextPage page;
    page.layout(&picture, KaString(word.c_str()));
    page.print();
    std::string columns(size_t(width), '.');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.data()[y * width + x] != 0)
                columns[size_t(x)] = '#';
    return columns;
}

// The blank columns between the ink of two letters printed together as one word; -1 when either
// prints no ink.
int printedGap(char first, char second)
{
    const std::string alone = inkColumns(std::string(1, first));
    const size_t firstEnd = alone.find_last_of('#') + 1;
    if (firstEnd == 0)
        return -1;
    const std::string both = inkColumns(std::string(1, first) + second);
    const size_t secondStart = both.find('#', firstEnd);
    return secondStart == std::string::npos ? -1 : int(secondStart - firstEnd);
}

class SampleCaptionFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::filesystem::current_path();
        std::filesystem::current_path(kData);
    }
    void TearDown() override { std::filesystem::current_path(m_saved); }

    std::filesystem::path m_saved;
};

TEST_F(SampleCaptionFont, LettersOfAWordStandAsFarApartAsTheOutlineSetsThem)
{
    Bearings bearings;
    ASSERT_TRUE(readBearings(bearings)) << kOutline << " cannot be read";
    double sum = 0.0;
    int pairs = 0;
    for (const char* a = kLetters; *a; ++a) {
        for (const char* b = kLetters; *b; ++b) {
            const int gap = printedGap(*a, *b);
            ASSERT_GE(gap, 0) << *a << *b << ": a letter prints no ink";
            const double printed = double(gap);
            const double outline = bearings.right[int(*a)] + bearings.left[int(*b)];
            EXPECT_LT(std::fabs(printed - outline), 2.0)
                << *a << *b << ": " << printed << " blank columns between the letters, the outline sets "
                << outline;
            sum += printed - outline;
            ++pairs;
        }
    }
    EXPECT_NEAR(sum / pairs, 0.0, 1.0 / 3.0) << "on average the letters stand this many pixels too far apart";
}

// Upright stems facing each other across two letters (the m and p of "lamp", the n and l of
// "only") are the commonest gap in a word: each such pair prints as far apart as every other, the
// outline's gap rounded, so no word looks broken in two at a wider one.
TEST_F(SampleCaptionFont, FacingUprightStemsStandEquallyFarApart)
{
    Bearings bearings;
    ASSERT_TRUE(readBearings(bearings)) << kOutline << " cannot be read";
    const char* const stemOnTheRight = "dhilmnquHIMNU";
    const char* const stemOnTheLeft = "bhiklmnprBDEFHIKLMNPR";
    for (const char* a = stemOnTheRight; *a; ++a)
        for (const char* b = stemOnTheLeft; *b; ++b) {
            const double outline = bearings.right[int(*a)] + bearings.left[int(*b)];
            EXPECT_EQ(printedGap(*a, *b), int(std::lround(outline)))
                << *a << *b << ": blank columns between the stems, the outline sets " << outline;
        }
}

} // namespace
