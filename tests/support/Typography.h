#pragma once
// The typography the sample's words keep, wherever they are shown (text tables, object and
// document names, menu labels, words lettered into pictures), one rule for the generator that
// writes them and the tests that read them back.
#include <string>
#include <vector>

namespace test {

// What breaks the typography of a text of that language, "" when nothing does. The text is
// UTF-8, its markup already taken away, a line break written "\n". Every language: no space at
// the start or the end of a line, none doubled, none before "," or "."; a comma, a colon, a
// semicolon, "!" and "?" are followed by a space or end the line. French sets a space before
// each mark the game's text layout keeps with the word before it ("!", "?", ":", ";", closing
// guillemet) and after an opening guillemet, and quotes with guillemets, never '"'; English
// sets no space before "!", "?", ":" or ";" and has no guillemets.
std::string typographyFault(const std::string& text, bool french);

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<unsigned> codePoints(const std::string& utf8);

// The UTF-8 form of a Latin-1 text (the code of the game's fonts and text files).
std::string utf8FromLatin1(const std::string& latin1);

} // namespace test
