/*
 * Tests two font readers: KaFont, which reads a bitmap font of glyph pictures and prints glyphs
 * into an 8-bit image, and KaFont2, which reads a ".tef" file of header values, an optional
 * kerning table and glyph metric entries and loads an atlas texture beside it. The bytes come
 * either from font-maker output in the source tree's fonts folder or from in-memory builders
 * (bitmapFont, pictureRecord, TefBuilder) fed through a binary KaString stream, so damaged data
 * and oversized counts can be tried without files. Damaged input must leave no glyphs (or only
 * those actually present) and log a line naming the file. The file-based KaFont2 tests need a GL
 * window and switch the working folder and the core language, restoring both afterwards.
 */
#include "foundation/KaCore.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "FontFixtures.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/KaFont.h"
#include "ui/KaFont2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Rooted at KA_SOURCE_DIR, so the checked-in fonts are found whatever the test's working folder
// is.
const std::string kFonts = std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/";

using test::appendFloat;
using test::appendUnsigned;
using test::bitmapFont;
using test::pictureRecord;

using test::blankPicture;
using test::inkCount;

// Reads under the name "test.font", the name the failure log lines are matched against; text mode
// is switched off first because the font data is binary.
bool readFont(KaFont& font, const std::string& bytes)
{
    KaString stream(bytes.data(), unsigned(bytes.size()));
    stream.setTextMode(false);
    return font.read(stream, KaString("test.font"));
}

TEST(KaFont, ReadsTheFontMakerOutputForLatin1)
{
    KaFont font;
    ASSERT_TRUE(font.load((kFonts + "DejaVuSans-12.font").c_str()));
    // One glyph per Latin-1 code, so every byte value has an entry.
    EXPECT_EQ(font.glyphCount(), 256u);
    EXPECT_GT(font.height(), 10);
    EXPECT_EQ(font.characterSpacing(), 1);
    EXPECT_EQ(font.lineSpacing(), 0);
    EXPECT_GT(font.glyphWidth('W'), font.glyphWidth('i'));
    EXPECT_GT(font.glyphWidth(0xE9), 0) << "e acute of the French texts";
    EXPECT_GT(font.glyphWidth(0xDF), 0) << "sharp s of the German texts";
    // A control character gets an empty glyph: width 0.
    EXPECT_EQ(font.glyphWidth(0x07), 0);
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->palette(), font.palette());
    EXPECT_EQ(KaString(font.name().c_str()), KaString((kFonts + "DejaVuSans-12.font").c_str()));

    // Printing a glyph puts ink inside its cell and only there.
    KaImage target;
    blankPicture(target, 40, 20);
    // Prints 'H' with its top-left corner at (5, 2) using base colour 7 into a blank 40 by 20
    // picture.
    font.drawGlyph(target, 'H', 5, 2, 7, 0);
    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // One byte per pixel with a stride of 40, so pixel (x, y) sits at y * 40 + x.
            const unsigned char value = target.data()[y * 40 + x];
            if (value == 0)
                continue;
            ++ink;
            EXPECT_EQ(value, 7) << "mask value 1 writes the base colour";
            // Every inked pixel must fall inside the cell [5, 5 + width) by [2, 2 + height).
            EXPECT_TRUE(x >= 5 && x < 5 + font.glyphWidth('H') && y >= 2 && y < 2 + font.height()) << x << "," << y;
        }
    }
    EXPECT_GT(ink, 10);
}

TEST(KaFont, MissingFileIsLoggedAndFails)
{
    test::LogCapture log;
    KaFont font;
    EXPECT_FALSE(font.load("no/such/file.font"));
    // The log text is matched literally, French wording included.
    EXPECT_NE(log.text().find("Echec de l'ouverture du fichier : no/such/file.font\n"), std::string::npos)
        << log.text();
    // A failed load leaves an empty font whose width queries return 0.
    EXPECT_EQ(font.glyphCount(), 0u);
    EXPECT_EQ(font.glyphWidth('a'), 0);
}

TEST(KaFont, DamagedDataFailsWithoutGlyphs)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case must fail, keep no glyphs and log a line that starts with the stream's name.
    const Case cases[] = {
        {"shorter than its header", std::string("\x01\x00", 2)},
        {"palette of a size no palette has", std::string("\x01\x00\x08\x00\x07\x00\x00\x00", 8)},
        {"glyph count beyond the pictures held", bitmapFont(60000, 8, pictureRecord(1, 1, "\x01"))},
        {"picture cut short", bitmapFont(1, 8, pictureRecord(4, 4, "\x01\x01"))},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        KaFont font;
        EXPECT_FALSE(readFont(font, c.bytes)) << c.what;
        EXPECT_EQ(font.glyphCount(), 0u) << c.what;
        EXPECT_NE(log.text().find("[KaFont::load] test.font"), std::string::npos) << c.what << ": " << log.text();
    }
}

