// The pages of the sample's diary and recipe book keep their writing off the page's edges: in
// every language, no ink (titles, their underlines, words, sketches) lies within a margin of the
// page's left and right borders, where the book's frame would cut it or run it into the border.
#include "RoomFigures.h"
#include "media/KaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

TEST(BookPages, NoInkNearThePageBorders)
{
    int pages = 0;
    for (const char* book : {"Diary/Pages", "Recipies/Pages"}) {
        for (const char* language : {"en", "fr"}) {
            const std::filesystem::path folder = std::filesystem::path(kData) / book / language;
            ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().extension() != ".png")
                    continue;
                SCOPED_TRACE(entry.path().string());
                KaImage page;
                ASSERT_TRUE(page.load(KaString(entry.path().string().c_str())));
                ASSERT_EQ(page.format(), 6) << "the page has no transparency";
                const int width = int(page.width()), height = int(page.height());
                // A sixteenth of the page's width each side, a little inside the margin the
                // words keep.
                const int margin = width / 16;
                // The paper is the page's colour at its middle's left edge.
                const uint8_t* paper = page.data() + (size_t(height / 2) * size_t(width) + 2) * 4;
                const int paperLight = paper[0] + paper[1] + paper[2];
                int inked = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        if (x >= margin && x < width - margin)
                            continue;
                        const uint8_t* pixel = page.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
                        // Ink is much darker than the paper; the page's rounded corners are
                        // transparent.
                        if (pixel[3] > 127 && pixel[0] + pixel[1] + pixel[2] < paperLight - 120) {
                            if (inked++ == 0) {
                                firstX = x;
                                firstY = y;
                            }
                        }
                    }
                }
                EXPECT_EQ(inked, 0) << inked << " pixels of ink within " << margin
                                    << " pixels of the page's sides, the first at (" << firstX << ", " << firstY << ")";
                ++pages;
            }
        }
    }
    EXPECT_GE(pages, 14) << "the diary's and the recipe book's pages in two languages";
}

// The tea recipe's sketch shows the teapot the tea is brewed in, as the kitchen shows it: every
// colour that fills a good part of the page, beyond the book's paper and ink, is a colour of the
// kitchen's pot, and the sketch has colours of its own (not the book's ink alone).
TEST(BookPages, TheTeaRecipeSketchesTheKitchensTeapot)
{
    const std::map<sample::Colour, int> pot = sample::figureColours(kData + "/3D/isle/Warp_0103.wp", "pot");
    int potPixels = 0;
    for (const auto& entry : pot)
        potPixels += entry.second;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        // The book's first page has words only: its two commonest colours are its paper and ink.
        std::map<sample::Colour, int> intro, tea;
        KaImage page;
        ASSERT_TRUE(page.load(KaString((kData + "/Recipies/Pages/" + language + "/r_intro.png").c_str())));
        sample::countColours(page, intro);
        std::vector<std::pair<int, sample::Colour>> byCount;
        for (const auto& entry : intro)
            byCount.emplace_back(entry.second, entry.first);
        ASSERT_GE(byCount.size(), 2u);
        std::sort(byCount.rbegin(), byCount.rend());
        const sample::Colour paper = byCount[0].second, ink = byCount[1].second;

        ASSERT_TRUE(page.load(KaString((kData + "/Recipies/Pages/" + language + "/r_tea.png").c_str())));
        sample::countColours(page, tea);
        int opaque = 0;
        for (const auto& entry : tea)
            opaque += entry.second;
        int sketched = 0;
        for (const auto& [colour, count] : tea) {
            if (count * 200 < opaque || sample::nearColour(colour, paper) || sample::nearColour(colour, ink))
                continue;
            ++sketched;
            int alike = 0;
            for (const auto& drawn : pot)
                alike += sample::nearColour(drawn.first, colour) ? drawn.second : 0;
            EXPECT_GE(alike * 50, potPixels) << "the sketch's colour (" << std::get<0>(colour) << ", "
                                             << std::get<1>(colour) << ", " << std::get<2>(colour) << "), " << count
                                             << " pixels, is not the kitchen pot's";
        }
        EXPECT_GE(sketched, 2) << "the sketch shows the pot's china and its glaze";
    }
}

} // namespace
