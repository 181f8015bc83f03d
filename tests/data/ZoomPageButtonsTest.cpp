// The buttons of the sample's zoomed document pages answer wherever the player sees them: each
// page of each language, shown by the documents browser in the real window, has every button
// answer a click on any pixel drawn for it, and say so to the scene script. A click on the page
// off its buttons turns the page (or closes the document), so a pixel drawn for a button but
// outside its answering area loses the click.
#include "screens/DocumentsBrowser.h"

#include "foundation/KaCore.h"
#include "screens/DocumentsBrowserScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "support/Framebuffer.h"
#include "ui/KaButtonLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";
// A pixel whose red stands this far above its green and its blue is of a page's red marks (the
// circle round the tide); the pages' text and rules are brown on paper.
const int kMarkRedness = 40;

struct Pixel {
    int x = 0;
    int y = 0;
};

// Pixels of the framebuffer (y up from the bottom row) that go together.
using Pixels = std::vector<Pixel>;

bool isRedMark(const test::Rgba& c)
{
    return int(c.r) - std::max(int(c.g), int(c.b)) >= kMarkRedness;
}

// The red marks of the picture, each a group of touching red pixels.
std::vector<Pixels> redMarks(const test::Framebuffer& shot)
{
    const int w = shot.width(), h = shot.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    std::vector<Pixels> marks;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !isRedMark(shot.at(x, y)))
                continue;
            Pixels mark;
            Pixels open{{x, y}};
            seen[size_t(y) * w + x] = 1;
            while (!open.empty()) {
                const Pixel p = open.back();
                open.pop_back();
                mark.push_back(p);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x + dx, ny = p.y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] ||
                            !isRedMark(shot.at(nx, ny)))
                            continue;
                        seen[size_t(ny) * w + nx] = 1;
                        open.push_back({nx, ny});
                    }
                }
            }
            marks.push_back(mark);
        }
    }
    return marks;
}

// The sample's documents browser in the 480 x 320 window, on the sample's own data folder,
// reporting to recording functions of the running game's Lua state.
class ZoomPageButtonsTest : public DocumentsBrowserScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        std::filesystem::current_path(kData);
        createReportingContext();
        attachBrowser();
    }

    std::string takeReports()
    {
        const std::string said = test::evalLua(game().context(), "reports");
        test::runLua(game().context(), "reports = ''");
        return said;
    }

    test::Framebuffer shot()
    {
        renderer()->reset();
        window()->renderLists();
        return test::Framebuffer();
    }

    // Whether the button's answering area holds the framebuffer pixel.
    static bool answersAt(KaButtonLayout* button, const Pixel& p)
    {
        return button->isMouseIn(KaVector2s32(p.x, kHeight - 1 - p.y));
    }

    // Whether the button answers at the pixel or at one beside it: the answering area takes a
    // pixel by its corner, drawing by its middle, so the two may part by a row along an edge.
    static bool answersBeside(KaButtonLayout* button, const Pixel& p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (answersAt(button, {p.x + dx, p.y + dy}))
                    return true;
        return false;
    }

    // What is drawn for the button: what it draws itself (the pixels that change when it is
    // hidden) and the page's red marks that lie partly within its answering area.
    Pixels drawnFor(KaButtonLayout* button)
    {
        const test::Framebuffer with = shot();
        button->setVisible(false);
        const test::Framebuffer without = shot();
        button->setVisible(true);
        Pixels drawn;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.at(x, y) != without.at(x, y))
                    drawn.push_back({x, y});
        for (const Pixels& mark : redMarks(without)) {
            if (std::any_of(mark.begin(), mark.end(), [&](const Pixel& p) { return answersAt(button, p); }))
                drawn.insert(drawn.end(), mark.begin(), mark.end());
        }
        return drawn;
    }
};

TEST_F(ZoomPageButtonsTest, EveryPageButtonAnswersOverAllThatIsDrawnForIt)
{
    int buttons = 0;
    for (const char* language : {"en", "fr"}) {
        KaCore::instance()->setLanguage(language);
        for (const auto& entry : std::filesystem::directory_iterator(kData + "/DocumentsBrowser/Documents/" + language)) {
            const std::string page = entry.path().stem().string();
            const size_t zoomed = page.find("_zoomed_");
            if (entry.path().extension() != ".png" || zoomed == std::string::npos)
                continue;
            SCOPED_TRACE(std::string(language) + " " + page);
            const std::string document = page.substr(0, zoomed);
            const auto show = [&] {
                browser.ShowDocument(document.c_str(), std::stoi(page.substr(zoomed + 8)));
                // A page just shown takes no click until it could be looked at: the frame that
                // shows it, then a look.
                step();
                clock.advanceMicroseconds(KaHurriedClickGuard::kSecondClickMicroseconds);
                pause();
                takeReports();
            };
            show();
            ASSERT_EQ(browser.shownDocument(), KaString(document.c_str()));
            for (const char* name : {"button0", "button1", "button2", "button3"}) {
                KaButtonLayout* button = browser.zoomGui().buttonLayout(name);
                if (!button)
                    continue;
                ++buttons;
                const Pixels drawn = drawnFor(button);
                ASSERT_FALSE(drawn.empty()) << name << ": nothing is drawn for it";
                int outside = 0;
                Pixels answered;
                for (const Pixel& p : drawn) {
                    if (answersAt(button, p))
                        answered.push_back(p);
                    else if (!answersBeside(button, p) && outside++ == 0)
                        ADD_FAILURE() << name << " does not answer at the pixel (" << p.x << ", " << p.y
                                      << ") drawn for it";
                }
                EXPECT_EQ(outside, 0) << name << ": pixels drawn for it where it does not answer";
                ASSERT_FALSE(answered.empty()) << name << " answers nowhere on what is drawn for it";
                // Real clicks at the far ends of it reach the button, not the page under it.
                Pixel left = answered[0], right = answered[0], bottom = answered[0], top = answered[0];
                for (const Pixel& p : answered) {
                    left = p.x < left.x ? p : left;
                    right = p.x > right.x ? p : right;
                    bottom = p.y < bottom.y ? p : bottom;
                    top = p.y > top.y ? p : top;
                }
                for (const Pixel& p : {left, right, bottom, top}) {
                    click(p.x, p.y + 1);
                    pause();
                    EXPECT_EQ(takeReports(), page + " " + name + ";") << "a click at (" << p.x << ", " << p.y << ")";
                    if (browser.shownDocument() != KaString(document.c_str())) {
                        ADD_FAILURE() << "a click at (" << p.x << ", " << p.y << ") left the page";
                        show();
                    }
                }
            }
            browser.HideDocument();
            takeReports();
        }
    }
    EXPECT_GT(buttons, 0);
}

} // namespace
