/*
 * Holds collected documents as thumbnails in the slots of SlotPages and runs the zoomed view of
 * one of them. ShowDocument records the document and zoom index, then finds the page's picture and
 * optional GUI through documentFile. It also holds presses and starts m_newPage, so clicks
 * arriving just after the page appears are ignored by OnZoomedClicked and the zoom buttons. Each
 * later click moves to the next zoom index. The first page without a picture goes through
 * HideDocument, which clears the view and reports "OnDocumentClosed" to the scene script. Save
 * writes pages, slots and document ids; Restore reloads them into free slots.
 */
#include "screens/DocumentsBrowser.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaVariant.h"
#include "game/Application.h"
#include "game/UserFiles.h"
#include "screens/Document.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSpriteLayout.h"

#include <cstring>

const char* const DocumentsBrowser::kGuiPath = "DocumentsBrowser/DocumentsBrowser.lua";

namespace {

const char* const kFolder = "DocumentsBrowser/Documents/";
// Indexed by the template argument of OnZoomButtonClicked; these are also the names reported to
// the script.
const char* const kZoomButtons[4] = {"button0", "button1", "button2", "button3"};

// The name of zoom page n of a document: "letter" and 2 give "letter_zoomed_2"; its files are that
// name plus ".png" and ".lua".
KaString zoomPage(const KaString& name, int n)
{
    return name + "_zoomed_" + KaString(n);
}

KaLuaScript& sceneScript()
{
    return Application::instance()->game().script();
}

} // namespace

DocumentsBrowser::DocumentsBrowser() {}

DocumentsBrowser::~DocumentsBrowser()
{
    Unload();
}

void DocumentsBrowser::Load()
{
    // A second Load first drops the documents and GUI objects of the first, so no handler is
    // connected twice.
    if (m_gui.isLoaded())
        Unload();
    setVisible(false);
    setName("documentsBrowser");
    setSizeType(Percent);
    // Fills its parent in width and height and keeps its own depth.
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    m_gui.load(KaPath(kGuiPath));

    // Logs a missing object by name and passes the pointer on, null included, so each step below
    // checks it.
    auto required = [](auto* object, const char* name) {
        if (!object)
            logMessage("[DocumentsBrowser::Load] \"%s\" is missing from %s.\n", name, kGuiPath);
        return object;
    };
    if (KaLayout* screen = required(m_gui.layout("documentBrowser"), "documentBrowser"))
        addChild(screen);
    m_previousPage = required(m_gui.buttonLayout("previousPage"), "previousPage");
    m_nextPage = required(m_gui.buttonLayout("nextPage"), "nextPage");
    m_zoomed = required(m_gui.buttonLayout("zoomed"), "zoomed");
    m_zoomedSprite = required(m_gui.spriteLayout("zoomedSprite"), "zoomedSprite");
    if (m_previousPage)
        m_previousPage->onClicked.add(this, &DocumentsBrowser::OnPreviousPageClicked, 0.0f);
    if (m_nextPage)
        m_nextPage->onClicked.add(this, &DocumentsBrowser::OnNextPageClicked, 0.0f);
    if (m_zoomed) {
        m_zoomed->onClicked.add(this, &DocumentsBrowser::OnZoomedClicked, 0.0f);
        // The zoomed view stays hidden until ShowDocument opens a page.
        m_zoomed->setVisible(false);
    }
    m_currentPage = 0;

    // Captions come from the first of the language, base and "en" files that loads; with language
    // "fr" the first is "DocumentsBrowser/Documents/fr/Documents.xml".
    const KaString lang = KaString(kFolder) + KaCore::instance()->language() + "/Documents.xml";
    m_texts.Load({lang.c_str(), "DocumentsBrowser/Documents/Documents.xml", "DocumentsBrowser/Documents/en/Documents.xml"});
}

void DocumentsBrowser::AttachZoom(KaLayout& parent)
{
    // Reparents the zoomed view under the given layout; nothing when the GUI had no "zoomed".
    if (m_zoomed)
        parent.addChild(m_zoomed);
}

void DocumentsBrowser::releaseGuiObjects()
{
    // Handlers are removed while the pointers are still set, before the GUI owning the buttons
    // unloads.
    if (m_previousPage)
        m_previousPage->onClicked.remove(this, &DocumentsBrowser::OnPreviousPageClicked);
    if (m_nextPage)
        m_nextPage->onClicked.remove(this, &DocumentsBrowser::OnNextPageClicked);
    if (m_zoomed)
        m_zoomed->onClicked.remove(this, &DocumentsBrowser::OnZoomedClicked);
    m_previousPage = nullptr;
    m_nextPage = nullptr;
    m_zoomed = nullptr;
    m_zoomedSprite = nullptr;
}

