/*
 * Reads a GUI description from XML into named maps of sprites, buttons, check boxes, text,
 * players, sounds, movements, images, string values and group names. Load picks the file, parses
 * it and walks the tree depth first with readNode, which builds dotted keys from the name
 * attributes of nested elements and passes each element to readElement. Each reader creates one
 * object, stores it under its key and records its kind in m_kind; property elements that follow
 * (position, opacity, margin and the like) then change the newest object of that kind, found
 * through lastScreenObject. clear, called by Load, unload and the destructor, empties every map
 * and queues the owned objects for deferred deletion.
 */
#include "script/KaXMLGUI.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaUserXml.h"
#include "foundation/KaUtils.h"
#include "media/KaImage.h"
#include "media/KaMusic.h"
#include "media/KaSFX.h"
#include "ui/KaButton.h"
#include "ui/KaCheckBox.h"
#include "ui/KaMovement2.h"
#include "ui/KaMovement3.h"
#include "ui/KaSoundPlayer.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"
#include "ui/KaSpriteButton2.h"
#include "ui/KaText2.h"
#include "ui/KaVideoPlayer.h"

#include <tinyxml.h>
#include <cstdlib>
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
    // Only the attribute name is lower-cased, so lowerName must already be lower case: "Name"
    // matches "name", but a lowerName of "Name" never matches anything.
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (KaString(attribute->Name()).lower() == KaString(lowerName))
            return attribute->Value();
    }
    return nullptr;
}

// Calls read(lower-cased name, value) for every attribute, in document order.
template <class Read>
void forEachAttribute(const TiXmlElement* element, Read read)
{
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        read(KaString(attribute->Name()).lower(), attribute->Value());
}

// "x", "y" and "z" in any case as reals; missing ones are 0.
KaVector3f32 readXYZ(const TiXmlElement* element)
{
    KaVector3f32 v(0.0f, 0.0f, 0.0f);
    // atof gives 0 for text that is not a number, so x="12.5" Y="abc" yields (12.5, 0, 0).
    forEachAttribute(element, [&v](const KaString& name, const char* text) {
        if (name == KaString("x"))
            v.x = float(std::atof(text));
        else if (name == KaString("y"))
            v.y = float(std::atof(text));
        else if (name == KaString("z"))
            v.z = float(std::atof(text));
    });
    return v;
}

// The first attribute as a real when it is named "value" in any case; 0 otherwise.
float readSingleValue(const TiXmlElement* element)
{
    // Only the first attribute is looked at: <opacity value="0.5"/> gives 0.5, but <opacity a="1"
    // value="0.5"/> gives 0.
    const TiXmlAttribute* first = element->FirstAttribute();
    if (!first || KaString(first->Name()).lower() != KaString("value"))
        return 0.0f;
    return float(std::atof(first->Value()));
}

// Builds a dotted key. Prefix "menu" and name "play" give "menu.play"; an empty prefix gives
// "play"; an empty name gives "menu.".
KaString joinName(const KaString& prefix, const char* name)
{
    if (prefix.size() == 0)
        return KaString(name);
    KaString joined(prefix);
    joined += ".";
    joined += name;
    return joined;
}

// The mapped pointer type, or a null of that type when the key is absent, so every lookup below
// returns null for an unknown name.
template <class Map>
auto findIn(const Map& map, const KaString& key) -> std::remove_reference_t<decltype(map.begin().value())>
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : found.value();
}

// Queues every object of the map for deferred deletion after prepare(object) and empties
// the map. Screen objects leave the GUI first, so none points at a GUI destroyed before
// the deletion runs.
template <class Map, class Prepare>
void queueAll(Map& map, Prepare prepare)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        prepare(it.value());
        queueDeferredDeletion(it.value());
    }
    // The map is emptied only after the loop, so the iteration never runs over entries being
    // removed.
    map.clear();
}

template <class Map>
void queueAll(Map& map)
{
    queueAll(map, [](KaObject*) {});
}

