// The typography rule of tests/support, which the generator applies to the words it letters into
// pictures and the data tests to every text file of the sample: each fault it names is found,
// and texts that keep the rule pass.
#include "support/Typography.h"

#include <gtest/gtest.h>

TEST(Typography, FindsEachFaultOfALanguageAndPassesWellSetTexts)
{
    struct Case {
        const char* text;
        bool french;
        bool faulty;
    };
    const Case cases[] = {
        {"Ce soir : marée haute à 21 h. — Ines", true, false},
        {"Vider la théière ?", true, false},
        {"Dans votre sac, sous « Recettes ».", true, false},
        {"Oui !?\nNon ; peut-être.", true, false},
        {"Tonight: high tide at nine. — Ines", false, false},
        {"Look closer (under Main menu), then the torn map.", false, false},
        {"... et rejoint votre sac.", true, false},
        {"Slot 0\n\nMore", false, false},
        {"Ce soir: marée haute.", true, true},           // no space before a French colon
        {"Vider la théière?", true, true},               // nor before a question mark
        {"Trouvé !Encore.", true, true},                 // no space after a mark
        {"sous «Recettes »", true, true},                // none after an opening guillemet
        {"sous « Recettes»", true, true},                // none before a closing one
        {"sous \"Recettes\"", true, true},               // straight quotes in French
        {"Tonight : high tide.", false, true},           // a French space in English
        {"Under \xC2\xAB Recipes \xC2\xBB.", false, true}, // guillemets in English
        {"One shell , two shells.", false, true},        // a space before a comma
        {"Two  spaces.", false, true},                   // two spaces in a row
        {"Line one \nline two", false, true},            // a space ending a line
        {"One,two.", false, true},                       // no space after a comma
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::typographyFault(c.text, c.french).empty(), !c.faulty) << c.text;
}

TEST(Typography, ReadsLatin1AsTheFontsCodes)
{
    EXPECT_EQ(test::utf8FromLatin1("\xAB th\xE9 \xBB"), "\xC2\xAB th\xC3\xA9 \xC2\xBB");
    const std::vector<unsigned> codes = test::codePoints("\xC2\xAB\xE2\x80\x94z\xC3");
    EXPECT_EQ(codes, (std::vector<unsigned>{0xAB, 0x2014, 'z', 0xC3}));
}