void DocumentsBrowser::Unload()
{
    // documents() returns a separate list, so deleting each document, which takes it out of its
    // slot, does not disturb the walk.
    for (Document* document : documents())
        delete document;
    // The view is cleared directly rather than through HideDocument, so nothing is reported to the
    // script.
    m_shownDocument = KaString();
    m_zoomIndex = 0;
    m_zoomGui.unload();
    releaseGuiObjects();
    m_gui.unload();
}

std::vector<Document*> DocumentsBrowser::documents() const
{
    std::vector<Document*> found;
    for (KaLayout* slot : m_pages.slots()) {
        for (unsigned i = 0; i < slot->childCount(); ++i) {
            // Slots may hold decorations of the GUI file; only documents count.
            if (Document* document = dynamic_cast<Document*>(slot->child(i)))
                found.push_back(document);
        }
    }
    return found;
}

bool DocumentsBrowser::AddToFirstFreeSlot(Document* document)
{
    // With no free slot, returns false and leaves the document unparented; place then deletes it.
    KaLayout* slot = m_pages.firstFreeSlot();
    if (!slot)
        return false;
    slot->addChild(document);
    // Every placed document, new or restored, opens its zoom page 0 when clicked.
    document->onClicked.add(this, &DocumentsBrowser::OnDocumentClicked, 0.0f);
    return true;
}

void DocumentsBrowser::place(Document* document)
{
    if (!AddToFirstFreeSlot(document))
        delete document;
}

void DocumentsBrowser::AddDocument(const KaString& name)
{
    Document* document = new Document(this);
    document->Load(name);
    place(document);
}

KaString DocumentsBrowser::documentName(const KaString& name) const
{
    return m_texts.text(name, "name", "Document");
}

KaString DocumentsBrowser::documentFile(const KaString& file)
{
    // Example with language "fr" and file "letter_zoomed_0.png":
    // ".../Documents/fr/letter_zoomed_0.png", then ".../Documents/letter_zoomed_0.png", then
    // ".../Documents/en/letter_zoomed_0.png".
    const KaString candidates[3] = {
        KaString(kFolder) + KaCore::instance()->language() + "/" + file,
        KaString(kFolder) + file,
        KaString(kFolder) + "en/" + file,
    };
    for (const KaString& path : candidates) {
        // The first candidate that would leave the data folder ends the search with an empty path;
        // no later one is tried.
        if (!GameWarp::isSafeDataPath(path)) {
            logMessage("[DocumentsBrowser] \"%s\" is not a file of the data folder; it is not read.\n",
                       logValue(path).c_str());
            return KaString();
        }
        if (KaFile::Exists(path))
            return path;
    }
    return KaString();
}

void DocumentsBrowser::ShowPage(int p)
{
    // m_currentPage changes only when the page exists, so an arrow asking for a missing page
    // leaves it as it is.
    if (m_pages.showPage(p))
        m_currentPage = p;
}

bool DocumentsBrowser::OnPreviousPageClicked()
{
    ShowPage(m_currentPage - 1);
    return false;
}

bool DocumentsBrowser::OnNextPageClicked()
{
    ShowPage(m_currentPage + 1);
    return false;
}

bool DocumentsBrowser::OnDocumentClicked(Document& document)
{
    ShowDocument(document.name(), 0);
    return false;
}

bool DocumentsBrowser::OnZoomedClicked()
{
    // A click arriving while the page is still new is swallowed, so it cannot skip a page the
    // player has not seen.
    if (m_newPage.isStanding())
        return false;
    // Moves to the next zoom page; when that page has no picture, ShowDocument closes the view.
    ShowDocument(m_shownDocument, m_zoomIndex + 1);
    return false;
}

