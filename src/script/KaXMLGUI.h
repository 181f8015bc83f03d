#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaList.h"
#include "foundation/KaMap.h"
#include "foundation/KaPath.h"
#include "foundation/KaString.h"
#include "media/Ka3DObject.h"

class KaButton;
class KaCheckBox;
class KaImage;
class KaMovement2;
class KaMovement3;
class KaMusic;
class KaSFX;
class KaSoundPlayer;
class KaSprite;
class KaSpriteButton;
class KaSpriteButton2;
class KaSpriteButtonBase;
class KaText2;
class KaVideoPlayer;
class TiXmlElement;
class TiXmlNode;

// A set of named objects read from an XML file: flat widgets made children of the
// GUI (so moving, scaling or fading it carries them along), pictures, groups, named
// strings (the localised text table), musics, sound effects and movements. Names are
// dotted paths of the named ancestors; a lookup returns the earliest object of a name.
// Property elements ("position", "size", ...) change the last object of the kind last
// read. Everything it made is owned and released by clear(); objects are queued for
// deferred deletion, so pointers handed out stay readable until the frame ends.
class KaXMLGUI : public Ka3DObject {
public:
    enum class Kind { None, Sprite, Button, SpriteButton, SpriteButton2, CheckBox, Text2, VideoPlayer, SoundPlayer, Music, SFX, Value, Image, Movement2, Movement3 };

    KaXMLGUI();
    ~KaXMLGUI() override;
    KaXMLGUI(const KaXMLGUI&) = delete;
    KaXMLGUI& operator=(const KaXMLGUI&) = delete;

    // Clears, then reads path (or its language sub-folder, then "en") and builds
    // its objects. False, with a log line naming the row and column, when the
    // document could not be read; the object is then empty and not loaded.
    bool Load(const KaPath& path);
    // Releases every object; the loaded flag stays.
    void clear();
    // clear(), then not loaded.
    void unload();
    bool isLoaded() const { return m_loaded; }

    // The text of the "value" element of that full name, or null. The string
    // stays valid until the deferred deletion that follows the next clear().
    const KaString* value(const KaString& key) const;
    KaSprite* sprite(const KaString& name) const;
    KaButton* button(const KaString& name) const;
    KaSpriteButton* spriteButton(const KaString& name) const;
    KaSpriteButton2* spriteButton2(const KaString& name) const;
    KaCheckBox* checkBox(const KaString& name) const;
    KaText2* text2(const KaString& name) const;
    KaSoundPlayer* soundPlayer(const KaString& name) const;
    KaVideoPlayer* videoPlayer(const KaString& name) const;
    // The picture of that name holding one more reference, or null.
    KaIntrusivePtr<KaImage> image(const KaString& name) const;
    KaMusic* music(const KaString& name) const;
    KaSFX* sfx(const KaString& name) const;
    KaMovement2* movement2(const KaString& name) const;
    KaMovement3* movement3(const KaString& name) const;
    // True when a "group" element with that plain name was read.
    bool hasGroup(const KaString& name) const;
    // The folder of the file last read, trailing '/' kept.
    const KaPath& folder() const { return m_folder; }
    Kind lastKind() const { return m_kind; }

private:
    class StoredString;

    void readNode(const TiXmlNode* node, const KaString& prefix);
    void readElement(const TiXmlElement* element, const KaString& tag, const KaString& prefix,
                     KaString& fullName);
    // prefix + "." + the element's "name" (matched in any case unless exactName), the name
    // alone under an empty prefix, the prefix without a name.
    static KaString ownKey(const TiXmlElement* element, const KaString& prefix, bool exactName = false);
    static bool skipsPlatform(const TiXmlElement* element);
    void readSprite(const TiXmlElement* element, const KaString& key);
    void readButton(const TiXmlElement* element, const KaString& key);
    template <class Button>
    void readSpriteButton(const TiXmlElement* element, const KaString& key, KaMap<KaString, Button*>& map,
                          Kind kind);
    void readCheckBox(const TiXmlElement* element, const KaString& key);
    void readVideoPlayer(const TiXmlElement* element, const KaString& key);
    void readVideoPlayerButton(const TiXmlElement* element);
    void readSoundPlayer(const TiXmlElement* element, const KaString& key);
    void readText2(const TiXmlElement* element, const KaString& key);
    void readImage(const TiXmlElement* element, const KaString& key);
    void readMusic(const TiXmlElement* element, const KaString& key);
    void readSFX(const TiXmlElement* element, const KaString& key);
    // Applies a property element to the last object of the kind last read; false when
    // the tag is not a property.
    bool readProperty(const TiXmlElement* element, const KaString& tag);
    // Margins of the last framed widget (sprite button or check box) when it is of the kind last read.
    void setLastMargins(const KaVector3f32& margins);
    // "x" and "y" as the wrapping width and height of the last text.
    void setLastTextSize(const TiXmlElement* element);
    // The last object of the kind last read when that kind is a screen object, else null.
    KaI3DObject* lastScreenObject();
    // Makes object a child of the GUI.
    void adopt(KaI3DObject* object) { object->setParent(this); }

    Kind m_kind = Kind::None;
    KaList<KaString> m_groups;
    KaMap<KaString, KaSprite*> m_sprites;
    KaMap<KaString, KaButton*> m_buttons;
    KaMap<KaString, KaSpriteButton*> m_spriteButtons;
    KaMap<KaString, KaSpriteButton2*> m_spriteButtons2;
    KaMap<KaString, KaCheckBox*> m_checkBoxes;
    KaMap<KaString, KaMusic*> m_musics;
    KaMap<KaString, KaSFX*> m_sfxs;
    KaMap<KaString, StoredString*> m_strings;
    KaMap<KaString, KaIntrusivePtr<KaImage>> m_images;
    KaMap<KaString, KaVideoPlayer*> m_videoPlayers;
    KaMap<KaString, KaSoundPlayer*> m_soundPlayers;
    KaMap<KaString, KaText2*> m_texts2;
    KaMap<KaString, KaMovement2*> m_movements2;
    KaMap<KaString, KaMovement3*> m_movements3;
    KaPath m_folder;
    bool m_loaded = false;
};
