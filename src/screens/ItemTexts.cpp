/*
 * Holds one parsed XML document and answers each lookup by scanning its top-level elements in
 * order. Load clears whatever was read before.
 */
#include "screens/ItemTexts.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaUserXml.h"

#include <cstring>

bool ItemTexts::Load(std::initializer_list<const char*> paths)
{
    m_document.Clear();
    KaPath chosen;
    // When no path exists, chosen is left at the last path, so the load fails and logs that path.
    for (const char* path : paths) {
        chosen = KaPath(path);
        if (KaFile::Exists(chosen))
            break;
    }
    KaXmlProblem problem;
    if (loadGameXml(chosen, m_document, problem))
        return true;
    logMessage("[Inventory::Load] file :%s error : %s ligne : %d colonne : %d\n", logValue(chosen).c_str(),
               problem.what.c_str(), problem.row, problem.column);
    return false;
}

const TiXmlElement* ItemTexts::find(const KaString& id, const char* attribute, const char* element) const
{
    for (const TiXmlElement* item = m_document.FirstChildElement(element); item;
         item = item->NextSiblingElement(element)) {
        const char* itemId = item->Attribute("id");
        // An element with the id but without the attribute is skipped, so a later element of the
        // same id can still supply it. A null attribute matches on the id alone, which is how
        // knows works.
        if (itemId && std::strcmp(itemId, id.c_str()) == 0 && (!attribute || item->Attribute(attribute)))
            return item;
    }
    return nullptr;
}

KaString ItemTexts::text(const KaString& id, const char* attribute, const char* element) const
{
    const TiXmlElement* item = find(id, attribute, element);
    return item ? KaString(item->Attribute(attribute)) : KaString();
}

bool ItemTexts::knows(const KaString& id, const char* element) const
{
    return find(id, nullptr, element) != nullptr;
}
