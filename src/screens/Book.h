#pragma once

#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "script/KaLuaScript.h"
#include "ui/KaLayout.h"

#include <vector>

class KaButtonLayout;
class KaSpriteLayout;
class TiXmlElement;
class TiXmlNode;

// A book of the inventory menu (the diary or the recipe book): a spread of two pages, left and
// right, taken from an ordered list of page names that the story scripts fill. Each page is a
// picture of the book's page folder with an optional page GUI whose buttons "button0" to
// "button3" report the page's name and the button's name to the script. The list always holds
// an even number of names, gaps filled with "EmptyLeft" and "EmptyRight"; it is a section of the
// save. The book runs a story script of its own at every game start, in the running game's Lua
// state. The running game owns one of each kind inside its inventory menu. Main thread only.
class Book : public KaLayout {
public:
    // The names that make one book different from the other.
    struct Names {
        const char* className;   // in log lines
        const char* guiPath;     // the book screen
        const char* layoutName;  // the book's own layout and the screen's top object
        const char* pageFolder;  // pictures and page GUIs, ending in '/'
        const char* scriptPath;  // the book's story script
        const char* buttonEvent; // script function of the page buttons
        const char* saveElement; // the save section
    };

    // The highest page index a book takes.
    static const int kPageLimit = 1000;
    static const char* const kEmptyLeft;
    static const char* const kEmptyRight;

    explicit Book(const Names& names);
    ~Book() override;

    // Loads the book screen (placeholders first when the list is too short), connects its
    // buttons, binds the story script to the running game's Lua state and hides the book. A
    // screen file that does not run, or lacks the book or its "quit", leaves the book closed.
    void Load();
    // Shows the book on the spread of the current page.
    void Open();
    // Takes the pages and the book away; the book reopens on the same spread. Nothing when the
    // screen lacks the book's top object.
    void Close();
    // Unloads the screen and empties the page list.
    void Unload();
    // Loads and runs the book's story script.
    void RunScript();

    // Stores the name at index, growing the list with placeholders; the spread shown is drawn
    // again. An index outside 0 to kPageLimit is refused with a log line (false).
    bool SetPage(int index, const KaString& name);
    // Makes index the current page and, while the book is open, draws its spread; nothing when
    // index is past the list.
    void ShowPage(unsigned index);

    // Appends the book's section: one "Page" with "id" per name, placeholders included.
    void Save(TiXmlNode* parent) const;
    // Rebuilds the list from a saved section. A saved id that is not a plain name is logged and
    // its page left a placeholder.
    void Restore(const TiXmlElement* element);

    const Names& names() const { return m_names; }
    const std::vector<KaString>& pages() const { return m_pages; }
    unsigned currentPage() const { return m_currentPage; }
    bool isOpen() const { return m_isOpen; }
    KaLuaGUI& gui() { return m_gui; }
    KaLuaGUI& leftPageGui() { return m_leftPageGui; }
    KaLuaGUI& rightPageGui() { return m_rightPageGui; }
    KaLuaScript& script() { return m_script; }

private:
    enum Side { Left = 0, Right = 1 };

    bool OnQuitClicked();
    bool OnPreviousPageClicked();
    bool OnNextPageClicked();
    template <int side, int button>
    bool OnPageButtonClicked();

    // Shows the page name on one side: its picture and, when it has one, its page GUI.
    void showSide(int side, const KaString& page);
    // Looks the screen's objects up and connects their buttons.
    void findGuiObjects();
    // Forgets the screen's objects after disconnecting from them.
    void releaseGuiObjects();
    // The page GUI file of a page, base folder or language folder; empty when it has none.
    KaString pageGuiPath(const KaString& page) const;
    void bindScript();

    Names m_names;
    KaLuaGUI m_gui;
    KaLuaGUI m_leftPageGui;
    KaLuaGUI m_rightPageGui;
    std::vector<KaString> m_pages;
    unsigned m_currentPage = 0;
    KaLuaScript m_script;
    bool m_isOpen = false;

    KaButtonLayout* m_book = nullptr;
    KaButtonLayout* m_quit = nullptr;
    KaButtonLayout* m_previousPage = nullptr;
    KaButtonLayout* m_nextPage = nullptr;
    KaSpriteLayout* m_pageSprites[2] = {nullptr, nullptr};
    KaLayout* m_textZone = nullptr;
};
