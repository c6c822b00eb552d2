#include "engine/core/app/application.h"

#include "engine/core/engine.h"
#include "engine/core/util/data_directory.h"

#ifndef QUIB_VERSION
#define QUIB_VERSION "0.0.0"
#endif

namespace engine {

namespace {
Application::State& S() { return Engine::Current().App().GetState(); }
}  // namespace

void Application::Quit() { S().quitRequested = true; }
bool Application::IsQuitRequested() { return S().quitRequested; }

const std::string& Application::dataPath() {
  Application::State& s = S();
  if (s.dataPath.empty()) s.dataPath = ResolveDataDirectory().path.string();   // the runner normally sets it
  return s.dataPath;
}

const std::string& Application::contentPath() { return S().contentPath; }

const std::string& Application::version() {
  static const std::string v = QUIB_VERSION;
  return v;
}

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

bool Application::isDevelopmentBuild() {
  if (const std::optional<bool>& forced = S().developmentOverride; forced.has_value()) return *forced;
#ifdef QUIB_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

void Application::SetDevelopmentBuildOverride(std::optional<bool> development) {
  S().developmentOverride = development;
}

bool Application::isMobile() { return S().mobile; }
const std::string& Application::platform() { return S().platform; }
void Application::SetMobile(bool mobile) { S().mobile = mobile; }
void Application::SetPlatform(std::string name) { S().platform = std::move(name); }

bool Application::isHeadless() { return S().headless; }
void Application::SetDataPath(std::string path) { S().dataPath = std::move(path); }
void Application::SetContentPath(std::string path) { S().contentPath = std::move(path); }
void Application::SetHeadless(bool headless) { S().headless = headless; }

}  // namespace engine
