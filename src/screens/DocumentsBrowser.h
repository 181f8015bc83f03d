#pragma once

#include "foundation/KaString.h"
#include "screens/ItemTexts.h"
#include "screens/SlotPages.h"
#include "script/KaLuaGUI.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaLayout.h"

#include <tinyxml.h>

#include <vector>

class Document;
class KaButtonLayout;
class KaSpriteLayout;

// The documents the player has collected, as thumbnails with captions in the slots of paged
// layouts, and the zoomed view of one document: its zoom pages shown one after another, a click
// moving to the next, the first missing page closing the view (reported to the scene script as
// "OnDocumentClosed"). A zoom page may carry a GUI whose buttons "button0" to "button3" report to
// "OnShowedDocumentButtonValidated". A page just shown (opened or turned to, in answer to a
// click) takes no click, on itself or its buttons, for
// KaHurriedClickGuard::kSecondClickMicroseconds from when it is on screen: an impatient second click was meant for what was
// there before, and must not turn or close the page or press its button unseen. The collected
// documents are a section of the save. The running game owns one inside its inventory menu,
// which loads, attaches and unloads it. Main thread only.
class DocumentsBrowser : public KaLayout {
public:
    static const char* const kGuiPath;

    DocumentsBrowser();
    ~DocumentsBrowser() override;

    // Loads the screen and the captions, connects the page arrows and the zoomed view and
    // hides itself. A texts file that does not load leaves the captions empty.
    void Load();
    // Hangs the zoomed view under the given layout (the inventory menu's), above its screens.
    void AttachZoom(KaLayout& parent);
    // Deletes every document and unloads the screen; an open view is closed without a report.
    void Unload();

    // Puts a new document for the name in the first free slot; dropped when every slot is taken.
    void AddDocument(const KaString& name);
    // Opens the zoomed view of the document on zoom page n; a page without a picture closes it.
    void ShowDocument(const KaString& name, int n);
    // Closes the zoomed view and reports the document closed ("" when none was open) to the
    // script. A call made while that report runs closes the view without reporting again.
    void HideDocument();
    // Shows page p and lights its lamp; nothing when the screen has no page p.
    void ShowPage(int p);

    // Appends the "DocumentsBrowser" element: every page and slot, with the documents in them.
    void Save(TiXmlNode* parent) const;
    // Adds the documents of a saved section, filling the slots from the first. An id that is not
    // a plain name is logged and dropped.
    void Restore(const TiXmlElement* element);

    // The caption of a document from the texts file; empty when it has none.
    KaString documentName(const KaString& name) const;
    // The documents in slot order.
    std::vector<Document*> documents() const;
    int currentPage() const { return m_currentPage; }
    const KaString& shownDocument() const { return m_shownDocument; }
    int zoomIndex() const { return m_zoomIndex; }
    KaLuaGUI& gui() { return m_gui; }
    KaLuaGUI& zoomGui() { return m_zoomGui; }

private:
    // Gives the document the first free slot; false when every slot holds something.
    bool AddToFirstFreeSlot(Document* document);
    // Places a loaded document, deleting it when no slot is free.
    void place(Document* document);
    // The first existing of the language, base and "en" paths of a file of the documents folder;
    // empty when none exists or the name would leave the data folder.
    static KaString documentFile(const KaString& file);

    bool OnPreviousPageClicked();
    bool OnNextPageClicked();
    bool OnZoomedClicked();
    bool OnDocumentClicked(Document& document);
    template <int button>
    bool OnZoomButtonClicked();

    void releaseGuiObjects();

    KaLuaGUI m_gui;
    SlotPages m_pages{m_gui};
    int m_currentPage = 0;
    ItemTexts m_texts;
    KaString m_shownDocument;
    int m_zoomIndex = 0;
    KaLuaGUI m_zoomGui;
    bool m_reportingClosed = false;
    // Stands while the page shown is too new for a click of its own.
    KaHurriedClickGuard m_newPage;

    KaButtonLayout* m_previousPage = nullptr;
    KaButtonLayout* m_nextPage = nullptr;
    KaButtonLayout* m_zoomed = nullptr;
    KaSpriteLayout* m_zoomedSprite = nullptr;
};
