#pragma once
// French sets a space before its high punctuation and its closing quotation mark, and after its
// opening one: a line never breaks at such a space, so that a mark never stands alone at the
// start or the end of a line. Characters are Latin-1 (the guillemets are 0xAB and 0xBB).

// Whether a word starting with the character stays on the line of the word before it.
inline bool bindsToWordBefore(unsigned char c)
{
    return c == '!' || c == '?' || c == ':' || c == ';' || c == 0xBB;
}

// Whether a word ending with the character stays on the line of the word after it.
inline bool bindsToWordAfter(unsigned char c)
{
    return c == 0xAB;
}
