/*
 * Tests how KaLuaContext writes Lua globals into a TinyXML document with saveGlobals and assigns
 * them back from a document with loadGlobals. Each test starts from the state created in SetUp and
 * fills it with runLua. Results are checked either through the saved elements, mapped by name with
 * elementsByName, or through evalLua on the restored state. The tests pin down which values are
 * written and how numbers are formatted, which elements restore reads or passes over, and that
 * existing functions and tables survive. They also check that the Lua stack height is unchanged
 * and that the process locale has no effect.
 */
#include "script/KaLuaContext.h"
#include "script/ScriptTestSupport.h"
#include "support/CommaLocale.h"
#include "support/ScriptErrorWatch.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>

namespace {

// Does nothing and returns no values; it is registered as ChangeWarp so that a global holds a C
// function, which restore must leave in place.
int apiFunction(lua_State*)
{
    return 0;
}

// name -> "Element=value" for every element under the node, in document order.
std::map<std::string, std::string> elementsByName(const TiXmlNode& node)
{
    std::map<std::string, std::string> result;
    for (const TiXmlElement* e = node.FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* name = e->Attribute("name");
        const char* value = e->Attribute("value");
        result[name ? name : "<no name>"] = std::string(e->Value()) + "=" + (value ? value : "<none>");
    }
    return result;
}

// TiXmlPrinter turns the whole document into text, so the round trip parses exactly what a save
// file would hold.
std::string printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

class KaLuaGlobalsTest : public testing::Test {
protected:
    void SetUp() override { context.create(); }

    // Restores document text into the context's state.
    void restore(const char* xml)
    {
        TiXmlDocument document;
        document.Parse(xml);
        // ASSERT_FALSE in a void helper returns only from restore: loadGlobals is skipped on a
        // parse error, and the test body goes on with the failure recorded.
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        context.loadGlobals(&document);
    }

    test::ScriptErrorWatch errors;
    KaLuaContext context;
};

TEST_F(KaLuaGlobalsTest, SavesOneElementPerSimpleGlobal)
{
    // The script mixes the three simple types with a table, a function and globals under the
    // non-string keys 1 and true. The text value carries XML special characters and both quote
    // kinds, which must come back unchanged after TinyXML escapes them.
    test::runLua(context, "yes = true no = false tenth = 0.1 tiny = 1e-7 big = 1e20 neg = -2.5 "
                          "whole = 42 empty = '' text = 'a<b>&\"c\" \\'d\\''\n"
                          "clues = {1, 2} fn = function() end _G[1] = true _G[true] = 'x'");
    TiXmlDocument document;
    context.saveGlobals(&document);
    std::map<std::string, std::string> saved = elementsByName(document);

    EXPECT_EQ(saved["yes"], "Boolean=1");
    EXPECT_EQ(saved["no"], "Boolean=0");
    // Numbers are written in fixed notation with six decimals: 0.1 becomes "0.100000", 1e-7 rounds
    // to "0.000000", and 1e20 is written with all 21 of its digits.
    EXPECT_EQ(saved["tenth"], "Number=0.100000");
    EXPECT_EQ(saved["tiny"], "Number=0.000000");
    EXPECT_EQ(saved["big"], "Number=100000000000000000000.000000");
    EXPECT_EQ(saved["neg"], "Number=-2.500000");
    EXPECT_EQ(saved["whole"], "Number=42.000000");
    EXPECT_EQ(saved["empty"], "String=");
    EXPECT_EQ(saved["text"], "String=a<b>&\"c\" 'd'");
    // Globals set by the Lua library are saved too, so _VERSION appears; library tables such as
    // string do not.
    EXPECT_EQ(saved["_VERSION"], "String=Lua 5.1");
    for (const char* absent : {"clues", "fn", "string", "1", "true", "<no name>"})
        EXPECT_EQ(saved.count(absent), 0u) << absent;

    // Attributes are written name first, then value.
    const TiXmlElement* first = document.FirstChildElement();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->FirstAttribute()->Name(), "name");
    EXPECT_STREQ(first->FirstAttribute()->Next()->Name(), "value");
}

TEST_F(KaLuaGlobalsTest, SaveAndRestoreRoundTripThroughTheDocumentText)
{
    test::runLua(context, "yes = true no = false tenth = 0.1 big = 1e20 neg = -123456.25 "
                          "huge = -1e300 tiny = 1e-7 "
                          "text = 'x < y & \"q\" \\'a\\' \\n\\t é \\1' empty = ''");
    TiXmlDocument saved;
    // The document already holds an unrelated element, so saveGlobals has to append after it, and
    // loadGlobals has to pass over an element type it does not know.
    saved.LinkEndChild(new TiXmlElement("Inventory")); // another section of a save file
    context.saveGlobals(&saved);
    std::string xml = printed(saved);

    // A separate context shows that the values come from the document text and not from the first
    // state.
    KaLuaContext fresh;
    fresh.create();
    TiXmlDocument read;
    read.Parse(xml.c_str());
    ASSERT_FALSE(read.Error()) << read.ErrorDesc();
    fresh.loadGlobals(&read);

    // tiny was saved as "0.000000", so it reads back as 0: anything below six decimals is lost.
    // huge keeps all its integer digits in fixed notation, so it compares equal.
    const char* checks[][2] = {
        {"yes == true", "true"},
        {"no == false", "true"},
        {"tenth == 0.1", "true"},
        {"big == 1e20", "true"},
        {"neg == -123456.25", "true"},
        {"huge == -1e300", "true"},
        {"tiny", "0"},
        {"text == 'x < y & \"q\" \\'a\\' \\n\\t é \\1'", "true"},
        {"empty == ''", "true"},
    };
    for (const auto& check : checks)
        EXPECT_EQ(test::evalLua(fresh, check[0]), check[1]) << check[0] << "\n" << xml;
}

