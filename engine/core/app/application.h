#pragma once

#include <string>

namespace engine {

/// Facts about the running program and the request to quit, for the current Engine.
class Application {
public:
  /// Asks the runner to stop at the end of the current frame.
  static void Quit();
  static bool IsQuitRequested();

  /// The persistent data directory (save slots, preferences).
  static const std::string& dataPath();
  /// The content folder (data/ of the source tree unless overridden).
  static const std::string& contentPath();
  /// The project version, "0.1.0".
  static const std::string& version();
  /// Frames per second the windowed runner paces to; -1 for as fast as possible.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// True unless the build was configured as a release (the debug tools and verbose logging).
  static bool isDevelopmentBuild();
  /// Whether the game runs on a phone or tablet; false for this desktop build unless a test says otherwise.
  static bool isMobile();
  /// The platform name shown to the game ("Linux"; a phone build would say "Android" or "iOS").
  static const std::string& platform();
  static bool isHeadless();

  // --- set by the runner at start ---
  static void SetDataPath(std::string path);
  static void SetContentPath(std::string path);
  static void SetHeadless(bool headless);
  /// The platform facts are fixed for a build; these let tests stand in another platform's.
  static void SetMobile(bool mobile);
  static void SetPlatform(std::string name);

  /// Per-engine state behind the statics.
  struct State {
    std::string dataPath;
    std::string contentPath;
    int targetFrameRate = -1;
    bool headless = true;
    bool quitRequested = false;
    bool mobile = false;
    std::string platform = "Linux";
  };
  State& GetState() { return m_state; }
  /// Clears the quit request (the runner, after acting on it).
  void ClearQuit() { m_state.quitRequested = false; }

private:
  State m_state;
};

}  // namespace engine
