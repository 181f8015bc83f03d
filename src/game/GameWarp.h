#pragma once

#include "foundation/KaString.h"

// The running game: the game's Lua state and the current scene's script, the scenes shown and
// cached, every game screen and puzzle, and the in-game interface. The application owns one.
class GameWarp {
public:
    GameWarp();
    ~GameWarp();
    GameWarp(const GameWarp&) = delete;
    GameWarp& operator=(const GameWarp&) = delete;

    void LoadInGame();
    void Start(const KaString& saveName);
    void ChangeWarp(const KaString& path, bool withTransition = true);
    void ImportAnimationWarp(const KaString& basePath);
    void ShowPuzzle();
    void Unload();
    bool ReturnToMainMenu();
    void FinishGame();
    bool Save(const KaString& saveName);
    void Update();
    void Draw();
    void onResize(int width, int height);

    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
};
