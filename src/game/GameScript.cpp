/*
 * Implements the game operations that the Lua script functions call. Each one finds the running
 * game through the application singleton and turns script texts into KaString. It keeps only the
 * low 32 bits of whole numbers, then hands the call to the game, its inventory, a screen or the
 * scenes. Changes to the scene reach the imported animation scene first and then the current
 * scene. Conditions are booleans stored as globals in the calling Lua state. A slot, variant, mode
 * or save name that does not fit is logged and changes nothing.
 */
#include "game/GameScript.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "game/UserFiles.h"
#include "media/KaSoundManager.h"
#include "script/KaLuaContext.h"
#include "warp/KaWarp.h"

#include <cstdint>
#include <cstring>

namespace {

// Valid chapel variants are 0 to 6, so ShowPuzzleCapilla(7) or ShowPuzzleCapilla(-1) is logged and
// opens nothing.
const int kCapillaVariants = 7;

GameWarp& game()
{
    return Application::instance()->game();
}

KaString text(const std::string& value)
{
    return KaString(value.c_str());
}

// The low 32 bits of a whole-number argument, as a signed value.
int32_t low32(long long value)
{
    // The value goes through unsigned types, so larger values wrap and do not saturate: 4294967297
    // gives 1, 4294967295 gives -1 and -1 stays -1.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}


Inventory& inventory()
{
    return game().inventoryMenu().inventory();
}

ToolBox& toolBox()
{
    return inventory().toolBox();
}

// Applies the operation to the imported animation scene, when one is loaded, then to the
// current scene.
template <class Operation>
void forEachScene(Operation operation)
{
    GameWarp& running = game();
    // The imported scene goes first, and either scene may be absent. With no scene loaded, the
    // operation never runs.
    if (KaWarp* imported = running.importedWarp())
        operation(*imported);
    if (KaWarp* current = running.currentWarp())
        operation(*current);
}

// Assigns the flag to the global name (null taken as "") of L's global table. When name is the
// text of the Lua string that is the calling script's only argument, that string is the key and
// is taken off the stack, which spares Lua from looking the name up again among its strings.
void setCondition(lua_State* L, const char* name, bool value)
{
    size_t length = 0;
    // lua_tolstring returns the Lua string's own characters, so the pointers are equal only when
    // name came from argument 1. The length check makes sure name covers that whole string. In
    // that case the argument is already on the stack as the key, and lua_settable pops both the
    // key and the value.
    const bool argumentIsName = name && lua_gettop(L) == 1 && lua_tolstring(L, 1, &length) == name
        && std::strlen(name) == length;
    if (!argumentIsName)
        lua_pushstring(L, name ? name : "");
    lua_pushboolean(L, value);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// The script sprite of a slot, or null (logged) for a slot outside 0 to 4.
KaSprite* scriptSprite(const char* function, int32_t slot)
{
    // The slot is checked here, before any access, because GameWarp::scriptSprite indexes its
    // array without a check.
    if (slot < 0 || slot >= GameWarp::kScriptSpriteCount) {
        logMessage("[GameScript::%s] Slot %d is outside 0 to %d; nothing is done.\n", function, slot,
                   GameWarp::kScriptSpriteCount - 1);
        return nullptr;
    }
    return &game().scriptSprite(slot);
}

} // namespace

void registerScriptApi(KaLuaContext& context)
{
    // The opener generated from the package file does the registration.
    context.openGameScript(tolua_GameScript_open);
}

namespace GameScript {

bool Selected(const std::string& name)
{
    return inventory().SelectedObjectName() == name.c_str();
}

bool TestObjectLimit(const std::string& name, long long n)
{
    // The limit is compared as unsigned, so a negative n turns into a huge limit. For example, n =
    // -1 becomes 4294967295, which only that many objects reach.
    return inventory().ObjectCount(text(name)) >= static_cast<uint32_t>(low32(n));
}

void PrintDebugMessage(const std::string& message)
{
    logMessage("%s", message.c_str());
}

void SetCondition(lua_State* L, const char* name)
{
    setCondition(L, name, true);
}

void UnsetCondition(lua_State* L, const char* name)
{
    setCondition(L, name, false);
}

void TakeObject(lua_State* L, const std::string& name)
{
    // The clicked name is read once, so the condition and both removals use the same name. The
    // condition set is the global named after the clicked object, not the name argument.
    const KaString clicked = GameWarp::lastHitObjectName;
    setCondition(L, clicked.c_str(), true);
    forEachScene([&](KaWarp& scene) { scene.removeObject(clicked); });
    // An empty name only removes the clicked object from the scenes: it adds nothing to the bag
    // and plays no pick-up sound.
    if (name.empty())
        return;
    AddToBag(name);
    KaSingleton<KaSoundManager>::instance()->playSound(GameWarp::kPickUpSound);
}

void PutObject(const std::string& name, bool pickable)
{
    const KaString object = text(name);
    forEachScene([&](KaWarp& scene) { scene.putObject(object, pickable); });
}

void RemoveObject(const std::string& name)
{
    const KaString object = text(name);
    forEachScene([&](KaWarp& scene) { scene.removeObject(object); });
}

void StartAnimationPart(const std::string& name, long long first, long long last, long long loops, bool pickable)
{
    const KaString animation = text(name);
    forEachScene([&](KaWarp& scene) {
        // KaWarp::startAnimationPart takes loops before first and last, which is not the script's
        // order.
        scene.startAnimationPart(animation, low32(loops), low32(first), low32(last), pickable);
    });
}

void StartAnimation(const std::string& name, long long loops, bool pickable)
{
    const KaString animation = text(name);
    forEachScene([&](KaWarp& scene) { scene.startAnimation(animation, low32(loops), pickable); });
}

void AnimationSetToEnd(const std::string& name, bool pickable)
{
    const KaString animation = text(name);
    // Frame -1 sets the end of the animation, and AnimationSetToStart uses frame 0 for its start.
    forEachScene([&](KaWarp& scene) { scene.setAnimationFrame(-1, animation, pickable); });
}

void AnimationSetToStart(const std::string& name, bool pickable)
{
    const KaString animation = text(name);
    forEachScene([&](KaWarp& scene) { scene.setAnimationFrame(0, animation, pickable); });
}

void DrawText(const std::string& key, const std::string& voice, long long character)
{
    Application::instance()->DrawDialogText(text(key), text(voice), low32(character));
}

void DisplayBD(const std::string& name, long long pages, bool crossFade)
{
    game().comicStrips().Display(text(name), low32(pages), crossFade);
}

void ChangeWarp(const std::string& path, bool transition)
{
    game().ChangeWarp(KaPath(path.c_str()), transition);
}

void AddToBag(const std::string& name)
{
    game().AddToBag(text(name));
}

void AddToBagWithoutNotification(const std::string& name)
{
    game().AddToBagWithoutNotification(text(name));
}

void Notify(const std::string& key, const std::string& gui)
{
    game().Notify(text(key), text(gui));
}

void RemoveFromBag()
{
    inventory().RemoveSelected();
}

void RemoveFromBag(const std::string& name)
{
    inventory().RemoveObject(text(name));
}

bool SaveGame(const std::string& file)
{
    // Only a bare file name may reach the save. Passing true to SaveAndTell marks the save as one
    // the player asked for, so every failure is told.
    if (!isSaveName(text(file))) {
        logMessage("[GameScript::SaveGame] \"%s\" is not a bare file name; the game is not saved.\n",
                   logValue(file).c_str());
        return false;
    }
    return game().SaveAndTell(text(file), true);
}

void SetMarker(const std::string& name, long long image, long long index)
{
    const KaString marker = text(name);
    forEachScene([&](KaWarp& scene) { scene.setMarker(marker, low32(image), low32(index)); });
}

void LookAt(long long yaw, long long pitch)
{
    GameWarp& running = game();
    // Both angles are negated before they are set. A pitch of 90 or more is read as a negative
    // angle: 350 becomes -10, so setPitch gets 10, while 30 gives setPitch(-30). setPitch then
    // holds the result to [-55, 45].
    running.setYaw(-float(low32(yaw)));
    const long long p = low32(pitch) < 90 ? low32(pitch) : low32(pitch) - 360LL;
    running.setPitch(-float(p));
}

void Wait(long long ms)
{
    KaTimer& timer = game().waitTimer();
    // The timer is started only when it is stopped, so a wait that is already running keeps its
    // start time and only its alarm moves. Wait(1500) sets the alarm to 1500000.
    if (timer.isStopped())
        timer.start();
    timer.setAlarm(static_cast<uint32_t>(low32(ms)) * 1000u);
}

void PlaySound(const std::string& path, long long mode)
{
    // Mode 1 plays a one-shot sound through the sound manager. Mode -1 replaces the game music and
    // plays it.
    switch (low32(mode)) {
    case 1:
        KaSingleton<KaSoundManager>::instance()->playSound(text(path));
        break;
    case -1: {
        KaMusic& music = game().gameMusic();
        music.load(KaPath(path.c_str()));
        music.play();
        break;
    }
    default:
        logMessage("[GameScript::PlaySound] Mode %d is neither 1 nor -1; \"%s\" is not played.\n",
                   low32(mode), logValue(path).c_str());
        break;
    }
}

void StopSound(const std::string& path)
{
    const KaString sound = text(path);
    KaMusic& music = game().gameMusic();
    // The game music stops only when it is playing this very path. The sound manager is always
    // asked to stop the path as well.
    if (music.path() == sound)
        music.stop();
    KaSingleton<KaSoundManager>::instance()->stopSound(sound);
}

void PlayMusic(const std::string& path)
{
    Application* application = Application::instance();
    KaMusic& music = application->music();
    music.load(KaPath(path.c_str()));
    // The track is loaded even with the music off, but it only plays, at half volume, when MusicOn
    // is set.
    if (!application->MusicOn)
        return;
    music.play();
    music.volume(0.5f);
}

void ShowPuzzle(long long index)
{
    // With no further numbers, both puzzle arguments are 0.
    ShowPuzzle(index, 0, 0);
}

void ShowPuzzle(long long index, long long a, long long b)
{
    GameWarp& running = game();
    // GameWarp::ShowPuzzle reads the stored number, so these fields must be set before it is
    // called.
    running.puzzleNumber = low32(index);
    running.puzzleArguments[0] = low32(a);
    running.puzzleArguments[1] = low32(b);
    running.ShowPuzzle();
}

void ShowPuzzleCapilla(long long variant)
{
    const int32_t chosen = low32(variant);
    if (chosen < 0 || chosen >= kCapillaVariants) {
        logMessage("[GameScript::ShowPuzzleCapilla] Variant %d is outside 0 to %d; the puzzle is not opened.\n",
                   chosen, kCapillaVariants - 1);
        return;
    }
    GameWarp& running = game();
    // GameWarp::ShowPuzzle passes the stored variant to the puzzle's wake. The chapel is puzzle
    // number 5, and its two puzzle arguments keep their previous values.
    running.capillaVariant = chosen;
    running.puzzleNumber = 5;
    running.ShowPuzzle();
}

void PlayMovie(const std::string& video, const std::string& sound)
{
    game().PlayMovie(text(video), text(sound));
}

void SetFOV(float degrees)
{
    forEachScene([&](KaWarp& scene) { scene.setFieldOfView(degrees); });
}

void LoadSprite(long long slot, const std::string& path, float x, float y, float z)
{
    KaSprite* sprite = scriptSprite("LoadSprite", low32(slot));
    if (!sprite)
        return;
    // The sprite is loaded, placed and then made visible. An unknown slot has already returned
    // above, so nothing is shown for it.
    sprite->Load(text(path));
    sprite->setPosition(KaVector3f32(x, y, z));
    sprite->visible = true;
}

void UnloadSprite(long long slot)
{
    if (KaSprite* sprite = scriptSprite("UnloadSprite", low32(slot)))
        sprite->unload();
}

void PushAnswer(const std::string& key)
{
    const KaString id = text(key);
    // If the key has no text, the answer shows the key itself, so it still appears and can be
    // chosen.
    const KaString* found = Application::instance()->texts().value(id);
    if (!found)
        logMessage("[GameScript::PushAnswer] The text table has no text for \"%s\"; the answer shows its key.\n",
                   logValue(key).c_str());
    game().questions().PushAnswer(id, found ? *found : id);
}

void FinishGame()
{
    game().FinishGame();
}

void ShowDocument(const std::string& name)
{
    game().inventoryMenu().documentsBrowser().ShowDocument(text(name), 0);
}

void HideDocument()
{
    game().inventoryMenu().documentsBrowser().HideDocument();
}

void AddDocument(const std::string& name)
{
    game().inventoryMenu().documentsBrowser().AddDocument(text(name));
}

// The two important-document functions are kept for the scripts that call them; they change
// nothing.
void ClearImportantDocuments() {}

void SetImportantDocument(const std::string&) {}

void ImportAnimationWarp(const std::string& path)
{
    game().ImportAnimationWarp(text(path));
}

void AddTool(const std::string& name)
{
    game().AddTool(text(name));
}

void AddToolWithoutNotification(const std::string& name)
{
    game().AddToolWithoutNotification(text(name));
}

void ShowToolBox(const std::string& id)
{
    // The tool box is shown first and then zoomed on the tool id.
    toolBox().Show();
    toolBox().ShowZoom(text(id));
}

void HideBox()
{
    toolBox().Hide();
}

void SetDiaryPage(long long index, const std::string& page)
{
    game().inventoryMenu().diary().SetPage(low32(index), text(page));
}

void SetRecipiesPage(long long index, const std::string& page)
{
    game().inventoryMenu().recipies().SetPage(low32(index), text(page));
}

void SetYsalineDressable(bool on)
{
    inventory().SetYsalineDressable(on);
}

void SetCorentilDressable(bool on)
{
    inventory().SetCorentilDressable(on);
}

void SetMonkDressable(bool on)
{
    inventory().SetMonkDressable(on);
}

void SetWartVisible(bool on)
{
    inventory().SetWartVisible(on);
}

long long ObjectCount(const std::string& name)
{
    // The count is widened to long long on its way back to the script.
    return inventory().ObjectCount(text(name));
}

void AskToResetOrAddIngredient(const std::string& preparation, const std::string& ingredient)
{
    game().cooking().AskToResetOrAddIngredient(text(preparation), text(ingredient));
}

void AddIngredient(const std::string& preparation, const std::string& ingredient)
{
    game().cooking().AddIngredient(text(preparation), text(ingredient));
}

void ResetIngredients(const std::string& preparation)
{
    game().cooking().ResetIngredients(text(preparation));
}

void ResetIngredientsToTest()
{
    game().cooking().ResetIngredientsToTest();
}

void PushIngredientToTest(const std::string& ingredient)
{
    game().cooking().PushIngredientToTest(text(ingredient));
}

bool CheckCookingValidity(const std::string& preparation)
{
    // Each check asks the cooking screen again, and this function answers true only for
    // Cooking::Valid.
    return game().cooking().Check(text(preparation)) == Cooking::Valid;
}

bool CheckCookingFinished(const std::string& preparation)
{
    // This function answers true only for Cooking::Finished, so a preparation that is valid but
    // not finished gives false here.
    return game().cooking().Check(text(preparation)) == Cooking::Finished;
}

void SetHealth(float value)
{
    game().SetHealth(value);
}

void StartHealthTimer(float value)
{
    game().StartHealthTimer(value);
}

void StopHealthTimer()
{
    game().StopHealthTimer();
}

void ShowHealth()
{
    game().ShowHealth();
}

void HideHealth()
{
    game().HideHealth();
}

} // namespace GameScript