template <class T>
auto lastOf(KaMap<KaString, T*>& map) -> T*
{
    // The value of the map's last entry, or null when the map is empty.
    return map.isEmpty() ? nullptr : map.last().value();
}

constexpr unsigned bit(KaXMLGUI::Kind kind)
{
    // Each kind becomes one bit, so a set of kinds is an OR of bits; a kind whose value is 3 gives
    // 8.
    return 1u << unsigned(kind);
}

enum class Property { Position, Size, Scale, Rotate, Opacity, Margin, Rect };

struct PropertyTag {
    const char* tag;
    Property property;
    // The kinds of object it changes.
    unsigned kinds;
};

using Kind = KaXMLGUI::Kind;
// The masks nest: framed kinds are turnable, turnable kinds are sized, sized kinds are placed. A
// Text2 therefore takes only position and rect, and a video player position, size and scale.
constexpr unsigned kFramed = bit(Kind::SpriteButton) | bit(Kind::SpriteButton2) | bit(Kind::CheckBox);
constexpr unsigned kTurnable = bit(Kind::Sprite) | bit(Kind::Button) | kFramed;
constexpr unsigned kSized = kTurnable | bit(Kind::VideoPlayer);
constexpr unsigned kPlaced = kSized | bit(Kind::Text2);

// Tag names are lower case because readElement compares them with the lower-cased element name.
const PropertyTag kProperties[] = {
    {"position", Property::Position, kPlaced}, {"size", Property::Size, kSized},
    {"scale", Property::Scale, kSized},        {"rotate", Property::Rotate, kTurnable},
    {"opacity", Property::Opacity, kTurnable}, {"margin", Property::Margin, kFramed},
    {"rect", Property::Rect, bit(Kind::Text2)},
};

} // namespace

KaXMLGUI::KaXMLGUI() = default;

KaXMLGUI::~KaXMLGUI()
{
    clear();
}

// Clearing first means a failed load leaves the GUI empty, never half of an earlier document.
bool KaXMLGUI::Load(const KaPath& path)
{
    clear();
    KaPath chosen(path);
    // Fallback order: the given path, then the same file in a subfolder named by the current
    // language, then in "en/". For "gui/menu.xml" and language "fr" the tries are gui/menu.xml,
    // then gui/ + "fr/menu.xml", then gui/ + "en/menu.xml".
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
            // The English path is taken without checking that it exists; a missing file then
            // surfaces as a parse failure below.
            chosen = english;
        }
    }

    TiXmlDocument document;
    KaXmlProblem problem;
    if (!loadGameXml(chosen, document, problem)) {
        logMessage("[KaXMLGUI::Load] file :%s error : %s ligne : %d colonne : %d\n", logValue(chosen).c_str(),
                   problem.what.c_str(), problem.row, problem.column);
        clear();
        m_loaded = false;
        return false;
    }
    // Reset so property elements that come before any object in the new document have no target.
    m_kind = Kind::None;
    // The folder of the file actually loaded, not of the path asked for; sprites and sprite
    // buttons resolve their own files against it.
    m_folder = chosen.directory();
    readNode(&document, KaString(""));
    m_loaded = true;
    return true;
}

void KaXMLGUI::clear()
{
    // Screen objects are hidden or disabled and detached before being queued, so nothing still
    // drawn or clicked refers to this GUI while the deletion waits.
    queueAll(m_sprites, [](KaSprite* sprite) {
        sprite->visible = false;
        sprite->setParent(nullptr);
    });
    queueAll(m_buttons, [](KaButton* button) {
        button->setEnable(false);
        button->setParent(nullptr);
    });
    const auto hideButton = [](KaSpriteButtonBase* button) {
        button->setVisible(false);
        button->setParent(nullptr);
    };
    queueAll(m_spriteButtons, hideButton);
    queueAll(m_spriteButtons2, hideButton);
    queueAll(m_checkBoxes, [](KaCheckBox* box) {
        box->setVisible(false);
        box->setParent(nullptr);
    });
    queueAll(m_musics);
    queueAll(m_sfxs);
    queueAll(m_strings);
    queueAll(m_movements2);
    queueAll(m_movements3);
    queueAll(m_videoPlayers, [](KaVideoPlayer* player) { player->setParent(nullptr); });
    queueAll(m_soundPlayers, [](KaSoundPlayer* player) { player->setParent(nullptr); });
    // Images are shared intrusive pointers, so dropping the map only releases this GUI's
    // references; groups are plain names.
    m_images.clear();
    queueAll(m_texts2, [](KaText2* text) {
        text->setVisible(false);
        text->setParent(nullptr);
    });
    m_groups.clear();
}

