#include "game/Application.h"

#include "ui/KaGlobalCamera.h"

Application::Application() = default;
Application::~Application() = default;

void Application::Create() { m_created = true; }
bool Application::Frame() { return true; }
bool Application::LoadOptions(const KaString&) { return false; }
bool Application::SaveOptions(const KaString&) { return false; }
void Application::DrawDialogText(const KaString&, const KaString&, int) {}
bool Application::onWindowSizeChanged() { return false; }
bool Application::onMouseMove(int) { return false; }
bool Application::onActivate() { return false; }
KaCamera& Application::camera() { return globalCamera(); }
void Application::insertScreen(KaLayout* layout) { m_rootLayout.addChild(layout); }
