// The script functions' argument checks: every function is called from a Lua chunk with valid
// arguments, with its optional arguments left off, and with each wrong kind, missing argument
// and extra argument, and must report exactly the error the scripts' authors know.

#include "ScriptApiFixture.h"

#include <string>
#include <vector>

namespace {

// One declared argument: its kind (T text, W whole number, R real number, F flag), a valid
// Lua value for it, and whether it may be left off.
struct Argument {
    char kind;
    const char* valid;
    bool optional = false;
};

struct Function {
    const char* name;
    std::vector<Argument> arguments;
};

const char* expectedKind(char kind)
{
    switch (kind) {
    case 'T': return "string";
    case 'F': return "boolean";
    default: return "number";
    }
}

// A Lua value of the wrong kind for the argument, and the type name the report gives for it.
void wrongValue(char kind, std::string& value, std::string& typeName)
{
    switch (kind) {
    case 'T': value = "{}"; typeName = "table"; break;
    case 'F': value = "1"; typeName = "number"; break;
    default: value = "'abc'"; typeName = "string"; break;
    }
}

// The report of a wrong call made on the first line of a test chunk.
std::string bindingError(const std::string& function, size_t index, const std::string& provided,
                         const std::string& expected)
{
    return "test:1: error in function '" + function + "'.\n     argument #" + std::to_string(index) + " is '" +
           provided + "'; '" + expected + "' expected.\n";
}

std::string call(const char* function, const std::vector<std::string>& values)
{
    std::string chunk = std::string(function) + "(";
    for (size_t i = 0; i < values.size(); ++i)
        chunk += (i ? ", " : "") + values[i];
    return chunk + ")";
}

class ScriptApiBindingTest : public gametest::ScriptApiTest {
protected:
    // Valid calls (all arguments, then the required ones only), then every wrong kind,
    // missing required argument, nil for an optional number, and one argument too many.
    void checkBindings(const std::vector<Function>& functions)
    {
        for (const Function& f : functions) {
            std::vector<std::string> all;
            std::vector<std::string> required;
            for (const Argument& a : f.arguments) {
                all.push_back(a.valid);
                if (!a.optional)
                    required.push_back(a.valid);
            }
            EXPECT_EQ(quiet(call(f.name, all)), "") << call(f.name, all);
            EXPECT_EQ(quiet(call(f.name, required)), "") << call(f.name, required);

            std::vector<std::string> before;
            for (size_t i = 0; i < f.arguments.size(); ++i) {
                const Argument& a = f.arguments[i];
                std::string value;
                std::string typeName;
                wrongValue(a.kind, value, typeName);
                std::vector<std::string> wrong = before;
                wrong.push_back(value);
                EXPECT_EQ(quiet(call(f.name, wrong)), bindingError(f.name, i + 1, typeName, expectedKind(a.kind)))
                    << call(f.name, wrong);
                if (!a.optional) {
                    EXPECT_EQ(quiet(call(f.name, before)),
                              bindingError(f.name, i + 1, "[no object]", expectedKind(a.kind)))
                        << call(f.name, before);
                }
                std::vector<std::string> withNil = before;
                withNil.push_back("nil");
                const std::string nilError = quiet(call(f.name, withNil));
                if (a.kind == 'W' || a.kind == 'R') {
                    EXPECT_EQ(nilError, bindingError(f.name, i + 1, "nil", "number")) << call(f.name, withNil);
                } else if (a.optional) {
                    EXPECT_EQ(nilError, "") << call(f.name, withNil);
                }
                before.push_back(a.valid);
            }
            std::vector<std::string> extra = all;
            extra.push_back("1");
            EXPECT_EQ(quiet(call(f.name, extra)), bindingError(f.name, all.size() + 1, "number", "[no object]"))
                << call(f.name, extra);
        }
    }

