/*
 * Drives a two-page book screen: Load builds the screen and pads the page list to at least two
 * names, and Open and Close show and hide it while telling the dialog box a screen sits under it.
 * ShowPage draws the spread holding the current page through showSide. Each side drops its
 * previous page GUI, loads the page picture into its sprite, and loads an optional page GUI whose
 * root goes into the text zone and whose four buttons reach the story script through template
 * handlers. SetPage and Restore grow the list in even pairs of placeholders, and Save writes it
 * back in order. Button connections are made in findGuiObjects and undone in releaseGuiObjects
 * before the screen's GUI is unloaded.
 */
#include "screens/Book.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaVariant.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "game/GuiParts.h"
#include "game/UserFiles.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSpriteLayout.h"

#include <tinyxml.h>

// Placeholder names that pad the list: even indexes take kEmptyLeft and odd ones kEmptyRight, as
// SetPage and Restore choose by parity.
const char* const Book::kEmptyLeft = "EmptyLeft";
const char* const Book::kEmptyRight = "EmptyRight";

namespace {

// Names a page GUI's buttons are looked up by; each is also the second value OnPageButtonClicked
// passes to the script, and its index matches a column of the handler table in showSide.
const char* const kButtonNames[4] = {"button0", "button1", "button2", "button3"};

void setShown(KaLayout* layout, bool shown)
{
    if (layout)
        layout->setVisible(shown);
}

} // namespace

Book::Book(const Names& names) : m_names(names) {}

Book::~Book()
{
    Unload();
}

void Book::bindScript()
{
    m_script.setContext(&Application::instance()->game().context());
}

void Book::Load()
{
    // Reloading first disconnects the handlers from the old screen's buttons, which
    // releaseGuiObjects can only do while those objects still exist.
    if (m_gui.isLoaded()) {
        releaseGuiObjects();
        m_gui.unload();
    }
    // Padding to two names gives the first spread both sides to draw; a longer list keeps its own
    // length.
    if (m_pages.empty())
        m_pages.push_back(kEmptyLeft);
    if (m_pages.size() == 1)
        m_pages.push_back(kEmptyRight);

    setName(m_names.layoutName);
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    // A book that could not be closed again is not shown at all.
    if (loadScreen(m_gui, m_names.guiPath, m_names.layoutName, {"quit"}))
        findGuiObjects();
    // Every load starts on the first spread and closed, with the book's script pointed at the Lua
    // state of the game running now.
    m_currentPage = 0;
    bindScript();
    m_isOpen = false;
    setVisible(false);
}

void Book::findGuiObjects()
{
    // A missing object is named once; the steps that need it are skipped from then on.
    auto required = [this](auto* object, const char* name) {
        if (!object)
            logMessage("[%s::Load] \"%s\" is missing from %s.\n", m_names.className, name, m_names.guiPath);
        return object;
    };
    m_book = required(m_gui.buttonLayout(m_names.layoutName), m_names.layoutName);
    // Only the book's own layout becomes a child; the other objects are found inside the loaded
    // screen.
    if (m_book)
        addChild(m_book);
    m_quit = required(m_gui.buttonLayout("quit"), "quit");
    m_previousPage = required(m_gui.buttonLayout("previousPage"), "previousPage");
    m_nextPage = required(m_gui.buttonLayout("nextPage"), "nextPage");
    m_pageSprites[Left] = required(m_gui.spriteLayout("leftPage"), "leftPage");
    m_pageSprites[Right] = required(m_gui.spriteLayout("rightPage"), "rightPage");
    m_textZone = required(m_gui.layout("textZone"), "textZone");
    if (m_quit)
        m_quit->onClicked.add(this, &Book::OnQuitClicked, 0.0f);
    if (m_previousPage)
        m_previousPage->onClicked.add(this, &Book::OnPreviousPageClicked, 0.0f);
    if (m_nextPage)
        m_nextPage->onClicked.add(this, &Book::OnNextPageClicked, 0.0f);
}

void Book::releaseGuiObjects()
{
    if (m_quit)
        m_quit->onClicked.remove(this, &Book::OnQuitClicked);
    if (m_previousPage)
        m_previousPage->onClicked.remove(this, &Book::OnPreviousPageClicked);
    if (m_nextPage)
        m_nextPage->onClicked.remove(this, &Book::OnNextPageClicked);
    // Clearing the pointers is what makes Open and Close do nothing until a later Load finds the
    // book again.
    m_book = nullptr;
    m_quit = nullptr;
    m_previousPage = nullptr;
    m_nextPage = nullptr;
    m_pageSprites[Left] = nullptr;
    m_pageSprites[Right] = nullptr;
    m_textZone = nullptr;
}