TEST(KaFont, CharactersBeyondTheGlyphCountHaveNoGlyph)
{
    KaFont font;
    // Two glyphs: code 0 is 1 by 2 and code 1 is 2 by 2, so only codes 0 and 1 exist.
    ASSERT_TRUE(readFont(font, bitmapFont(2, 2, pictureRecord(1, 2, "\x01\x01") + pictureRecord(2, 2, "\x01\x01\x01\x01"))));
    EXPECT_EQ(font.glyphWidth(1), 2);
    EXPECT_EQ(font.glyphWidth(2), 0);
    EXPECT_EQ(font.glyphWidth(0xE9), 0);
    KaImage target;
    blankPicture(target, 8, 8);
    // Code 0xE9 is past the glyph count, so drawing it must touch no pixel.
    font.drawGlyph(target, 0xE9, 0, 0, 3, 0);
    EXPECT_EQ(inkCount(target), 0);
}

TEST(KaFont, GlyphsAreDrawnWithinTheirOwnPixels)
{
    // A glyph 258 pixels wide measures 2 (the low 8 bits) and is read with its real stride;
    // a glyph one row high in a font 4 rows high writes one row only.
    std::string wide(258 * 2, '\x01');
    wide[258] = '\x02'; // first pixel of the second row
    KaFont font;
    ASSERT_TRUE(readFont(font, bitmapFont(2, 4, pictureRecord(258, 2, wide) + pictureRecord(3, 1, "\x01\x01\x01"))));
    // 258 keeps only its low 8 bits: 258 - 256 = 2.
    EXPECT_EQ(font.glyphWidth(0), 2);

    KaImage target;
    blankPicture(target, 8, 8);
    font.drawGlyph(target, 0, 1, 1, 10, 0);
    // Only the measured 2 columns are drawn, over both rows: 2 x 2 = 4 pixels.
    EXPECT_EQ(inkCount(target), 4);
    EXPECT_EQ(target.data()[1 * 8 + 1], 10);
    EXPECT_EQ(target.data()[2 * 8 + 1], 11) << "second row starts at the picture's own stride";

    KaImage short_;
    blankPicture(short_, 8, 8);
    font.drawGlyph(short_, 1, 0, 0, 5, 0);
    // A 3 by 1 glyph in a font 4 rows high: one row of 3 pixels.
    EXPECT_EQ(inkCount(short_), 3);

    // Left of and below the target is clipped, not wrapped into other rows.
    KaImage clipped;
    blankPicture(clipped, 8, 8);
    // At y = -1 the only row lies outside the picture, so nothing is drawn.
    font.drawGlyph(clipped, 1, -2, -1, 5, 0);
    EXPECT_EQ(inkCount(clipped), 0);
    font.drawGlyph(clipped, 1, -2, 0, 5, 0);
    // At x = -2 the pixels land at -2, -1 and 0; only x = 0 survives, at index 0.
    EXPECT_EQ(inkCount(clipped), 1);
    EXPECT_EQ(clipped.data()[0], 5);
}

// A ".tef" image: header, optional kerning table, glyph entries; no atlas unless given.
struct TefBuilder {
    std::string bytes;
    // The header is 29 bytes: 4 of magic, six 4-byte values and the kerning flag byte. The glyph
    // entries follow it directly, or follow the pair table when the flag is set.
    TefBuilder(uint32_t glyphs, float baseLine, float lineHeight, bool kerning)
    {
        bytes = "TEF1";
        appendUnsigned(bytes, glyphs);
        // Wraps to 0xFFFFFFF9; headerValue1 must read it back as -7.
        appendUnsigned(bytes, uint32_t(-7));
        appendUnsigned(bytes, 9);
        appendFloat(bytes, 1.5f);
        appendFloat(bytes, baseLine);
        appendFloat(bytes, lineHeight);
        bytes += char(kerning ? 1 : 0);
    }
    // Writes the pair count and then 16 bytes per pair: both codes, dx, and dy as -dx. No dz is
    // written, so the test expects 0 there.
    TefBuilder& pairs(std::initializer_list<std::pair<std::pair<uint32_t, uint32_t>, float>> list)
    {
        appendUnsigned(bytes, uint32_t(list.size()));
        for (const auto& pair : list) {
            appendUnsigned(bytes, pair.first.first);
            appendUnsigned(bytes, pair.first.second);
            appendFloat(bytes, pair.second);
            appendFloat(bytes, -pair.second);
        }
        return *this;
    }
    // 44 bytes per glyph: ten floats counting up from first, then the code. For first = 20, width
    // is float 0 (20), advance is float 4 (24), and atlasX and atlasY are floats 8 and 9 (28, 29).
    TefBuilder& glyph(float first, uint32_t code)
    {
        for (int i = 0; i < 10; ++i)
            appendFloat(bytes, first + float(i));
        appendUnsigned(bytes, code);
        return *this;
    }
};

