#pragma once

#include "foundation/KaString.h"

#include <cstddef>

class TiXmlDocument;
class TiXmlNode;

// The XML files the game reads back from the user folder (the options file and the saves) were
// written by the game but may since have been changed by anyone, and the XML library trusts its
// input: it parses each element by recursion and walks up to the document for every node, so a
// file nested some ten thousand deep exhausts the stack, one nested a hundred thousand deep
// takes minutes first, and a comment, CDATA section or quoted value cut off by the end of the
// text makes it read past that end. The readers below check the text against the library's own
// grammar before the library sees it, and hand it over only when it is whole, no larger than
// kUserXmlMaxBytes and nested no deeper than kUserXmlMaxDepth.

// The deepest file the game writes is a save's inventory: Inventory > Page > Slot > Object, four
// elements deep. Eight times that leaves a hand-edited file room to spare while the library's
// recursion and its walks up the tree stay a few dozen steps.
const unsigned kUserXmlMaxDepth = 32;

// A save of the whole sample game (every room, object, document, dialogue line and script
// global) is some ten kilobytes; a mebibyte is a hundred times that, and the library still
// parses it in a fraction of a second.
const size_t kUserXmlMaxBytes = 1u << 20;

// Reads the file at path (resolved as KaFile resolves it) and parses it into document. False
// when the file cannot be read, is not whole (the library would stop on an error or read past the
// text's end) or is not XML: the caller reports it as any unreadable file. False too, without
// handing anything to the library and with the line "[loadUserXml] "<path>" <reason>; it is not
// read.", when it is larger or nested deeper than the bounds. Line ends are read as the library's
// own file reader reads them.
bool loadUserXml(const KaString& path, TiXmlDocument& document);

// The same check and parse for a text already read: size bytes at text, which need not end
// with a null byte; name stands for the file in the log line.
bool parseUserXml(const char* text, size_t size, const char* name, TiXmlDocument& document);

// The depth of the deepest element below node (1 for an element that is a child of node),
// counted without recursion, so that any document can be measured.
unsigned deepestElement(const TiXmlNode& node);