void DocumentsBrowser::ShowDocument(const KaString& name, int n)
{
    // Set before the picture is looked for, so a missing first page closes the view reporting this
    // document's name.
    m_shownDocument = name;
    m_zoomIndex = n;
    const KaString page = zoomPage(name, n);
    const KaString picture = documentFile(page + ".png");
    // The previous page's GUI goes before anything of the new page is loaded.
    m_zoomGui.unload();
    if (picture.size() == 0) {
        HideDocument();
        return;
    }
    // A page shown in answer to a click (a thumbnail, the page before, a scene's object) takes
    // nothing of the rest of a double click, nor an impatient repeat of that click.
    KaInputMgr::instance()->holdPresses();
    // The guard runs from when the page is on screen, covering a second click meant for what was
    // there before.
    m_newPage.start(KaHurriedClickGuard::kSecondClickMicroseconds, KaHurriedClickGuard::ShownByThisFrame);
    if (m_zoomedSprite)
        m_zoomedSprite->load(KaPath(picture));

    const KaString guiPath = documentFile(page + ".lua");
    if (guiPath.size() != 0) {
        m_zoomGui.load(KaPath(guiPath));
        // The page's GUI root hangs under the zoomed sprite, so its buttons lie over the picture.
        if (KaLayout* root = m_zoomGui.layout("root")) {
            if (m_zoomedSprite)
                m_zoomedSprite->addChild(root);
        } else
            logMessage("[DocumentsBrowser::ShowDocument] \"root\" is missing from %s.\n", logValue(guiPath).c_str());
        using Handler = bool (DocumentsBrowser::*)();
        // A handler learns its button only through its template argument, so the four instances
        // are listed once here.
        static const Handler kHandlers[4] = {
            &DocumentsBrowser::OnZoomButtonClicked<0>,
            &DocumentsBrowser::OnZoomButtonClicked<1>,
            &DocumentsBrowser::OnZoomButtonClicked<2>,
            &DocumentsBrowser::OnZoomButtonClicked<3>,
        };
        // Buttons missing from a page's GUI are skipped; a page may have none of the four.
        for (int button = 0; button < 4; ++button) {
            if (KaButtonLayout* layout = m_zoomGui.buttonLayout(kZoomButtons[button]))
                layout->onClicked.add(this, kHandlers[button], 0.0f);
        }
    }
    if (m_zoomed)
        m_zoomed->setVisible(true);
}

template <int button>
bool DocumentsBrowser::OnZoomButtonClicked()
{
    // Same new-page guard as OnZoomedClicked, so a button cannot be pressed unseen.
    if (m_newPage.isStanding())
        return false;
    // Reports the zoom page name and the button name, for example "letter_zoomed_1" and "button2".
    sceneScript().Execute("OnShowedDocumentButtonValidated", KaVariant(zoomPage(m_shownDocument, m_zoomIndex)),
                          KaVariant(kZoomButtons[button]));
    return false;
}

void DocumentsBrowser::HideDocument()
{
    // Stopped so the next page shown starts its own guard.
    m_newPage.stop();
    const KaString closed = m_shownDocument;
    // Cleared before the script runs, so the script sees no document open during its report.
    m_shownDocument = KaString();
    // What was pressed on the document shown reaches nothing under it.
    if (closed.size() != 0)
        KaInputMgr::instance()->holdPresses();
    if (m_zoomedSprite)
        m_zoomedSprite->unload();
    if (m_zoomed)
        m_zoomed->setVisible(false);
    m_zoomGui.unload();
    // The script may close the view again from its report; that call does not report anew.
    if (m_reportingClosed)
        return;
    // Raised only around the call, so later closings report again.
    m_reportingClosed = true;
    sceneScript().Execute("OnDocumentClosed", KaVariant(closed));
    m_reportingClosed = false;
}

void DocumentsBrowser::Save(TiXmlNode* parent) const
{
    TiXmlElement browser("DocumentsBrowser");
    // Pages and slots are walked until SlotPages returns none; empty slots are still written, as
    // empty "Slot" elements.
    for (int p = 0; m_pages.page(p); ++p) {
        TiXmlElement page("Page");
        for (int s = 0; KaLayout* slot = m_pages.slot(p, s); ++s) {
            TiXmlElement slotElement("Slot");
            for (unsigned i = 0; i < slot->childCount(); ++i) {
                if (const Document* document = dynamic_cast<const Document*>(slot->child(i)))
                    document->Save(&slotElement);
            }
            page.InsertEndChild(slotElement);
        }
        browser.InsertEndChild(page);
    }
    parent->InsertEndChild(browser);
}

void DocumentsBrowser::Restore(const TiXmlElement* element)
{
    // Existing documents are kept; restored ones take the remaining free slots in save order, not
    // the slots they were saved in.
    for (const TiXmlElement* page = element->FirstChildElement("Page"); page;
         page = page->NextSiblingElement("Page")) {
        for (const TiXmlElement* slot = page->FirstChildElement("Slot"); slot;
             slot = slot->NextSiblingElement("Slot")) {
            for (const TiXmlElement* saved = slot->FirstChildElement("Document"); saved;
                 saved = saved->NextSiblingElement("Document")) {
                const KaString id(saved->Attribute("id"));
                // Only plain names are loaded, since picture and caption paths are built from the
                // id.
                if (!isPlainName(id)) {
                    logMessage("[DocumentsBrowser::Restore] The saved document \"%s\" is not a plain name; it is dropped.\n",
                               logValue(id).c_str());
                    continue;
                }
                Document* document = new Document(this);
                document->Load(id);
                // A document that finds no free slot is deleted by place.
                place(document);
            }
        }
    }
}