void readTef(KaFont2& font, const std::string& bytes, KaImage& atlas)
{
    KaString stream(bytes.data(), unsigned(bytes.size()));
    stream.setTextMode(false);
    // The byte count is passed as the data size, which is what lets the reader see counts that run
    // past the data.
    font.read(stream, unsigned(bytes.size()), atlas, KaString("test.tef"));
}

TEST(KaFont2, ReadsHeaderGlyphsAndKerning)
{
    {
        // Without the kerning flag the glyph entries start at offset 29.
        KaFont2 font;
        KaImage atlas;
        readTef(font, TefBuilder(2, 3.0f, 14.0f, false).glyph(10.0f, 65).glyph(20.0f, 66).bytes, atlas);
        EXPECT_EQ(font.glyphCount(), 2u);
        EXPECT_EQ(font.headerValue1(), -7);
        EXPECT_EQ(font.headerValue2(), 9);
        EXPECT_FLOAT_EQ(font.headerFloat(), 1.5f);
        EXPECT_FLOAT_EQ(font.baseLineOffset(), 3.0f);
        EXPECT_FLOAT_EQ(font.lineHeight(), 14.0f);
        EXPECT_FALSE(font.hasKerning());
        const KaFontGlyph second = font.glyph(1);
        EXPECT_FLOAT_EQ(second.width, 20.0f);
        EXPECT_FLOAT_EQ(second.advance, 24.0f);
        EXPECT_FLOAT_EQ(second.reserved[2], 27.0f);
        EXPECT_FLOAT_EQ(second.atlasX, 28.0f);
        EXPECT_FLOAT_EQ(second.atlasY, 29.0f);
        EXPECT_FLOAT_EQ(second.unused, 0.0f);
        EXPECT_EQ(font.glyphCode(1), 66u);
        // An index past the count yields a zeroed glyph.
        EXPECT_FLOAT_EQ(font.glyph(2).advance, 0.0f) << "beyond the glyph count";
        EXPECT_FLOAT_EQ(font.kerning('A', 'V').dx, 0.0f);
    }
    {
        KaFont2 font;
        KaImage atlas;
        readTef(font, TefBuilder(1, 0.0f, 10.0f, true)
                          .pairs({{{'A', 'V'}, -1.0f}, {{'T', 'o'}, -2.0f}, {{'A', 'V'}, -3.0f}})
                          .glyph(5.0f, 0)
                          .bytes,
                atlas);
        EXPECT_TRUE(font.hasKerning());
        // Three pairs are written but A/V appears twice, so 2 remain.
        EXPECT_EQ(font.kerningPairCount(), 2u);
        const KaFontKerning av = font.kerning('A', 'V');
        EXPECT_FLOAT_EQ(av.dx, -3.0f) << "a later duplicate replaces the earlier one";
        // The builder writes dy as -dx, so -3 becomes 3.
        EXPECT_FLOAT_EQ(av.dy, 3.0f);
        EXPECT_FLOAT_EQ(av.dz, 0.0f);
        EXPECT_FLOAT_EQ(font.kerning('V', 'A').dx, 0.0f) << "the reversed pair is another pair";
        EXPECT_FLOAT_EQ(font.glyph(0).width, 5.0f);
    }
}

