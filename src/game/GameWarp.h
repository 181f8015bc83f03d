#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaList.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "media/Ka3DObject.h"
#include "media/KaMusic.h"
#include "puzzles/Puzzles.h"
#include "script/KaLuaContext.h"
#include "script/KaLuaGUI.h"
#include "script/KaLuaScript.h"
#include "screens/BD.h"
#include "screens/Cooking.h"
#include "screens/Dialog2.h"
#include "screens/InventoryMenu.h"
#include "screens/Notifier.h"
#include "screens/Question2.h"
#include "ui/KaCurveAnim.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaMovement3.h"
#include "ui/KaSprite.h"

#include <cstdint>
#include <optional>

class KaButtonLayout;
class KaImage;
class KaSpriteLayout;
class KaVideoLayout;
class KaWarp;
class TiXmlDocument;

// The running game: the game's Lua state and the current scene's script, the scenes shown and
// cached, every game screen and puzzle, and the in-game interface. The application owns one.
//
// A scene change calls the scene scripts' event functions, then cross-fades from a copy of the
// screen to the new scene; at the end of the switch the cache keeps only the scenes one exit
// away. Scenes are never deleted while one of their own signals may be running: every scene
// let go during play goes through the deferred-deletion list. The player looks around by
// dragging the mouse; presses and releases that no widget took reach the look callbacks, and a
// release close to its press is a click on the scene. A click acts on the scene (its things,
// its markers, its doorways) only when its press was made on the scene shown: not while a line
// is spoken or its box goes down (the click is then one on the line, which it may cut short),
// not during a cross-fade, and not within a moment of the end of a move the player did not ask
// for (a scene change made neither by a click on the scene nor by a game's start): a hand on
// its way to what lay there before reaches nothing of the new scene. Main thread only.
//
// One class, its work kept in files by concern: GameWarp.cpp (loading, starting, puzzles,
// leaving), GameWarpScenes.cpp (scene changes, the cross-fade, the cache, script events),
// GameWarpSave.cpp (the save and the paths it may name), GameWarpView.cpp (the view and the
// look callbacks) and GameWarpInterface.cpp (buttons, health, movies, notices, pick-ups).
class GameWarp {
public:
    // Where a new game starts.
    static const char* const kStartScene;
    // The continuation save, written at every scene change and when the game is left.
    static const char* const kContinuationSave;
    // A press and release closer than this (logical units) is a click on the scene.
    static constexpr float kClickDistance = 20.0f;

    GameWarp();
    ~GameWarp();
    GameWarp(const GameWarp&) = delete;
    GameWarp& operator=(const GameWarp&) = delete;

    // Builds the in-game interface and the look callbacks; nothing while it is loaded.
    void LoadInGame();
    // Starts a game in a fresh Lua state: from the save saveName of the user folder when it
    // exists, else a new game at the start scene. A save that does not parse or names no usable
    // scene is logged and leaves the game for the main menu, the save kept as it is, and
    // takeUnreadableSave() then answers true. Called behind the closed boards: a strip the first
    // scene starts shows its first page whole at once (BD::EndFades), read from when the
    // boards have opened (boardsOpened).
    void Start(const KaString& saveName);
    // The boards the game started behind have opened: its strips are read from now.
    void boardsOpened();
    // Whether the last Start was refused by its save; asking forgets it, so that the player is
    // told once.
    bool takeUnreadableSave();
    // Leaves the current scene (its "OnWarpLeave", the continuation save) and enters the scene
    // file at path: its description, its script, "warpName", "OnWarpEnter", then the switch.
    // A switch still running is finished first. The scene already current is entered again
    // without being stopped.
    void ChangeWarp(const KaString& path, bool withTransition = true);
    // Draws the animations of the scene at basePath (without extension) over the current
    // scene until the next scene change; a previous imported scene is let go.
    void ImportAnimationWarp(const KaString& basePath);
    // Opens the puzzle of the stored number (the chapel with the stored variant): a flat
    // puzzle is placed just above the in-game layout first, and the padlock stops the current
    // scene. An unknown number, a puzzle open already or a missing in-game layout is logged
    // and opens nothing.
    void ShowPuzzle();
    // Leaves the game: saves, closes an open puzzle without an outcome, unloads the interface,
    // ends a running switch, deletes the scenes and closes the Lua state; a way out waiting for
    // the boards to close (ReturnToMainMenu) is dropped. Nothing while the interface is not
    // loaded.
    void Unload();
    // Callback of the transition's portrait signal: unloads and shows the main menu.
    bool ReturnToMainMenu();
    void FinishGame();
    // Writes the save saveName (a bare file name) of the user folder in one piece: the
    // screens' sections, the scene, the view, the music, health, played time, the switchboard
    // state and the script globals. Without a current scene nothing is written. False, logged,
    // when the name is refused or the write fails; the previous file is then kept.
    bool Save(const KaString& saveName);
    // Save, with a failure told to the player by the notice of kSaveFailedNotice (or of
    // kSaveFailedUnloggedNotice): every time for a save the player asked for, otherwise once
    // until a save works again, so that a disk that stays full does not say it at every change
    // of scene.
    bool SaveAndTell(const KaString& saveName, bool asked);
    // Once a frame: the view, then the scenes' animations and textures.
    void Update();
    // While running: the current scene, then the imported scene.
    void Draw();
    // The scenes take the window's new size; the strips' stage and an open puzzle's flat screen
    // are fitted to it again.
    void onResize(int width, int height);