    // Runs the chunk with the log captured, so the operations' own lines stay out of the way.
    std::string quiet(const std::string& chunk)
    {
        test::LogCapture log;
        return run(chunk);
    }
};

TEST_F(ScriptApiBindingTest, InventoryAndBagFunctions)
{
    checkBindings({
        {"Selected", {{'T', "'Key'"}}},
        {"TestObjectLimit", {{'T', "'Key'"}, {'W', "2"}}},
        {"AddToBag", {{'T', "'Key'"}}},
        {"AddToBagWithoutNotification", {{'T', "'Key'"}}},
        {"SetYsalineDressable", {{'F', "true"}}},
        {"SetCorentilDressable", {{'F', "false"}}},
        {"SetMonkDressable", {{'F', "true"}}},
        {"SetWartVisible", {{'F', "true"}}},
        {"ObjectCount", {{'T', "'Key'"}}},
    });
}

TEST_F(ScriptApiBindingTest, SceneAndConditionFunctions)
{
    checkBindings({
        {"PrintDebugMessage", {{'T', "'note'"}}},
        {"SetCondition", {{'T', "'Door'"}}},
        {"UnsetCondition", {{'T', "'Door'"}}},
        {"TakeObject", {{'T', "''"}}},
        {"PutObject", {{'T', "'Key'"}, {'F', "true", true}}},
        {"RemoveObject", {{'T', "'Key'"}}},
        {"StartAnimationPart", {{'T', "'door'"}, {'W', "0"}, {'W', "1"}, {'W', "2", true}, {'F', "true", true}}},
        {"StartAnimation", {{'T', "'door'"}, {'W', "1", true}, {'F', "true", true}}},
        {"AnimationSetToEnd", {{'T', "'door'"}, {'F', "true", true}}},
        {"AnimationSetToStart", {{'T', "'door'"}, {'F', "true", true}}},
        {"SetMarker", {{'T', "'door'"}, {'W', "1"}, {'W', "0", true}}},
        {"SetFOV", {{'R', "50.5"}}},
        {"ImportAnimationWarp", {{'T', "'3D/none'"}}},
        {"ChangeWarp", {{'T', "'3D/none.wp'"}, {'F', "false", true}}},
    });
}

TEST_F(ScriptApiBindingTest, ViewTimeSoundAndMusicFunctions)
{
    checkBindings({
        {"LookAt", {{'W', "10"}, {'W', "20"}}},
        {"Wait", {{'W', "500"}}},
        {"PlaySound", {{'T', "'Sounds/none.wav'"}, {'W', "0"}}},
        {"StopSound", {{'T', "'Sounds/none.wav'"}}},
        {"PlayMusic", {{'T', "'Sounds/none.ogg'"}}},
    });
}

TEST_F(ScriptApiBindingTest, SpritePuzzleAndFlowFunctions)
{
    checkBindings({
        {"LoadSprite", {{'W', "7"}, {'T', "'2D/none.png'"}, {'R', "1.5"}, {'R', "2"}, {'R', "0.5"}}},
        {"UnloadSprite", {{'W', "7"}}},
        {"ShowPuzzleCapilla", {{'W', "9"}}},
        {"SaveGame", {{'T', "'../refused.xml'"}}},
        {"FinishGame", {}},
        {"ClearImportantDocuments", {}},
        {"SetImportantDocument", {{'T', "'letter'"}}},
    });
}

TEST_F(ScriptApiBindingTest, ScreenFunctions)
{
    checkBindings({
        {"DrawText", {{'T', "'Ys1103'"}, {'T', "'Ys1103.ogg'"}, {'W', "2", true}}},
        {"DisplayBD", {{'T', "'strip'"}, {'W', "3", true}, {'F', "true", true}}},
        {"Notify", {{'T', "'key'"}, {'T', "'GUI/NotifyHowTo.lua'", true}}},
        {"PlayMovie", {{'T', "'Videos/none.ogv'"}, {'T', "'Sounds/none.ogg'"}}},
        {"PushAnswer", {{'T', "'answer'"}}},
        {"ShowDocument", {{'T', "'letter'"}}},
        {"HideDocument", {}},
        {"AddDocument", {{'T', "'letter'"}}},
        {"AddTool", {{'T', "'lens'"}}},
        {"AddToolWithoutNotification", {{'T', "'lens'"}}},
        {"ShowToolBox", {{'T', "'lens'"}}},
        {"HideBox", {}},
        {"SetDiaryPage", {{'W', "1"}, {'T', "'page'"}}},
        {"SetRecipiesPage", {{'W', "1"}, {'T', "'page'"}}},
        {"AskToResetOrAddIngredient", {{'T', "'soup'"}, {'T', "'salt'", true}}},
        {"AddIngredient", {{'T', "'soup'"}, {'T', "'salt'"}}},
        {"ResetIngredients", {{'T', "'soup'"}}},
        {"ResetIngredientsToTest", {}},
        {"PushIngredientToTest", {{'T', "'salt'"}}},
        {"CheckCookingValidity", {{'T', "'soup'"}}},
        {"CheckCookingFinished", {{'T', "'soup'"}}},
        {"SetHealth", {{'R', "0.5"}}},
        {"StartHealthTimer", {{'R', "0.1"}}},
        {"StopHealthTimer", {}},
        {"ShowHealth", {}},
        {"HideHealth", {}},
    });
}

// A name declared twice holds its later form, which falls back to the earlier one whenever the
// arguments do not fit it; the earlier form then reports under the same name.
TEST_F(ScriptApiBindingTest, OverloadsFallBackToTheirFirstForm)
{
    struct Case {
        const char* chunk;
        std::string error;
    };
    const Case cases[] = {
        {"RemoveFromBag()", ""},
        {"RemoveFromBag('Key')", ""},
        {"RemoveFromBag(nil)", ""},
        {"RemoveFromBag(12)", ""},
        {"RemoveFromBag('a', 'b')", bindingError("RemoveFromBag", 1, "string", "[no object]")},
        {"RemoveFromBag({})", bindingError("RemoveFromBag", 1, "table", "[no object]")},
        {"RemoveFromBag(true)", bindingError("RemoveFromBag", 1, "boolean", "[no object]")},
        {"ShowPuzzle(11)", ""},
        {"ShowPuzzle('11')", ""},
        {"ShowPuzzle(11, 2, 3)", ""},
        {"ShowPuzzle(11, '2', 3)", ""},
        {"ShowPuzzle(1, 2)", bindingError("ShowPuzzle", 2, "number", "[no object]")},
        {"ShowPuzzle(1, 2, 'x')", bindingError("ShowPuzzle", 2, "number", "[no object]")},
        {"ShowPuzzle(1, 2, 3, 4)", bindingError("ShowPuzzle", 2, "number", "[no object]")},
        {"ShowPuzzle('x')", bindingError("ShowPuzzle", 1, "string", "number")},
        {"ShowPuzzle()", bindingError("ShowPuzzle", 1, "[no object]", "number")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quiet(c.chunk), c.error) << c.chunk;
}

// Numbers given as numeric strings and texts given as numbers are accepted; explicit nil is the
// empty text or false, never the default.
TEST_F(ScriptApiBindingTest, ConversionsOfTheArgumentKinds)
{
    struct Case {
        const char* chunk;
        std::string error;
    };
    const Case cases[] = {
        {"SetHealth('50')", ""},
        {"SetHealth(' 0x10 ')", ""},
        {"SetHealth('abc')", bindingError("SetHealth", 1, "string", "number")},
        {"Wait()", bindingError("Wait", 1, "[no object]", "number")},
        {"HideHealth(1)", bindingError("HideHealth", 1, "number", "[no object]")},
        {"Selected(5)", ""},
        {"PutObject('Key', nil)", ""},
        {"PutObject('Key', 'yes')", bindingError("PutObject", 2, "string", "boolean")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quiet(c.chunk), c.error) << c.chunk;
}

// A game start gives its fresh Lua state every one of the 63 functions.
TEST_F(ScriptApiBindingTest, AGameStartRegistersEveryFunction)
{
    game().context().close();
    game().Start("none.xml");
    L = game().context().state();
    ASSERT_NE(L, nullptr);
    const char* names[] = {
        "Selected", "TestObjectLimit", "PrintDebugMessage", "SetCondition", "UnsetCondition", "TakeObject",
        "PutObject", "RemoveObject", "StartAnimationPart", "StartAnimation", "AnimationSetToEnd",
        "AnimationSetToStart", "DrawText", "DisplayBD", "ChangeWarp", "AddToBag", "AddToBagWithoutNotification",
        "Notify", "RemoveFromBag", "SaveGame", "SetMarker", "LookAt", "Wait", "PlaySound", "StopSound",
        "PlayMusic", "ShowPuzzle", "ShowPuzzleCapilla", "PlayMovie", "SetFOV", "LoadSprite", "UnloadSprite",
        "PushAnswer", "FinishGame", "ShowDocument", "HideDocument", "AddDocument", "ClearImportantDocuments",
        "SetImportantDocument", "ImportAnimationWarp", "AddTool", "AddToolWithoutNotification", "ShowToolBox",
        "HideBox", "SetDiaryPage", "SetRecipiesPage", "SetYsalineDressable", "SetCorentilDressable",
        "SetMonkDressable", "SetWartVisible", "ObjectCount", "AskToResetOrAddIngredient", "AddIngredient",
        "ResetIngredients", "ResetIngredientsToTest", "PushIngredientToTest", "CheckCookingValidity",
        "CheckCookingFinished", "SetHealth", "StartHealthTimer", "StopHealthTimer", "ShowHealth", "HideHealth",
    };
    for (const char* name : names) {
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
}

} // namespace