TEST(KaFont2, CountsBeyondTheDataAllocateNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
        unsigned glyphs;
        unsigned pairs;
    };
    // A count of 0xFFFFFFF0 with a single 44-byte entry behind it: only that one glyph must be
    // kept.
    std::string hugeGlyphs = TefBuilder(0xFFFFFFF0u, 0.0f, 10.0f, false).glyph(1.0f, 0).bytes;
    std::string hugePairs = TefBuilder(1, 0.0f, 10.0f, true).bytes;
    // A pair count of 0x7FFFFFFF followed by exactly one 16-byte pair.
    appendUnsigned(hugePairs, 0x7FFFFFFFu);
    hugePairs += std::string(16, '\0');
    const Case cases[] = {
        {"header cut short", std::string("TEF1\x05\x00", 6), 0, 0},
        {"glyph count far beyond the entries", hugeGlyphs, 1, 0},
        {"pair count far beyond the entries", hugePairs, 0, 1},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        KaFont2 font;
        KaImage atlas;
        readTef(font, c.bytes, atlas);
        EXPECT_EQ(font.glyphCount(), c.glyphs) << c.what;
        EXPECT_EQ(font.kerningPairCount(), c.pairs) << c.what;
        EXPECT_NE(log.text().find("[KaFont2::load] test.tef is cut short"), std::string::npos) << c.what;
        // 'x' lies past whatever was loaded, so its glyph reads as zero.
        EXPECT_FLOAT_EQ(font.glyph('x').width, 0.0f);
    }
}

class KaFont2FileTest : public ::testing::Test {
protected:
    // Creating the atlas texture needs a GL window. The language and working folder are
    // process-wide, so they are saved before the switch into the temporary folder and put back in
    // TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.ready()) << m_gl.why();
        m_savedLanguage = KaCore::instance()->language();
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_savedFolder);
        KaCore::instance()->setLanguage(m_savedLanguage);
    }

    test::GLWindow m_gl{16, 16};
    test::TempDir m_dir;
    KaString m_savedLanguage;
    std::filesystem::path m_savedFolder;
};

TEST_F(KaFont2FileTest, LoadsTheFontMakerOutputWithItsAtlas)
{
    KaFont2 font;
    ASSERT_TRUE(font.load((kFonts + "DejaVuSans-12.tef").c_str()));
    EXPECT_EQ(font.glyphCount(), 256u);
    EXPECT_GT(font.lineHeight(), 10.0f);
    const KaFontGlyph a = font.glyph('A');
    EXPECT_GT(a.width, 5.0f);
    EXPECT_GT(a.advance, 5.0f);
    EXPECT_GT(font.glyph(0xE9).height, font.glyph('e').height) << "the accent stands above the e";
    ASSERT_NE(font.texture(), nullptr);
    EXPECT_TRUE(font.texture()->isCreated());
    // A power of two has a single set bit, so x & (x - 1) is 0; for example 256 & 255 = 0.
    EXPECT_EQ(font.texture()->width() & (font.texture()->width() - 1), 0u);
    // The atlas is named after the font path with ".3dtex" added and is registered with the
    // resource manager.
    const KaString textureName = KaString((kFonts + "DejaVuSans-12.tef.3dtex").c_str());
    EXPECT_EQ(KaString(font.texture()->name().c_str()), textureName);
    EXPECT_TRUE(KaResourceManager::instance()->exists(textureName));
}

TEST_F(KaFont2FileTest, LanguageFolderFirstThenThePathThenEnglish)
{
    // The line heights 1, 2 and 3 mark which copy was read: English, at the given path, or French.
    const std::string small = TefBuilder(1, 0.0f, 1.0f, false).glyph(1.0f, 0).bytes;
    const std::string medium = TefBuilder(1, 0.0f, 2.0f, false).glyph(1.0f, 0).bytes;
    const std::string large = TefBuilder(1, 0.0f, 3.0f, false).glyph(1.0f, 0).bytes;
    m_dir.write("Fonts/en/only-en.tef", small);
    m_dir.write("Fonts/both.tef", medium);
    m_dir.write("Fonts/fr/both.tef", large);
    m_dir.write("Fonts/en/both.tef", small);
    KaCore::instance()->setLanguage("fr");

    test::LogCapture log; // the synthetic fonts hold no atlas
    KaFont2 english;
    // With the language "fr" the name exists only under Fonts/en, so the English fallback is used.
    EXPECT_TRUE(english.load("Fonts/only-en.tef"));
    EXPECT_FLOAT_EQ(english.lineHeight(), 1.0f);
    KaFont2 french;
    EXPECT_TRUE(french.load("Fonts/both.tef"));
    EXPECT_FLOAT_EQ(french.lineHeight(), 3.0f);
    // The name stays the path asked for, not the folder the file was found in.
    EXPECT_EQ(KaString(french.name().c_str()), KaString("Fonts/both.tef"));
    KaCore::instance()->setLanguage("de");
    KaFont2 atPath;
    // There is no Fonts/de, so the file at the path itself (height 2) wins over the English one.
    EXPECT_TRUE(atPath.load("Fonts/both.tef"));
    EXPECT_FLOAT_EQ(atPath.lineHeight(), 2.0f);
    KaFont2 missing;
    EXPECT_FALSE(missing.load("Fonts/none.tef"));
}

} // namespace
