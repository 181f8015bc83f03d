#pragma once
#include "screens/DocumentsBrowser.h"

#include "foundation/KaCore.h"
#include "screens/ScreenTest.h"
#include "script/ScriptTestSupport.h"

// The documents browser on the 480 x 320 test screen. The running game's Lua state, made by
// createReportingContext, notes in its global "reports" each document closed
// ("closed <name>;") and each button of a zoomed page validated ("<page> <button>;");
// attachBrowser then loads the browser and puts it and its zoomed view on the screen.
class DocumentsBrowserScreenTest : public ScreenTest {
protected:
    void createReportingContext()
    {
        game().context().create();
        test::runLua(game().context(), "reports = ''\n"
                                       "function OnDocumentClosed(name) reports = reports .. 'closed ' .. name .. ';' end\n"
                                       "function OnShowedDocumentButtonValidated(page, button)\n"
                                       "  reports = reports .. page .. ' ' .. button .. ';'\n"
                                       "end\n");
    }

    void attachBrowser()
    {
        browser.Load();
        root().addChild(&browser);
        browser.AttachZoom(root());
    }

    void TearDown() override
    {
        KaCore::instance()->setLanguage("en");
        browser.Unload();
        root().removeChild(&browser);
        game().context().close();
        ScreenTest::TearDown();
    }

    static GameWarp& game() { return Application::instance()->game(); }

    DocumentsBrowser browser;
};
