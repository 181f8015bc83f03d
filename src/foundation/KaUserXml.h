#pragma once

#include "foundation/KaString.h"

#include <cstddef>
#include <string>

class TiXmlDocument;
class TiXmlNode;

// Every XML text the game reads comes from outside the program: the options file and the saves
// in the user folder were written by the game but may since have been changed by anyone, and the
// game's own files (GUI files, scene descriptions, texts files, the markup of a text) may be
// damaged or hand-made. The XML library trusts its input: it parses each element by recursion
// and walks up to the document for every node, so a file nested some ten thousand deep exhausts
// the stack, one nested a hundred thousand deep takes minutes first, and a comment, CDATA section
// or quoted value cut off by the end of the text makes it read past that end. The readers below
// check the text against the library's own grammar before the library sees it, and hand it over
// only when it is whole, no larger and nested no deeper than their bounds.

// The deepest file the game writes is a save's inventory: Inventory > Page > Slot > Object, four
// elements deep. Eight times that leaves a hand-edited file room to spare while the library's
// recursion and its walks up the tree stay a few dozen steps.
const unsigned kUserXmlMaxDepth = 32;

// A save of the whole sample game (every room, object, document, dialogue line and script
// global) is some ten kilobytes; a mebibyte is a hundred times that, and the library still
// parses it in a fraction of a second.
const size_t kUserXmlMaxBytes = 1u << 20;

// The game's own files are a few elements deep and a few tens of kilobytes; these bounds are far
// beyond any of them, and the library's recursion stays well inside the stack.
const unsigned kGameXmlMaxDepth = 256;
const size_t kGameXmlMaxBytes = 16u << 20;

// Why a text was not read, and where: row and column count from 1 in the text as read (line
// ends made line feeds), and are 0 when the reason has no place in it.
struct KaXmlProblem {
    enum Kind { None, Unreadable, TooLarge, TooDeep, Broken };
    Kind kind = None;
    // What is wrong, in a few words ("an element is left open", "Failed to open file").
    std::string what;
    int row = 0;
    int column = 0;
};

// Reads the file at path (resolved as KaFile resolves it) and parses it into document. False,
// with document empty, when the file cannot be read (the caller reports that as any unreadable
// file) or is refused; a refused file is never handed whole to the library and gets the line
// "[loadUserXml] "<path>" <reason>; it is not read.", where the reason says it is larger or
// nested deeper than the user bounds, or is damaged (the library would stop with an error, read
// past the text's end or stop before it, as it does at a null byte) and what is wrong where, by
// row and column. Line ends are read as the library's own file reader reads them.
bool loadUserXml(const KaString& path, TiXmlDocument& document);

// The same check and parse for a text already read: size bytes at text, which need not end
// with a null byte and are refused when they hold one; name stands for the file in the log line.
bool parseUserXml(const char* text, size_t size, const char* name, TiXmlDocument& document);

// Reads one of the game's own files as loadUserXml does, within the game bounds (a null byte
// ends its text, as the library's file reader ends it), and logs nothing: a false result leaves document empty and says in problem why and where, for the
// caller's own line.
bool loadGameXml(const KaString& path, TiXmlDocument& document, KaXmlProblem& problem);

// Parses a text (ending at its first null byte) within the game bounds into document. A text
// that breaks off keeps the nodes the library reads before the break (the text is cut where the
// broken part starts, so that the library never reads it) and returns false with the problem; a
// text too deep or too large leaves document empty.
bool parseGameXmlUpToBreak(const char* text, TiXmlDocument& document, KaXmlProblem& problem);

// The depth of the deepest element below node (1 for an element that is a child of node),
// counted without recursion, so that any document can be measured.
unsigned deepestElement(const TiXmlNode& node);
