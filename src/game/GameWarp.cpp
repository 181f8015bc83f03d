#include "game/GameWarp.h"

GameWarp::GameWarp() = default;

GameWarp::~GameWarp() { Unload(); }

void GameWarp::LoadInGame() {}
void GameWarp::Start(const KaString&) {}
void GameWarp::ChangeWarp(const KaString&, bool) {}
void GameWarp::ImportAnimationWarp(const KaString&) {}
void GameWarp::ShowPuzzle() {}
void GameWarp::Unload() { m_running = false; }
bool GameWarp::ReturnToMainMenu() { return false; }
void GameWarp::FinishGame() {}
bool GameWarp::Save(const KaString&) { return false; }
void GameWarp::Update() {}
void GameWarp::Draw() {}
void GameWarp::onResize(int, int) {}
