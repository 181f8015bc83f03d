#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

class DocumentsBrowser;
class TiXmlNode;

// One document of the documents browser: its thumbnail with its caption, filling the slot it is
// a child of. A click on the thumbnail fires onClicked with the document. Deleting it takes its
// thumbnail away and it out of its slot.
class Document : public KaLayout {
public:
    static const char* const kGuiPath;

    explicit Document(DocumentsBrowser* browser);
    ~Document() override;

    // Loads the thumbnail screen for the document name: its picture and the caption the browser
    // gives for it. A name whose picture would lie outside the data folder shows no picture.
    void Load(const KaString& name);
    void Unload();
    // Appends a "Document" element with the name as "id".
    void Save(TiXmlNode* parent) const;

    const KaString& name() const { return m_name; }
    // The thumbnail picture, "DocumentsBrowser/Documents/" + name + ".jpg".
    KaString picturePath() const;
    KaLuaGUI& gui() { return m_gui; }

    KaSignal1Param<Document&> onClicked;

private:
    bool OnClicked();

    KaString m_name;
    KaLuaGUI m_gui;
    DocumentsBrowser* m_browser;
};
