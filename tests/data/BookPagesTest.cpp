// The pages of the sample's diary and recipe book keep their writing off the page's edges: in
// every language, no ink (titles, their underlines, words, sketches) lies within a margin of the
// page's left and right borders, where the book's frame would cut it or run it into the border.
#include "media/KaImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace
