/*
 * Shows one collected document as a thumbnail in the documents browser. Load builds the screen
 * from kGuiPath, loads the picture, sets the caption the browser gives, and wires the "object"
 * button. A click on that button is passed on through onClicked with the document itself. Unload
 * disconnects the button before the screen goes.
 */
#include "screens/Document.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "game/GameWarp.h"
#include "screens/DocumentsBrowser.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

const char* const Document::kGuiPath = "DocumentsBrowser/Document.lua";

namespace {

// The markup the caption follows.
const char* const kCaptionMarkup = "<section style=\"center\" /><color r=\"255\" g=\"255\" b=\"255\"/>"
                                   "<font file=\"Common/Fonts/Arial_r_16.tef\" />";

} // namespace

// The browser may be null; the caption is then the markup alone.
Document::Document(DocumentsBrowser* browser) : m_browser(browser) {}

Document::~Document()
{
    Unload();
}

KaString Document::picturePath() const
{
    return KaString("DocumentsBrowser/Documents/") + m_name + ".jpg";
}

void Document::Load(const KaString& name)
{
    // A percent size of 1 on each axis makes the thumbnail fill the slot it is added to.
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, 1.0f));
    m_gui.load(KaPath(kGuiPath));
    KaButtonLayout* object = m_gui.buttonLayout("object");
    if (object) {
        addChild(object);
        object->onClicked.add(this, &Document::OnClicked, 0.0f);
    } else
        logMessage("[Document::Load] \"object\" is missing from %s.\n", kGuiPath);

    // Set before picturePath() is used, since the path is built from it.
    m_name = name;
    if (KaSpriteLayout* picture = m_gui.spriteLayout("upLayout")) {
        // Example: name "map" gives "DocumentsBrowser/Documents/map.jpg"; a name leading out of
        // the data folder loads nothing.
        if (GameWarp::isSafeDataPath(picturePath()))
            picture->load(KaPath(picturePath()));
        else
            logMessage("[Document::Load] \"%s\" is not a file of the data folder; no picture is shown.\n",
                       logValue(picturePath()).c_str());
    } else
        logMessage("[Document::Load] \"upLayout\" is missing from %s.\n", kGuiPath);

    if (KaTextLayout* text = m_gui.textLayout("text"))
        text->setText(KaString(kCaptionMarkup) + (m_browser ? m_browser->documentName(name) : KaString()));
    else
        logMessage("[Document::Load] \"text\" is missing from %s.\n", kGuiPath);
}

void Document::Unload()
{
    // Disconnected before the GUI unloads, while the button can still be found by name.
    if (KaButtonLayout* object = m_gui.buttonLayout("object"))
        object->onClicked.remove(this, &Document::OnClicked);
    m_gui.unload();
}

void Document::Save(TiXmlNode* parent) const
{
    TiXmlElement element("Document");
    element.SetAttribute("id", m_name.c_str());
    parent->InsertEndChild(element);
}

bool Document::OnClicked()
{
    onClicked.call(*this);
    return false;
}
