#include "script/KaXMLGUI.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "media/KaMusic.h"
#include "media/KaSFX.h"
#include "ui/KaMovement2.h"
#include "ui/KaMovement3.h"

#include <tinyxml.h>
#include <type_traits>

// A text-table entry; an object so that it is released with the other objects
// at the end of the frame, not under a caller still reading it.
class KaXMLGUI::StoredString : public KaObject {
public:
    explicit StoredString(const char* text) : m_text(text) {}
    const KaString& text() const { return m_text; }

private:
    KaString m_text;
};

namespace {

// The value of the first attribute whose name, lower-cased, is lowerName; null when none.
const char* attributeAnyCase(const TiXmlElement* element, const char* lowerName)
{
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (KaString(attribute->Name()).lower() == KaString(lowerName))
            return attribute->Value();
    }
    return nullptr;
}

KaString joinName(const KaString& prefix, const char* name)
{
    if (prefix.size() == 0)
        return KaString(name);
    KaString joined(prefix);
    joined += ".";
    joined += name;
    return joined;
}

template <class Map>
auto findIn(const Map& map, const KaString& key) -> std::remove_reference_t<decltype(map.begin().value())>
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : found.value();
}

template <class Map>
void queueAll(Map& map)
{
    for (auto it = map.begin(); it != map.end(); ++it)
        queueDeferredDeletion(it.value());
    map.clear();
}

} // namespace

KaXMLGUI::KaXMLGUI() = default;

KaXMLGUI::~KaXMLGUI()
{
    clear();
}

bool KaXMLGUI::Load(const KaPath& path)
{
    clear();
    KaPath chosen(path);
    if (!KaFile::Exists(chosen)) {
        KaPath localised(path.directory());
        localised += KaCore::instance()->language();
        localised += "/";
        localised += path.fileName();
        normalizePath(localised);
        chosen = localised;
        if (!KaFile::Exists(chosen)) {
            KaPath english(path.directory());
            english += "en/";
            english += path.fileName();
            normalizePath(english);
            chosen = english;
        }
    }

    TiXmlDocument document;
    if (!document.LoadFile(KaFile::RealPath(chosen, KaString("")).c_str())) {
        logMessage("[KaXMLGUI::Load] file :%s error : %s ligne : %d colonne : %d\n", chosen.c_str(),
                   document.ErrorDesc(), document.ErrorRow(), document.ErrorCol());
        clear();
        m_loaded = false;
        return false;
    }
    m_kind = Kind::None;
    m_folder = chosen.directory();
    readNode(&document, KaString(""));
    m_loaded = true;
    return true;
}

void KaXMLGUI::clear()
{
    queueAll(m_musics);
    queueAll(m_sfxs);
    queueAll(m_strings);
    queueAll(m_movements2);
    queueAll(m_movements3);
    m_groups.clear();
}

void KaXMLGUI::unload()
{
    clear();
    m_loaded = false;
}

const KaString* KaXMLGUI::value(const KaString& key) const
{
    const StoredString* stored = findIn(m_strings, key);
    return stored ? &stored->text() : nullptr;
}

KaMusic* KaXMLGUI::music(const KaString& name) const { return findIn(m_musics, name); }
KaSFX* KaXMLGUI::sfx(const KaString& name) const { return findIn(m_sfxs, name); }
KaMovement2* KaXMLGUI::movement2(const KaString& name) const { return findIn(m_movements2, name); }
KaMovement3* KaXMLGUI::movement3(const KaString& name) const { return findIn(m_movements3, name); }

bool KaXMLGUI::hasGroup(const KaString& name) const
{
    return m_groups.find(name) != m_groups.end();
}

KaString KaXMLGUI::ownKey(const TiXmlElement* element, const KaString& prefix)
{
    const char* name = attributeAnyCase(element, "name");
    return name ? joinName(prefix, name) : prefix;
}

bool KaXMLGUI::skipsPlatform(const TiXmlElement* element)
{
    const char* type = attributeAnyCase(element, "type");
    return type && *type && KaString(type) != KaString("iPhone");
}

void KaXMLGUI::readNode(const TiXmlNode* node, const KaString& prefix)
{
    KaString fullName;
    const TiXmlElement* element = node->ToElement();
    if (element) {
        KaString tag = KaString(element->Value()).lower();
        if (tag == KaString("platform") && skipsPlatform(element))
            return;
        const char* name = element->Attribute("name");
        fullName = joinName(prefix, name ? name : "");
        readElement(element, tag, prefix, fullName);
    }
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        readNode(child, fullName);
}

void KaXMLGUI::readElement(const TiXmlElement* element, const KaString& tag, const KaString& prefix,
                           KaString& fullName)
{
    if (tag == KaString("group")) {
        fullName = ownKey(element, prefix);
        const char* plain = attributeAnyCase(element, "name");
        m_groups.pushBack(KaString(plain ? plain : ""));
    } else if (tag == KaString("value")) {
        fullName = ownKey(element, prefix);
        const char* text = element->Attribute("value");
        m_strings.insert(fullName, new StoredString(text ? text : ""));
        m_kind = Kind::Value;
    } else if (tag == KaString("music")) {
        fullName = ownKey(element, prefix);
        readMusic(element, fullName);
    } else if (tag == KaString("sfx")) {
        fullName = ownKey(element, prefix);
        readSFX(element, fullName);
    } else if (tag == KaString("movement2")) {
        KaMovement2* movement = new KaMovement2();
        movement->loadXML(element);
        m_movements2.insert(fullName, movement);
        m_kind = Kind::Movement2;
    } else if (tag == KaString("movement3")) {
        KaMovement3* movement = new KaMovement3();
        movement->loadXML(element);
        m_movements3.insert(fullName, movement);
        m_kind = Kind::Movement3;
    }
}

static KaPath normalisedFile(const TiXmlElement* element)
{
    const char* file = element->Attribute("file");
    KaPath path(file ? file : "");
    normalizePath(path);
    return path;
}

void KaXMLGUI::readMusic(const TiXmlElement* element, const KaString& key)
{
    const char* repeat = element->Attribute("repeat");
    KaMusic* music = new KaMusic();
    music->setRepeat(!repeat || KaString(repeat).lower() == KaString("true") || KaString(repeat) == KaString("1"));
    music->load(normalisedFile(element));
    m_musics.insert(key, music);
    m_kind = Kind::Music;
}

void KaXMLGUI::readSFX(const TiXmlElement* element, const KaString& key)
{
    KaSFX* sound = new KaSFX();
    sound->load(normalisedFile(element));
    m_sfxs.insert(key, sound);
    m_kind = Kind::SFX;
}
