#pragma once

#include "foundation/KaString.h"

#include <tinyxml.h>

#include <initializer_list>

// The texts file of a slot screen's items (objects, tools, documents): top-level elements named
// "Object" (or another element name) whose "id" attribute names an item and whose further
// attributes hold its texts. A file that cannot be read leaves every text empty.
class ItemTexts {
public:
    // Reads the first of the paths that exists (the last one when none does). False, with the
    // line "[Inventory::Load] file :%s error : %s ligne : %d colonne : %d", when it cannot be
    // opened or parsed.
    bool Load(std::initializer_list<const char*> paths);
    // The attribute of the first element of that name whose "id" is id and that carries the
    // attribute; empty when none does.
    KaString text(const KaString& id, const char* attribute, const char* element = "Object") const;
    // Whether an element of that name has id as its "id".
    bool knows(const KaString& id, const char* element = "Object") const;
    // True until a file has been read.
    bool isEmpty() const { return m_document.FirstChild() == nullptr; }
    void clear() { m_document.Clear(); }

private:
    // The first element of that name whose "id" is id and that carries the attribute (any
    // element of the id without an attribute); null when none does.
    const TiXmlElement* find(const KaString& id, const char* attribute, const char* element) const;

    TiXmlDocument m_document;
};