    // Whether a save may name path as its scene: a relative path under "3D/" without a ".."
    // part or a ':' and with the extension "wp", naming an existing file that is a room, with
    // its scene script beside it.
    static bool isSafeScenePath(const KaString& path);
    // The scene a parsed save names ("" when none), and whether a game can start there.
    static bool savedScene(const TiXmlDocument& document, KaString& scene);
    // Whether a parsed save is one a game can start from: it names a scene a game can start at.
    static bool isUsableSave(const TiXmlDocument& document);
    // Whether path stays inside the data folder: relative, without a ".." part, a ':' or a
    // back slash.
    static bool isSafeDataPath(const KaString& path);

    // View control, in degrees. The yaw wraps into (-360, 360), the pitch is held to
    // [-55, 45], the speeds (degrees per second) to [-10000, 10000]; what is not a finite
    // number becomes 0. The speeds are those of the view coasting after a drag, which sets
    // them as it goes.
    void setYaw(float degrees);
    void setPitch(float degrees);
    void setYawSpeed(float degreesPerSecond);
    void setPitchSpeed(float degreesPerSecond);
    // Starts a drag at pointer 0's position, or ends one: the view follows the pointer to where
    // it is, then coasts on from the pointer's speed, slowing down to rest 400 ms after the
    // input's event time (the release's, when it ends one). How far the view coasts depends
    // only on that speed, never on how the frames fell meanwhile. The coasting stops at the
    // next press, and while the game is not running.
    void setDragging(bool dragging);
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    float yawSpeed() const { return m_yawSpeed; }
    float pitchSpeed() const { return m_pitchSpeed; }
    bool isDragging() const { return m_dragging; }

    // The look callbacks on the input wrapper, at the lowest priority of the game. A release
    // clicks the scene only when it ends the press the look saw and the scene takes that click
    // (see the class comment): a click during the cross-fade turns the view but reaches no scene.
    bool onLookPress(unsigned pointer);
    bool onLookRelease(unsigned pointer);
    bool onLookMove(unsigned pointer);

    // The cross-fade from the screen copy; ends at once for the first scene of a game.
    void startSceneSwitch(bool withTransition);
    // End of the switch: the old scenes are let go, object hits reach the script from the new
    // scenes, and the cache is pruned to the current scene and its neighbours.
    bool finishSceneSwitch();

    // Forward scene signals to the scene script.
    bool onObjectHit(KaString name);
    bool onAnimationFinished(const KaString& name);
    // Forward the dialog's and the answer list's reports to the scene script.
    bool onDialogFinished(const KaString& id);
    bool onAnswered(const KaString& id);