void Book::Open()
{
    // A book whose GUI did not load (logged by Load) has nothing to show and stays closed.
    if (!m_book)
        return;
    // The book opens where it was asked for: the rest of a double click there turns or closes
    // nothing.
    if (!m_isOpen) {
        KaInputMgr::instance()->holdPresses();
        // The book is read under the spoken lines' box, which a click on it now sends down.
        Application::instance()->game().dialog().screenOpenedUnder();
    }
    setVisible(true);
    m_isOpen = true;
    // ShowPage draws only while m_isOpen is set, so the flag is raised first; an Open while
    // already open only redraws the current spread.
    ShowPage(m_currentPage);
}

void Book::Close()
{
    if (!m_book)
        return;
    // What was pressed on the open book reaches nothing under it.
    if (m_isOpen) {
        KaInputMgr::instance()->holdPresses();
        Application::instance()->game().dialog().screenClosedUnder();
    }
    // The pictures and page GUIs go, but m_currentPage stays, so the next Open shows the same
    // spread.
    for (KaSpriteLayout* sprite : m_pageSprites) {
        if (sprite)
            sprite->unload();
    }
    m_leftPageGui.unload();
    m_rightPageGui.unload();
    m_isOpen = false;
    setVisible(false);
}

void Book::Unload()
{
    m_leftPageGui.unload();
    m_rightPageGui.unload();
    releaseGuiObjects();
    m_gui.unload();
    // The dialog box's count of screens under it is lowered only if Open raised it, keeping the
    // two balanced.
    if (m_isOpen)
        Application::instance()->game().dialog().screenClosedUnder();
    m_isOpen = false;
    m_pages.clear();
}

void Book::RunScript()
{
    // Rebinding first makes the script run in the Lua state of the game running now, even if it
    // changed since Load.
    bindScript();
    m_script.load(m_names.scriptPath);
    m_script.run();
}

bool Book::SetPage(int index, const KaString& name)
{
    // kPageLimit itself is accepted, so the list can reach kPageLimit + 1 names, padded to an even
    // count.
    if (index < 0 || index > kPageLimit) {
        logMessage("[%s::SetPage] Page %d is outside 0 to %d; nothing is done.\n", m_names.className, index,
                   kPageLimit);
        return false;
    }
    // Grows until index fits and the count is even: with two names, SetPage(4, name) appends
    // EmptyLeft, EmptyRight, EmptyLeft and EmptyRight, then overwrites index 4, leaving six names.
    while (unsigned(index) >= m_pages.size() || m_pages.size() % 2 != 0)
        m_pages.push_back(m_pages.size() % 2 == 0 ? kEmptyLeft : kEmptyRight);
    m_pages[unsigned(index)] = name;
    // Redraws in case the name landed on the spread on screen; while closed, ShowPage only records
    // the current page.
    ShowPage(m_currentPage);
    return true;
}

void Book::ShowPage(unsigned index)
{
    // An index past the list keeps the current page and draws nothing.
    if (index >= m_pages.size())
        return;
    m_currentPage = index;
    if (!m_isOpen)
        return;
    // The spread starts at the even index at or below: index 5 gives left 4 and right 5.
    const unsigned left = index - index % 2;
    const unsigned right = left + 1;
    showSide(Left, m_pages[left]);
    // The list is even while the book is loaded; a right page past it is simply left empty.
    showSide(Right, right < m_pages.size() ? m_pages[right] : KaString());
    // With six names and left 4, previous is shown and next is hidden, because right + 1 is 6,
    // which is not below the size.
    setShown(m_previousPage, left > 0);
    setShown(m_nextPage, right + 1 < m_pages.size());
}

KaString Book::pageGuiPath(const KaString& page) const
{
    // The page GUI is looked for as a Lua file named after the page, first directly in the page
    // folder, then in the subfolder named after the current language.
    const KaString base = KaString(m_names.pageFolder) + page + ".lua";
    if (KaFile::Exists(base))
        return base;
    const KaString localized = KaString(m_names.pageFolder) + KaCore::instance()->language() + "/" + page + ".lua";
    return KaFile::Exists(localized) ? base : KaString();
}