void KaXMLGUI::unload()
{
    clear();
    m_loaded = false;
}

// The pointer stays usable until the deferred deletion after a clear runs, not past it.
const KaString* KaXMLGUI::value(const KaString& key) const
{
    const StoredString* stored = findIn(m_strings, key);
    return stored ? &stored->text() : nullptr;
}

KaSprite* KaXMLGUI::sprite(const KaString& name) const { return findIn(m_sprites, name); }
KaButton* KaXMLGUI::button(const KaString& name) const { return findIn(m_buttons, name); }
KaSpriteButton* KaXMLGUI::spriteButton(const KaString& name) const { return findIn(m_spriteButtons, name); }
KaSpriteButton2* KaXMLGUI::spriteButton2(const KaString& name) const { return findIn(m_spriteButtons2, name); }
KaCheckBox* KaXMLGUI::checkBox(const KaString& name) const { return findIn(m_checkBoxes, name); }
KaVideoPlayer* KaXMLGUI::videoPlayer(const KaString& name) const { return findIn(m_videoPlayers, name); }
KaSoundPlayer* KaXMLGUI::soundPlayer(const KaString& name) const { return findIn(m_soundPlayers, name); }
KaText2* KaXMLGUI::text2(const KaString& name) const { return findIn(m_texts2, name); }

// An unknown name gives an empty pointer rather than null from findIn, since this map holds
// intrusive pointers.
KaIntrusivePtr<KaImage> KaXMLGUI::image(const KaString& name) const
{
    auto found = m_images.find(name);
    return found == m_images.end() ? KaIntrusivePtr<KaImage>() : found.value();
}

KaMusic* KaXMLGUI::music(const KaString& name) const { return findIn(m_musics, name); }
KaSFX* KaXMLGUI::sfx(const KaString& name) const { return findIn(m_sfxs, name); }
KaMovement2* KaXMLGUI::movement2(const KaString& name) const { return findIn(m_movements2, name); }
KaMovement3* KaXMLGUI::movement3(const KaString& name) const { return findIn(m_movements3, name); }

// Matches the group's own name attribute as written, not its dotted key.
bool KaXMLGUI::hasGroup(const KaString& name) const
{
    return m_groups.find(name) != m_groups.end();
}

// With exactName the attribute must be spelled "name" exactly; otherwise any case is accepted.
// Without a name the key is the prefix itself, so an unnamed <button> inside "menu" is stored
// under "menu".
KaString KaXMLGUI::ownKey(const TiXmlElement* element, const KaString& prefix, bool exactName)
{
    const char* name = exactName ? element->Attribute("name") : attributeAnyCase(element, "name");
    return name ? joinName(prefix, name) : prefix;
}

// A platform element with no type or an empty type is read, as is type "iPhone" in exactly that
// case; any other type skips it.
bool KaXMLGUI::skipsPlatform(const TiXmlElement* element)
{
    const char* type = attributeAnyCase(element, "type");
    return type && *type && KaString(type) != KaString("iPhone");
}

// Non-element nodes such as the document itself leave fullName empty, so their children start from
// an empty prefix.
void KaXMLGUI::readNode(const TiXmlNode* node, const KaString& prefix)
{
    KaString fullName;
    const TiXmlElement* element = node->ToElement();
    if (element) {
        KaString tag = KaString(element->Value()).lower();
        // Returning here also skips the children loop, so the whole platform subtree is dropped.
        if (tag == KaString("platform") && skipsPlatform(element))
            return;
        // Here "name" must be spelled exactly; an unnamed element gets "prefix." as its key, or ""
        // at the top.
        const char* name = element->Attribute("name");
        fullName = joinName(prefix, name ? name : "");
        // fullName is passed by reference: readers that use ownKey replace it, and the replaced
        // key becomes the prefix of the children.
        readElement(element, tag, prefix, fullName);
    }
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        readNode(child, fullName);
}