    KaLuaContext& context() { return m_context; }
    KaLuaScript& script() { return m_script; }
    KaWarp* currentWarp() const { return m_currentWarp; }
    KaWarp* importedWarp() const { return m_importedWarp; }
    const KaList<KaWarp*>& warpCache() const { return m_warpCache; }
    bool isSwitching() const { return m_switching; }
    // A move the player did not ask for ended a moment ago: the scene answers no press yet.
    bool holdsSceneAfterMove() const { return m_forcedMoveGuard.isStanding(); }
    KaLuaGUI& inGameGUI() { return m_inGameGUI; }
    Dialog2& dialog() { return m_dialog; }
    InventoryMenu& inventoryMenu() { return m_inventoryMenu; }
    Question2& questions() { return m_questions; }
    BD& comicStrips() { return m_comicStrips; }
    Cooking& cooking() { return m_cooking; }
    KaMusic& gameMusic() { return m_gameMusic; }
    // The sound track of the current movie, streamed apart from the video.
    KaMusic& movieSound() { return m_movieSound; }
    KaTimer& waitTimer() { return m_waitTimer; }
    KaSprite& screenCopy() { return m_screenCopy; }
    // The pictures the scripts show over the scene, slots 0 to 4.
    static constexpr int kScriptSpriteCount = 5;
    KaSprite& scriptSprite(int slot) { return m_scriptSprites[slot]; }
    KaMovement3& copyMovement() { return m_copyMovement; }

    bool isRunning() const { return m_running; }
    // A game that is not running (a movie, the inventory menu, leaving) is paused: the health
    // timer waits with it. The health timer also waits while a comic strip covers the running
    // game, which goes on drawing beneath it.
    void setRunning(bool running);
    // Sets the game running again unless something still holds it: the inventory menu while it
    // is open, a movie while it plays.
    void Resume();

    // The puzzle ShowPuzzle opens, the two further numbers stored beside it and the chapel
    // puzzle's variant.
    int32_t puzzleNumber = 0;
    int32_t puzzleArguments[2] = {0, 0};
    int32_t capillaVariant = 0;

    // Played time before the current start of the game, in seconds.
    double playedTimeBase = 0.0;
    KaTimer& playedTimeTimer() { return m_playedTimeTimer; }

    float health = 1.0f;
    // Health units per second drained by the health timer.
    float healthRate = 0.0f;
    KaTimer& healthTimer() { return m_healthTimer; }
    // Health held to [0, 1]; NaN becomes 0.
    static float clampedHealth(float value);
    // The puzzles of the game being played, built anew by every Start; the switchboard, the
    // transfusion and the picture grid are among them, though nothing opens them.
    Puzzles& puzzles() { return *m_puzzles; }
    PuzzleDisjoncteur& disjoncteur() { return m_puzzles->disjoncteur; }
    const PuzzleTransfusion& transfusion() const { return m_puzzles->transfusion; }
    const PuzzleHanjie& hanjie() const { return m_puzzles->hanjie; }
    // Pauses the health timer, sets it back to zero and clears its alarm.
    void StopHealthTimer();

    // In-game interface. The health stays within [0, 1]; each change moves the gauge and calls
    // the script's "OnHealthChanged". While the health timer runs it drains rate units per
    // second in ticks of 100 ms, and it stops itself when the health reaches 0.
    void SetHealth(float value);
    void StartHealthTimer(float rate);
    void ShowHealth();
    void HideHealth();
    // Plays a movie in the "video" layout over the stopped scenes, with its sound track streamed
    // apart (the localised file first). Its end, or a skip, hides the video, brings the music
    // back and calls "OnMovieFinished" once.
    void PlayMovie(const KaString& videoPath, const KaString& soundPath);
    bool isMoviePlaying() const { return m_moviePlaying; }
    // The sound file a movie plays: soundPath's folder, the language, its file name, when that
    // file exists; soundPath itself otherwise.
    static KaPath movieSoundPath(const KaString& soundPath);
    // Shows the picture of the selected inventory object; an empty path takes it away. The
    // in-game GUI's "currentObjectFrame", which marks the picture as the object in hand, shows
    // only while a picture does.
    void SetCurrentObjectSprite(const KaString& picturePath);
    // Queues a notice with the localised text of key, shown with the GUI file guiPath; a key
    // the text table lacks shows nothing.
    void Notify(const KaString& key, const KaString& guiPath);
    // Gains an object or a tool with the pick-up sound; the notice is shown only when it really
    // went in.
    void AddToBag(const KaString& id);
    void AddToBagWithoutNotification(const KaString& id);
    void AddTool(const KaString& id);
    void AddToolWithoutNotification(const KaString& id);
    Notifier& notifier() { return m_notifier; }
    // The one-shot sound of every pick-up.
    static const char* const kPickUpSound;
    // The GUI file of the notices of objects and of things said in passing.
    static const char* const kObjectNoticeGui;
    // The keys of the notices that tell that the game could not be saved: the first sends the
    // player to logs.txt, which holds why; the second, without that pointer, is shown when the
    // log is not written there (it is on standard output, or its disk is full). A text table
    // without one gets an English line.
    static const char* const kSaveFailedNotice;
    static const char* const kSaveFailedUnloggedNotice;

