#pragma once

#include <memory>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// What performs the start of the application.
class AppStarter {
public:
  virtual ~AppStarter() = default;
  virtual void StartApp() = 0;
};

/// Loads the services of the boot scene's ServiceLoader, then sends the app controller to its default
/// place. A boot scene without a loader is logged once and the game still goes on to the title.
class SimpleAppStarter final : public AppStarter {
public:
  void StartApp() override;
};

/// Starts the application once per engine: at `m_delayStartSeconds` after its first frame, or earlier when
/// the logo calls StartApp. Every other scene calls StartOnce, which loads the boot scene first when the
/// application has not started. A starter that throws is logged once; the start still counts as done, so
/// the boot never retries every frame.
class AppStartup : public engine::Component {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_delayStartSeconds", m_delayStartSeconds); }
  void Start() override;
  void Update() override;

  /// When not started: loads scene 0 (at most once per frame) and returns true; otherwise false.
  static bool StartOnce();
  static bool appStarted();
  static void SetAppStarted(bool started);

  void StartApp();
  void ShowControllerApplet() {}

  float delayStartSeconds() const { return m_delayStartSeconds; }
  void SetDelayStartSeconds(float seconds) { m_delayStartSeconds = seconds; }
  void SetAppStarter(std::shared_ptr<AppStarter> starter) { m_appStarter = std::move(starter); }

private:
  float m_delayStartSeconds = 0.0f;   // seconds from the first frame until the start is forced
  float m_startAppTime = 0.0f;        // engine seconds
  bool m_timeSet = false;
  std::shared_ptr<AppStarter> m_appStarter;
  engine::Ref<AppStarter> m_sceneStarter;   // a starter found in the open scenes
};

/// The game's start-up component.
class PixelAppStartup final : public AppStartup {};

/// Placed in every scene but the boot scene: boots first when the application was not started.
class AutoLoadInit final : public engine::Component {
public:
  void Awake() override;
};

/// Asks for the boot scene unconditionally (StartOnce still checks).
class GoToInit final : public engine::Component {
public:
  void Awake() override;
};

}  // namespace game