TEST_F(KaLuaGlobalsTest, RestoreReadsTheElementsItKnows)
{
    test::runLua(context, "kept = 'untouched' gone = 'here'");
    // Element names are matched case-sensitively, so <boolean> is ignored. A Boolean is true for
    // any nonzero number, and " 0" is false. Number parsing skips leading blanks, takes a plus
    // sign and stops at trailing junk, while "abc", "+-5" and a missing value assign nothing. A
    // nameless element, a comment and <Page> are skipped.
    restore("<Boolean name=\"two\" value=\"2\"/>"
            "<Boolean name=\"zero\" value=\" 0\"/>"
            "<boolean name=\"lower\" value=\"1\"/>"
            "<Number name=\"n\" value=\"0.5\"/>"
            "<Number name=\"padded\" value=\" +3.25xyz\"/>"
            "<Number name=\"bad\" value=\"abc\"/>"
            "<Number name=\"signs\" value=\"+-5\"/>"
            "<Boolean name=\"flagSigns\" value=\"+-1\"/>"
            "<Number name=\"novalue\"/>"
            "<Boolean value=\"1\"/>"
            "<!-- a comment -->"
            "<String name=\"s\" value=\"first\"/>"
            "<String name=\"s\" value=\"second\"/>"
            "<String name=\"gone\"/>"
            "<Page id=\"3\"/>");
    // Of two String elements named s, the later wins. A String with no value sets its global to
    // nil, as "gone" shows, while globals absent from the document, such as kept, stay as they
    // were.
    const char* checks[][2] = {
        {"two", "true"},       {"zero", "false"},   {"lower", "nil"}, {"n", "0.5"},
        {"padded", "3.25"},    {"bad", "nil"},      {"novalue", "nil"},
        {"signs", "nil"},      {"flagSigns", "nil"},
        {"s", "second"},       {"gone", "nil"},     {"kept", "untouched"},
    };
    for (const auto& check : checks)
        EXPECT_EQ(test::evalLua(context, check[0]), check[1]) << check[0];
}

// A save file can change only globals that hold simple values: never a function of the game's
// script API, an event function or a table.
TEST_F(KaLuaGlobalsTest, RestoreNeverReplacesFunctionsOrTables)
{
    // ChangeWarp becomes a C function, OnWarpEnter a Lua function, clues a table, and pairs is a
    // library function; none of them may be overwritten.
    context.registerFunction("ChangeWarp", apiFunction);
    test::runLua(context, "function OnWarpEnter() end clues = {} count = 1 name = 'a' flag = false");
    std::string text = test::logOf([&] {
        // Simple-typed globals, by contrast, may change type: count goes from number to string,
        // and name from string to number.
        restore("<String name=\"ChangeWarp\" value=\"x\"/>"
                "<Boolean name=\"OnWarpEnter\" value=\"1\"/>"
                "<Number name=\"clues\" value=\"3\"/>"
                "<String name=\"pairs\"/>"
                "<String name=\"count\" value=\"now text\"/>"
                "<Number name=\"name\" value=\"2\"/>"
                "<Boolean name=\"flag\" value=\"1\"/>");
    });
    EXPECT_EQ(test::evalLua(context, "type(ChangeWarp)"), "function");
    EXPECT_EQ(test::evalLua(context, "type(OnWarpEnter)"), "function");
    EXPECT_EQ(test::evalLua(context, "type(clues)"), "table");
    EXPECT_EQ(test::evalLua(context, "type(pairs)"), "function");
    EXPECT_EQ(test::evalLua(context, "count"), "now text");
    EXPECT_EQ(test::evalLua(context, "name"), "2");
    EXPECT_EQ(test::evalLua(context, "flag"), "true");
    // Each refusal is logged with the global's name and Lua type, and the French line is matched
    // word for word.
    EXPECT_NE(text.find("[KaLuaState::loadGlobals] La globale \"ChangeWarp\" (function) n'est pas "
                        "remplacee.\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"clues\" (table)"), std::string::npos);
}

TEST_F(KaLuaGlobalsTest, StackStaysBalanced)
{
    lua_State* L = context.state();
    int top = lua_gettop(L);
    test::runLua(context, "a = 1 b = 'x' c = true");
    TiXmlDocument document;
    for (int i = 0; i < 500; ++i) {
        // Clearing keeps the document at one element per global instead of appending a full copy
        // on each of the 500 cycles.
        document.Clear();
        context.saveGlobals(&document);
        context.loadGlobals(&document);
        ASSERT_EQ(lua_gettop(L), top);
    }
}

// Numbers are written and read the same way whatever the process's numeric locale says.
TEST_F(KaLuaGlobalsTest, NumbersIgnoreTheProcessLocale)
{
    // This first restore, under the default locale, gives the baseline.
    restore("<Number name=\"half\" value=\"0.5\"/>");
    EXPECT_EQ(test::evalLua(context, "half"), "0.5");

    TiXmlDocument document;
    {
        // Inside this block the process runs under the locale ScopedCommaLocale sets; the ASSERT
        // stops the test if setting it reported an error. Both reading "0.25" and saving it
        // afterwards must still use a point.
        test::ScopedCommaLocale comma;
        ASSERT_EQ(comma.error(), "");
        restore("<Number name=\"half\" value=\"0.25\"/>");
        context.saveGlobals(&document);
    }
    EXPECT_EQ(elementsByName(document)["half"], "Number=0.250000");
}

} // namespace
