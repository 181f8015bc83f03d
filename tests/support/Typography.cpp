/*
 * Checks game text for typography faults line by line. typographyFault decodes UTF-8 into code
 * points, splits the text at newlines and returns the first fault that lineFault reports, or ""
 * when there is none. French and English follow different rules on spaces before high marks and on
 * guillemets, and which characters bind to the word before comes from the game's own layout rule,
 * bindsToWordBefore. utf8FromLatin1 converts Latin-1 text so that it can be checked the same way.
 */
#include "support/Typography.h"

#include "ui/KaFrenchSpacing.h"

#include <vector>

namespace test {

namespace {

const unsigned kNoBreakSpace = 0xA0;
const unsigned kOpeningGuillemet = 0xAB;
const unsigned kClosingGuillemet = 0xBB;

bool isSpace(unsigned c)
{
    return c == ' ' || c == kNoBreakSpace;
}

// Whether the game's text layout keeps a word starting with c on the line of the word before.
bool bindsBefore(unsigned c)
{
    // bindsToWordBefore takes one byte, so no code point at or above 0x100 is treated as binding.
    return c < 0x100 && bindsToWordBefore(static_cast<unsigned char>(c));
}

// What is wrong with one line, "" when nothing.
std::string lineFault(const std::vector<unsigned>& line, bool french)
{
    if (line.empty())
        return "";
    if (isSpace(line.front()) || isSpace(line.back()))
        return "a space at the start or the end of a line";
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned c = line[i];
        const bool spaceBefore = i > 0 && isSpace(line[i - 1]);
        const bool last = i + 1 == line.size();
        const unsigned next = last ? 0 : line[i + 1];
        if (isSpace(c) && !last && isSpace(next))
            return "two spaces in a row";
        if ((c == ',' || c == '.') && spaceBefore)
            return std::string("a space before \"") + char(c) + "\"";
        const bool followedMark = c == ',' || c == ':' || c == ';' || c == '!' || c == '?';
        // The mark needs a space after it unless it ends the line or is followed by a closing
        // guillemet, '.', '!', '?' or ')'. Example: "Oui,non" fails, while "Vraiment?!" passes.
        if (followedMark && !last && !isSpace(next) && next != kClosingGuillemet && next != '.' && next != '!'
            && next != '?' && next != ')')
            return std::string("no space after \"") + char(c) + "\"";
        if (french) {
            // "?!" keeps its second mark against the first.
            const bool afterMark = i > 0 && (line[i - 1] == '!' || line[i - 1] == '?');
            // In French, a binding character with no space before it fails, except for a '!' or
            // '?' that directly follows another '!' or '?'.
            if (bindsBefore(c) && i > 0 && !spaceBefore && !(afterMark && (c == '!' || c == '?')))
                return "no space before a high mark or a closing guillemet";
            if (c == kOpeningGuillemet && (last || !isSpace(next)))
                return "no space after an opening guillemet";
            if (c == '"')
                return "a straight quotation mark where French has guillemets";
        } else {
            if (bindsBefore(c) && c != kClosingGuillemet && spaceBefore)
                return std::string("a space before \"") + char(c) + "\"";
            if (c == kOpeningGuillemet || c == kClosingGuillemet)
                return "a guillemet in English";
        }
    }
    return "";
}

} // namespace

std::vector<unsigned> codePoints(const std::string& utf8)
{
    std::vector<unsigned> codes;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Lead bytes from 0xC0, 0xE0 and 0xF0 start sequences of 2, 3 and 4 bytes. Any other byte,
        // including a stray continuation byte, is taken as its own value.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits: 0x1F for 2-byte, 0x0F for 3-byte and 0x07 for
        // 4-byte sequences. Example: "é" is C3 A9, giving (0xC3 & 0x1F) << 6 | 0x29 = 0xE9.
        unsigned code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        // A sequence cut short by the end of the text, or holding a byte that is not a
        // continuation byte, is invalid. The lead byte is then kept as a code point and decoding
        // resumes at the next byte.
        bool valid = i + size_t(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        codes.push_back(valid ? code : lead);
        i += valid ? size_t(extra) + 1 : 1;
    }
    return codes;
}

std::string typographyFault(const std::string& text, bool french)
{
    std::vector<unsigned> line;
    // The appended newline makes the last line go through the same check as the others.
    for (unsigned c : codePoints(text + "\n")) {
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        const std::string fault = lineFault(line, french);
        if (!fault.empty())
            return fault;
        line.clear();
    }
    return "";
}

std::string utf8FromLatin1(const std::string& latin1)
{
    std::string utf8;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            // Each Latin-1 byte is the code point of the same value, so bytes from 0x80 up become
            // two UTF-8 bytes. Example: 0xE9 becomes C3 A9.
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

} // namespace test