void Book::showSide(int side, const KaString& page)
{
    KaLuaGUI& pageGui = side == Left ? m_leftPageGui : m_rightPageGui;
    // This side's previous page GUI is dropped before anything new is loaded for it.
    pageGui.unload();
    const KaString picture = KaString(m_names.pageFolder) + page + ".png";
    // The page name may come from a restored save, so the built path is checked before any file is
    // opened; a refused page also clears the side's picture and loads no page GUI.
    if (!GameWarp::isSafeDataPath(picture)) {
        logMessage("[%s::ShowPage] The page \"%s\" is not a file of the data folder; it is not shown.\n",
                   m_names.className, logValue(page).c_str());
        if (m_pageSprites[side])
            m_pageSprites[side]->unload();
        return;
    }
    if (m_pageSprites[side])
        m_pageSprites[side]->load(KaPath(picture));

    const KaString guiPath = pageGuiPath(page);
    // A page without a page GUI shows only its picture.
    if (guiPath.size() == 0)
        return;
    pageGui.load(KaPath(guiPath));
    // The page GUI's root is placed in the book's text zone; without a text zone the GUI stays
    // loaded but its root is added nowhere.
    if (KaLayout* root = pageGui.layout("root")) {
        if (m_textZone)
            m_textZone->addChild(root);
    } else
        logMessage("[%s::ShowPage] \"root\" is missing from %s.\n", m_names.className, logValue(guiPath).c_str());

    using Handler = bool (Book::*)();
    // Click handlers take no arguments, so each side and button pair gets its own template
    // instance that knows which page and button it stands for.
    static const Handler kHandlers[2][4] = {
        {&Book::OnPageButtonClicked<Left, 0>, &Book::OnPageButtonClicked<Left, 1>, &Book::OnPageButtonClicked<Left, 2>,
         &Book::OnPageButtonClicked<Left, 3>},
        {&Book::OnPageButtonClicked<Right, 0>, &Book::OnPageButtonClicked<Right, 1>,
         &Book::OnPageButtonClicked<Right, 2>, &Book::OnPageButtonClicked<Right, 3>},
    };
    // Missing buttons are skipped without a log line; a page GUI may offer fewer than four.
    for (int button = 0; button < 4; ++button) {
        if (KaButtonLayout* layout = pageGui.buttonLayout(kButtonNames[button]))
            layout->onClicked.add(this, kHandlers[side][button], 0.0f);
    }
}

template <int side, int button>
bool Book::OnPageButtonClicked()
{
    // The page is worked out from m_currentPage when clicked: the right side of the spread
    // starting at 4 reports the name at index 5.
    const unsigned left = m_currentPage - m_currentPage % 2;
    const unsigned page = left + unsigned(side);
    if (page < m_pages.size())
        m_script.Execute(m_names.buttonEvent, KaVariant(m_pages[page]), KaVariant(kButtonNames[button]));
    return false;
}

bool Book::OnQuitClicked()
{
    Close();
    return false;
}

bool Book::OnPreviousPageClicked()
{
    // At page 0 or 1 the unsigned subtraction wraps to a huge index, which ShowPage turns away as
    // past the list.
    ShowPage(m_currentPage - 2);
    return false;
}

bool Book::OnNextPageClicked()
{
    ShowPage(m_currentPage + 2);
    return false;
}

void Book::Save(TiXmlNode* parent) const
{
    // Placeholder names are written too, so a restore rebuilds every page at its saved position.
    TiXmlElement book(m_names.saveElement);
    for (const KaString& page : m_pages) {
        TiXmlElement element("Page");
        element.SetAttribute("id", page.c_str());
        book.InsertEndChild(element);
    }
    parent->InsertEndChild(book);
}

void Book::Restore(const TiXmlElement* element)
{
    m_pages.clear();
    // position counts every Page element, replaced ones included, so each name keeps its saved
    // index.
    int position = 0;
    for (const TiXmlElement* page = element->FirstChildElement("Page"); page;
         page = page->NextSiblingElement("Page"), ++position) {
        KaString id(page->Attribute("id"));
        // An empty id is kept as it is; only a non-empty id that is not a plain name is replaced.
        if (id.size() != 0 && !isPlainName(id)) {
            logMessage("[%s::Restore] The saved page \"%s\" is not a plain name; a blank page takes its place.\n",
                       m_names.className, logValue(id).c_str());
            id = position % 2 == 0 ? kEmptyLeft : kEmptyRight;
        }
        // SetPage refuses positions above kPageLimit, which ends the restore there; each accepted
        // page also redraws through ShowPage.
        if (!SetPage(position, id))
            break;
    }
}
