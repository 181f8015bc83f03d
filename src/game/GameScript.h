#pragma once

#include <lua.hpp>

#include <string>

// Without the argument checks a script's wrong call would reach the game unchecked.
#ifdef TOLUA_RELEASE
#error "The script API's bindings keep their argument checks: TOLUA_RELEASE must not be defined."
#endif

class KaLuaContext;

// Registers the script API into the context's state: every function below under its own name in
// the global table, in the order of the package file, a function declared twice holding its
// later form (which falls back to the earlier one). Run as a protected call.
void registerScriptApi(KaLuaContext& context);

// The opener generated from GameScript.pkg.
int tolua_GameScript_open(lua_State* L);

// The game operations behind the script functions of the same names. Each finds the running
// game and the screens through the application. Texts arrive as std::string (nil as ""), except
// a condition's name, which is the text of the script's Lua string (nil as null, taken as "");
// whole numbers arrive as long long of which the low 32 bits count; conditions are set in the
// calling state, which is the game's (the only state the API is registered in). None of them raises a Lua error: a name,
// file or slot that does not fit is logged and ignored, and a call whose screen is not part of
// the game yet says so in the log.
namespace GameScript {

bool Selected(const std::string& name);
bool TestObjectLimit(const std::string& name, long long n);
void PrintDebugMessage(const std::string& text);
void SetCondition(lua_State* L, const char* name);
void UnsetCondition(lua_State* L, const char* name);
void TakeObject(lua_State* L, const std::string& name);
void PutObject(const std::string& name, bool pickable);
void RemoveObject(const std::string& name);
void StartAnimationPart(const std::string& name, long long first, long long last, long long loops, bool pickable);
void StartAnimation(const std::string& name, long long loops, bool pickable);
void AnimationSetToEnd(const std::string& name, bool pickable);
void AnimationSetToStart(const std::string& name, bool pickable);
void DrawText(const std::string& key, const std::string& voice, long long character);
void DisplayBD(const std::string& name, long long pages, bool crossFade);
void ChangeWarp(const std::string& path, bool transition);
void AddToBag(const std::string& name);
void AddToBagWithoutNotification(const std::string& name);
void Notify(const std::string& key, const std::string& gui);
void RemoveFromBag();
void RemoveFromBag(const std::string& name);
bool SaveGame(const std::string& file);
void SetMarker(const std::string& name, long long image, long long index);
void LookAt(long long yaw, long long pitch);
void Wait(long long ms);
void PlaySound(const std::string& path, long long mode);
void StopSound(const std::string& path);
void PlayMusic(const std::string& path);
void ShowPuzzle(long long index);
void ShowPuzzle(long long index, long long a, long long b);
void ShowPuzzleCapilla(long long variant);
void PlayMovie(const std::string& video, const std::string& sound);
void SetFOV(float degrees);
void LoadSprite(long long slot, const std::string& path, float x, float y, float z);
void UnloadSprite(long long slot);
void PushAnswer(const std::string& key);
void FinishGame();
void ShowDocument(const std::string& name);
void HideDocument();
void AddDocument(const std::string& name);
void ClearImportantDocuments();
void SetImportantDocument(const std::string& name);
void ImportAnimationWarp(const std::string& path);
void AddTool(const std::string& name);
void AddToolWithoutNotification(const std::string& name);
void ShowToolBox(const std::string& id);
void HideBox();
void SetDiaryPage(long long index, const std::string& page);
void SetRecipiesPage(long long index, const std::string& page);
void SetYsalineDressable(bool on);
void SetCorentilDressable(bool on);
void SetMonkDressable(bool on);
void SetWartVisible(bool on);
long long ObjectCount(const std::string& name);
void AskToResetOrAddIngredient(const std::string& preparation, const std::string& ingredient);
void AddIngredient(const std::string& preparation, const std::string& ingredient);
void ResetIngredients(const std::string& preparation);
void ResetIngredientsToTest();
void PushIngredientToTest(const std::string& ingredient);
bool CheckCookingValidity(const std::string& preparation);
bool CheckCookingFinished(const std::string& preparation);
void SetHealth(float value);
void StartHealthTimer(float value);
void StopHealthTimer();
void ShowHealth();
void HideHealth();

} // namespace GameScript