// Tags it does not know create nothing, but readNode still reads their children, which is how root
// and wrapper elements work.
void KaXMLGUI::readElement(const TiXmlElement* element, const KaString& tag, const KaString& prefix,
                           KaString& fullName)
{
    if (readProperty(element, tag))
        return;
    // Sprite, sprite buttons, sound players, text and movements keep the key from readNode; the
    // other readers build theirs with ownKey, which accepts the name attribute in any case and
    // falls back to the bare prefix.
    if (tag == KaString("sprite")) {
        readSprite(element, fullName);
    } else if (tag == KaString("button")) {
        fullName = ownKey(element, prefix);
        readButton(element, fullName);
    } else if (tag == KaString("sprite_button")) {
        readSpriteButton(element, fullName, m_spriteButtons, Kind::SpriteButton);
    } else if (tag == KaString("sprite_button2")) {
        readSpriteButton(element, fullName, m_spriteButtons2, Kind::SpriteButton2);
    } else if (tag == KaString("check_box")) {
        fullName = ownKey(element, prefix, true);
        readCheckBox(element, fullName);
    } else if (tag == KaString("kavideoplayer")) {
        fullName = ownKey(element, prefix);
        readVideoPlayer(element, fullName);
    } else if (tag == KaString("videoplayerbutton")) {
        readVideoPlayerButton(element);
    } else if (tag == KaString("kasoundplayer")) {
        readSoundPlayer(element, fullName);
    } else if (tag == KaString("text2")) {
        readText2(element, fullName);
    } else if (tag == KaString("img")) {
        fullName = ownKey(element, prefix);
        readImage(element, fullName);
    } else if (tag == KaString("group")) {
        fullName = ownKey(element, prefix);
        const char* plain = attributeAnyCase(element, "name");
        // The group's plain name is kept; only its children get the dotted key as prefix.
        m_groups.pushBack(KaString(plain ? plain : ""));
    } else if (tag == KaString("value")) {
        fullName = ownKey(element, prefix);
        const char* text = attributeAnyCase(element, "value");
        // A missing value attribute stores an empty string under the key.
        m_strings.insert(fullName, new StoredString(text ? text : ""));
        m_kind = Kind::Value;
    } else if (tag == KaString("music")) {
        fullName = ownKey(element, prefix);
        readMusic(element, fullName);
    } else if (tag == KaString("sfx")) {
        fullName = ownKey(element, prefix);
        readSFX(element, fullName);
    } else if (tag == KaString("movement2")) {
        // Movements are not adopted or shown; they only hold what loadXML reads from the element.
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

// Returns true for every property tag, even one that changes nothing, so readElement creates no
// object for it. m_kind is left alone, so several property elements in a row all change the same
// object.
bool KaXMLGUI::readProperty(const TiXmlElement* element, const KaString& tag)
{
    for (const PropertyTag& entry : kProperties) {
        if (tag != KaString(entry.tag))
            continue;
        // The target is used only when the newest kind is in the tag's mask: <rotate> after a
        // text2 is ignored, because Text2 is not turnable; after an image, music or sound every
        // property is ignored.
        KaI3DObject* target = (entry.kinds & bit(m_kind)) ? lastScreenObject() : nullptr;
        if (!target)
            return true;
        switch (entry.property) {
        case Property::Position:
            target->setPosition(readXYZ(element));
            break;
        case Property::Size:
            target->setSize(readXYZ(element));
            break;
        case Property::Scale:
            target->setScale(readXYZ(element));
            break;
        case Property::Rotate:
            target->setRotation(readSingleValue(element));
            break;
        case Property::Opacity:
            target->setOpacity(readSingleValue(element));
            break;
        case Property::Margin:
            setLastMargins(readXYZ(element));
            break;
        case Property::Rect:
            setLastTextSize(element);
            break;
        }
        return true;
    }
    return false;
}

// Only the kinds that appear in the property masks have a target here.
KaI3DObject* KaXMLGUI::lastScreenObject()
{
    switch (m_kind) {
    case Kind::Sprite:
        return lastOf(m_sprites);
    case Kind::Button:
        return lastOf(m_buttons);
    case Kind::SpriteButton:
        return lastOf(m_spriteButtons);
    case Kind::SpriteButton2:
        return lastOf(m_spriteButtons2);
    case Kind::CheckBox:
        return lastOf(m_checkBoxes);
    case Kind::Text2:
        return lastOf(m_texts2);
    case Kind::VideoPlayer:
        return lastOf(m_videoPlayers);
    default:
        return nullptr;
    }
}

void KaXMLGUI::readSprite(const TiXmlElement* element, const KaString& key)
{
    KaSprite* sprite = new KaSprite();
    // The sprite is adopted before loadXML runs.
    adopt(sprite);
    sprite->loadXML(*element, m_folder);
    m_sprites.insert(key, sprite);
    m_kind = Kind::Sprite;
}

void KaXMLGUI::readButton(const TiXmlElement* element, const KaString& key)
{
    KaButton* button = new KaButton();
    adopt(button);
    // Only these two attributes are read; position and the rest come from the property elements
    // that follow.
    forEachAttribute(element, [button](const KaString& name, const char* text) {
        if (name == KaString("enable"))
            button->setActive(textFlag(text));
        else if (name == KaString("visible"))
            button->setEnable(textFlag(text));
    });
    m_buttons.insert(key, button);
    m_kind = Kind::Button;
}

// One reader serves both sprite button types; the caller picks the map and kind, so a following
// margin finds the button in the right map.
template <class Button>
void KaXMLGUI::readSpriteButton(const TiXmlElement* element, const KaString& key, KaMap<KaString, Button*>& map,
                                Kind kind)
{
    Button* button = new Button();
    adopt(button);
    button->loadXML(*element, m_folder);
    map.insert(key, button);
    m_kind = kind;
}

void KaXMLGUI::readCheckBox(const TiXmlElement* element, const KaString& key)
{
    KaCheckBox* box = new KaCheckBox();
    adopt(box);
    box->loadXML(*element);
    m_checkBoxes.insert(key, box);
    m_kind = Kind::CheckBox;
}

// Only x and y are used. readProperty calls this only for framed kinds with a non-null newest
// object, so the lastOf result is not null there.
void KaXMLGUI::setLastMargins(const KaVector3f32& margins)
{
    if (m_kind == Kind::SpriteButton)
        lastOf(m_spriteButtons)->setMargins(margins.x, margins.y);
    else if (m_kind == Kind::SpriteButton2)
        lastOf(m_spriteButtons2)->setMargins(margins.x, margins.y);
    else if (m_kind == Kind::CheckBox)
        lastOf(m_checkBoxes)->setMargins(margins.x, margins.y);
}

void KaXMLGUI::readVideoPlayer(const TiXmlElement* element, const KaString& key)
{
    KaVideoPlayer* player = new KaVideoPlayer();
    adopt(player);
    // Video and audio files load as their attributes appear in the document.
    forEachAttribute(element, [player](const KaString& name, const char* text) {
        if (name == KaString("video_file"))
            player->loadVideo(KaPath(text));
        else if (name == KaString("audio_file"))
            player->loadAudio(KaPath(text));
    });
    m_videoPlayers.insert(key, player);
    m_kind = Kind::VideoPlayer;
}

// The exit button goes to the newest video player. m_kind is not changed, so property elements
// after it still change the player, not the button.
void KaXMLGUI::readVideoPlayerButton(const TiXmlElement* element)
{
    if (m_videoPlayers.isEmpty()) {
        logMessage("[KaXMLGUI::readVideoPlayerButton] no video player before the exit button: skipped\n");
        return;
    }
    KaPath file;
    KaVector3f32 at(0.0f, 0.0f, 0.0f);
    forEachAttribute(element, [&](const KaString& name, const char* text) {
        if (name == KaString("file"))
            file = KaPath(text);
        else if (name == KaString("x"))
            at.x = float(std::atof(text));
        else if (name == KaString("y"))
            at.y = float(std::atof(text));
    });
    KaSpriteButton* exit = new KaSpriteButton();
    // The button is not adopted, and its position takes x and y only, with z 0.
    exit->load(file, KaString(""), KaString(""));
    exit->setPosition(at);
    auto player = m_videoPlayers.last();
    player.value()->setExitButton(exit);
    // For a player keyed "intro" the button is stored as "intro.exitButton" in m_spriteButtons, so
    // clear hides and queues it with the other sprite buttons.
    KaString key(player.key());
    key += ".exitButton";
    m_spriteButtons.insert(key, exit);
}

void KaXMLGUI::readSoundPlayer(const TiXmlElement* element, const KaString& key)
{
    KaSoundPlayer* player = new KaSoundPlayer();
    adopt(player);
    player->loadXML(*element);
    // A player starts stopped: its stop button, already without input, is hidden too.
    player->stopButton.setVisible(false);
    m_soundPlayers.insert(key, player);
    // SoundPlayer is in no property mask, so property elements after a sound player are ignored.
    m_kind = Kind::SoundPlayer;
}

void KaXMLGUI::readText2(const TiXmlElement* element, const KaString& key)
{
    KaText2* text = new KaText2();
    adopt(text);
    text->loadXML(*element);
    m_texts2.insert(key, text);
    m_kind = Kind::Text2;
}

void KaXMLGUI::setLastTextSize(const TiXmlElement* element)
{
    // Whole numbers through atoi: x="300.7" gives 300, and a missing attribute leaves 0. Reached
    // only when the newest kind is Text2.
    int width = 0;
    int height = 0;
    forEachAttribute(element, [&](const KaString& name, const char* text) {
        if (name == KaString("x"))
            width = std::atoi(text);
        else if (name == KaString("y"))
            height = std::atoi(text);
    });
    lastOf(m_texts2)->setTextSize(width, height);
}

void KaXMLGUI::readImage(const TiXmlElement* element, const KaString& key)
{
    KaIntrusivePtr<KaImage> picture;
    // The image comes from the shared resource manager.
    forEachAttribute(element, [&picture](const KaString& name, const char* text) {
        if (name == KaString("file"))
            picture = KaResourceManager::instance()->getResource<KaImage>(KaPath(text));
    });
    // A picture whose file did not decode is registered without pixels: nothing to keep.
    if (!picture || !picture->data()) {
        // With the kind reset, following property elements have no target.
        m_kind = Kind::None;
        return;
    }
    m_images.insert(key, picture);
    m_kind = Kind::Image;
}

void KaXMLGUI::readMusic(const TiXmlElement* element, const KaString& key)
{
    KaPath path;
    // Repeat is on unless a repeat attribute says otherwise, and it is set before load.
    bool repeat = true;
    forEachAttribute(element, [&](const KaString& name, const char* text) {
        if (name == KaString("file"))
            path = KaPath(text);
        else if (name == KaString("repeat"))
            repeat = textFlag(text);
    });
    KaMusic* music = new KaMusic();
    music->setRepeat(repeat);
    music->load(path);
    m_musics.insert(key, music);
    m_kind = Kind::Music;
}

void KaXMLGUI::readSFX(const TiXmlElement* element, const KaString& key)
{
    KaPath path;
    // Without a file attribute, load gets an empty path.
    forEachAttribute(element, [&path](const KaString& name, const char* text) {
        if (name == KaString("file"))
            path = KaPath(text);
    });
    KaSFX* sound = new KaSFX();
    sound->load(path);
    m_sfxs.insert(key, sound);
    m_kind = Kind::SFX;
}
