/*
 * Serves the static Application calls from the State of the current Engine, so paths, flags and
 * the quit request belong to one engine and not to the process. The version is the exception, a
 * constant of the build. The development flag is also fixed at build time, but an override held as
 * an engine service can replace it.
 */
#include "engine/core/app/application.h"

#include <optional>

#include "engine/core/app/development_build_override.h"
#include "engine/core/engine.h"
#include "engine/core/util/data_directory.h"

#ifndef QUIB_VERSION
#define QUIB_VERSION "0.0.0"
#endif

namespace engine {

namespace {
/// Held per engine, so a test's choice ends with its engine.
struct DevelopmentBuildOverride {
  std::optional<bool> value;
};

Application::State& S() { return Engine::Current().App().GetState(); }
}  // namespace

void Application::Quit() { S().quitRequested = true; }
bool Application::IsQuitRequested() { return S().quitRequested; }

const std::string& Application::dataPath() {
  Application::State& s = S();
  // An empty string counts as not set. The first read resolves the default directory and stores
  // it, so later calls return the stored path.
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
  // CurrentOrNull lets this be asked with no engine running; the build's own flag then answers.
  if (Engine* engine = Engine::CurrentOrNull()) {
    // has_value() is tested and not the bool, so a forced false still wins over a development
    // build.
    if (const std::optional<bool>& forced = engine->Service<DevelopmentBuildOverride>().value; forced.has_value())
      return *forced;
  }
#ifdef QUIB_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

void SetDevelopmentBuildOverride(std::optional<bool> development) {
  Engine::Current().Service<DevelopmentBuildOverride>().value = development;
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