    // The name passed with the last object hit of a scene.
    static KaString lastHitObjectName;
    // Whether the help button has turned the markers on; cleared at every scene change.
    static bool helpShown;

private:
    // Sees every press first: notes whether it was made while a line was spoken and whether the
    // scene shown may answer it.
    bool onAnyPress(unsigned pointer);
    // Whether the click being ended may act on the scene. A click on a line (its press made
    // while a line was spoken, or a line up now) acts on nothing beneath it and is passed to
    // the line, which it may cut short.
    bool sceneTakesClick();

    // A new scene, oriented as the screen, with its camera over the window.
    KaWarp* createWarp();
    // The values a game starts from, whatever the previous game of the run left: the puzzles
    // are closed and built anew, so that each shows its first state.
    void resetGameState();
    // Restores the parsed save in its fixed order; the start scene comes out in startScene.
    // False, logged, when the save names no usable scene: nothing is then restored.
    bool readSave(const TiXmlDocument& document, KaString& startScene);
    void connectSceneSignals(KaWarp* scene);
    void disconnectSceneSignals(KaWarp* scene);
    // Deletes the imported scene and every cached scene, and forgets the current one.
    void deleteScenes();
    // Ends a running switch at once, before a new scene change or an unload.
    void endRunningSwitch();
    // Turns the vector by the screen orientation (the root layout's rotation).
    KaVector2s32 turnByScreen(const KaVector2s32& vector);
    // While a drag goes on in a running game, turns the view by the pointer's move from the
    // last position it followed to position.
    void followPointer(const KaVector2s32& position);
    // Turns the view as far as the coasting has gone by now, and sets the speeds it has reached.
    void coast();
    void stopCoasting();
    // Sets the new scene's marker fade aside, so it no longer touches any scene.
    void stopMarkerFades();
    // The opacity of the markers of the scene entered and of the animations it imported.
    void setNewMarkersOpacity(float opacity);
    // Places the screen copy's sprite, hidden and still without texture.
    void makeScreenCopy();
    // The texture a scene change copies the old scene into, made at the first change that
    // copies (and again when the screen's size changed since) as bare storage of the screen's
    // size, with no picture to build or upload; null, with a log line, without a screen.
    KaIntrusivePtr<Ka3DTexture> screenCopyTexture();
    void releaseScreenCopy();

    KaLuaContext m_context;
    KaLuaScript m_script;
    KaWarp* m_currentWarp = nullptr;
    KaWarp* m_importedWarp = nullptr;
    Question2 m_questions;
    Dialog2 m_dialog;
    BD m_comicStrips;
    KaMusic m_gameMusic;
    KaTimer m_waitTimer;
    KaList<KaWarp*> m_warpCache;
    KaWarp* m_oldImportedWarp = nullptr;
    KaWarp* m_oldWarp = nullptr;

    // View state.
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    KaVector2s32 m_pressPosition;
    KaVector2s32 m_lastPosition;
    bool m_dragging = false;
    // The input manager's count of the press the look saw last, 0 once its release came.
    uint64_t m_lookPress = 0;
    float m_yawSpeed = 0.0f;
    float m_pitchSpeed = 0.0f;
    // The coasting: the speeds it started from, when it started (the timers' clock) and how
    // far into its slow-down (seconds) the view has been turned.
    bool m_coasting = false;
    float m_coastYawSpeed = 0.0f;
    float m_coastPitchSpeed = 0.0f;
    uint64_t m_coastStart = 0;
    double m_coastDone = 0.0;

    // Looks the in-game GUI's buttons, gauge and video up and connects them; forgets them again.
    void wireInterface();
    void unwireInterface();
    bool onHealthTick();
    // Runs the health timer while it drains, the game runs and no strip covers it; else pauses it.
    void holdHealthTimer();
    // Shows the in-game interface unless a strip is up over the game: a page fading in lets the
    // scene show through it, never the buttons and the gauge. A movie played meanwhile
    // keeps it shown, its video being part of it.
    void showInterface();
    // Tells the strips whether something lies over them: the boards the game started behind, a
    // notice, a spoken line's box or the teapot's question (begun before the strip, in the room it
    // came from), or the bag's menu or a close-up of the tool box open when the strip began; a page
    // is read only while nothing does.
    void coverStrips();
    bool onStripsChanged();
    // Tells the scene's script that the strips shown have come to their end (OnStripFinished,
    // with the last strip's name).
    bool onStripsEnded();
    bool onInventoryButton();
    bool onHelpButton();
    bool onSkipVideoButton();
    bool onVideoBackgroundButton();
    bool onMovieStopped();
    // Puts the object into the inventory (the tool into the tool box); true, with its name,
    // when it went in.
    bool addToInventory(const char* caller, const KaString& id, KaString& name);
    bool addToToolBox(const char* caller, const KaString& id, KaString& name);

    KaLuaGUI m_inGameGUI;
    InventoryMenu m_inventoryMenu;
    KaMusic m_movieSound;
    Notifier m_notifier;
    Cooking m_cooking;
    KaLayout* m_interface = nullptr;
    KaButtonLayout* m_inventoryButton = nullptr;
    KaButtonLayout* m_helpButton = nullptr;
    KaButtonLayout* m_skipVideoButton = nullptr;
    KaButtonLayout* m_videoBackgroundButton = nullptr;
    KaVideoLayout* m_video = nullptr;
    KaSpriteLayout* m_healthEmpty = nullptr;
    KaSpriteLayout* m_healthFull = nullptr;
    KaSpriteLayout* m_currentObjectSprite = nullptr;
    KaLayout* m_currentObjectFrame = nullptr;
    bool m_moviePlaying = false;
    bool m_running = false;
    // FinishGame has closed the story: the interface stays hidden under the closing boards.
    bool m_finished = false;
    // The game started behind the boards, which have not opened yet.
    bool m_underBoards = false;
    bool m_saveUnreadable = false;
    // A failed save was told since the last save that worked.
    bool m_saveFailureTold = false;

    Ka3DObject m_screenCopyHolder;
    KaSprite m_screenCopy;
    KaSprite m_scriptSprites[kScriptSpriteCount];
    bool m_switching = false;
    // When the last switch ended (the timers' clock): the scene clicks only on presses made
    // after it.
    uint64_t m_switchEndTime = 0;
    // The last press of pointer 0 (the input manager's count), whether a line was spoken when it
    // was made and whether the scene may answer it.
    uint64_t m_notedPress = 0;
    bool m_pressOnLine = false;
    bool m_pressOnScene = false;
    // A scene change made now is a move the player asked for: the script answers a click on the
    // scene, or a game starts.
    bool m_moveAsked = false;
    // The switch running is a move the player did not ask for.
    bool m_forcedMove = false;
    // Holds the scene a forced move ended on for a moment from when it is shown.
    KaHurriedClickGuard m_forcedMoveGuard;
    // A scene change is being made; one asked for meanwhile waits in the pending fields.
    bool m_changing = false;
    bool m_pendingChange = false;
    KaString m_pendingPath;
    bool m_pendingTransition = true;
    KaCurveAnim<GameWarp, float> m_newMarkersFade;
    KaMovement3 m_copyMovement;

    std::optional<Puzzles> m_puzzles{std::in_place};
    // Scales and places a flat screen of logical units (a puzzle's, the strips' stage) so that it
    // keeps its shape in the window, centred, with bands where the window's shape differs; its
    // depth and its depth scale stay.
    void fitFlatScreen(Ka3DObject& screen) const;
    // The window's size in pixels, as onResize last gave it; none before.
    float m_windowWidth = 0.0f;
    float m_windowHeight = 0.0f;
    KaTimer m_playedTimeTimer;
    KaTimer m_healthTimer;
    // Between StartHealthTimer and StopHealthTimer; the timer itself runs only meanwhile the
    // game does.
    bool m_healthDraining = false;
};
