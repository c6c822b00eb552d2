/*
 * Keeps a game time that follows engine time while play runs and holds still while it is paused.
 * Reads of gameTime and deltaTime, like the component's own Update, go through UpdateTimes, which
 * secures a clock component and then advances the shared state at most once per engine frame. The
 * component supplies only the ignore-pause setting; the times live in the per-engine state. The
 * physics-step helpers bypass that state and ask the gameplay manager or the located service
 * directly.
 */
#include "core/base/game_time.h"

#include <string>
#include <vector>

#include "core/base/fixed_update_service.h"
#include "core/base/i_gameplay_manager.h"
#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

/// The clock's shared state, one per Engine.
struct GameTimeState {
  float m_gameTime = 0.0f;        // seconds
  float m_gameDeltaTime = 0.0f;   // seconds; 0 while frozen
  float m_deltaFromTime = 0.0f;   // game time minus engine time; absorbs every frozen stretch
  float m_timeLastFrame = 0.0f;   // game time at the previous update
  int lastFrameUpdated = 0;       // engine frame of the last update
  engine::Ref<GameTime> m_instance;
};

GameTimeState& State() { return engine::Engine::Current().Service<GameTimeState>(); }

int EngineFrame() { return static_cast<int>(engine::Time::frameCount()); }

}  // namespace

void GameTime::Fields(engine::FieldSink& sink) { sink.Add("m_ignorePause", m_ignorePause); }

void GameTime::Awake() {
  GameTimeState& s = State();
  if (s.m_instance) {
    // One clock at a time: a second one takes its whole object with it.
    engine::Destroy(Object());
    return;
  }
  s.m_instance = engine::Ref<GameTime>(this);
  s.m_gameTime = engine::Time::time();
  s.m_timeLastFrame = s.m_gameTime;
  s.m_deltaFromTime = 0.0f;
  // A clock that takes over after a scene change must not report the old scene's last delta.
  s.m_gameDeltaTime = 0.0f;
  // Counts this frame as updated, so reads later in the same frame return the starting time with a
  // delta of 0.
  s.lastFrameUpdated = EngineFrame();
}

void GameTime::Update() { UpdateTimes(); }

void GameTime::CheckInstance() {
  GameTimeState& s = State();
  if (s.m_instance) return;

  std::vector<GameTime*> clocks = engine::SceneManager::Current().FindComponents<GameTime>();
  // Clocks already marked for destruction are skipped, or the handle would point at one about to
  // vanish.
  std::erase_if(clocks, [](const GameTime* c) { return c->IsDestroyRequested() || c->Object().IsDestroyRequested(); });
  if (!clocks.empty()) {
    s.m_instance = engine::Ref<GameTime>(clocks.front());
    // In other builds the extra clocks stay; their Update calls reach the same shared state, and
    // the frame check lets one update through.
    if (engine::Application::isDevelopmentBuild())
      for (std::size_t i = 1; i < clocks.size(); ++i) engine::Destroy(clocks[i]->Object());
    return;
  }

  // Not kept across scene loads: the next scene makes its own.
  engine::SceneObject& object = engine::SceneObject::Create("GameTime");
  GameTime& clock = object.AddComponent<GameTime>();
  s.m_instance = engine::Ref<GameTime>(clock);
}

// Derives game time as engine time plus an offset. Say both stand at 10 when a pause begins: by
// engine time 13 the offset has become 10 - 13 = -3. If the next frame runs at 13.02, game time is
// 10.02 and the delta 0.02, so the pause leaves no jump.
void GameTime::UpdateTimes() {
  CheckInstance();
  GameTimeState& s = State();
  const int frame = EngineFrame();
  // The first caller in a frame fixes the times for all later ones. A frame number set ahead
  // through SetLastFrameUpdated holds the clock still until the engine passes it.
  if (s.lastFrameUpdated >= frame) return;

  const float engineTime = engine::Time::time();
  // Stays false without a manager, so the clock freezes unless it ignores the pause.
  bool running = false;
  if (const GameTime* clock = s.m_instance.Get(); clock != nullptr && clock->m_ignorePause) {
    running = true;
  } else if (const engine::Ref<IGameplayManager> manager = IGameplayManager::instance(); manager) {
    running = !manager->pauseData().paused();
  }

  if (running) {
    s.m_gameTime = engineTime + s.m_deltaFromTime;
    s.m_gameDeltaTime = s.m_gameTime - s.m_timeLastFrame;
  } else {
    s.m_gameDeltaTime = 0.0f;
    // Recomputed on every frozen frame, because engine time keeps moving while game time does not.
    s.m_deltaFromTime = s.m_gameTime - engineTime;
  }
  s.m_timeLastFrame = s.m_gameTime;
  s.lastFrameUpdated = frame;

  if (s.m_gameDeltaTime < 0.0f) {
    engine::Log::Error(engine::FormatFloat(engine::Time::realTime()) + " How did we get a negative delta time of " +
                       engine::FormatFloat(s.m_gameDeltaTime) + "? Time.time: " + engine::FormatFloat(engineTime) +
                       ", time last frame: " + engine::FormatFloat(s.m_timeLastFrame));
  }
}

float GameTime::gameTime() {
  UpdateTimes();
  return State().m_gameTime;
}

float GameTime::deltaTime() {
  UpdateTimes();
  return State().m_gameDeltaTime;
}

float GameTime::fixedDeltaTime() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  // Without a manager this falls through to the engine's step, although gameTime stands still
  // then.
  if (manager && manager->pauseData().paused()) return 0.0f;
  return engine::Time::fixedDeltaTime();
}

float GameTime::quibFixedDeltaTime() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  if (manager && manager->pauseData().paused() && manager->pauseData().pauseQuib()) return 0.0f;
  return engine::Time::fixedDeltaTime();
}

int GameTime::fixedFrameCount() {
  ServiceLocator* locator = ServiceLocator::Get();
  // -1 sets a missing service apart from the 0 that a service without runners reports.
  if (locator == nullptr) return -1;
  const ServiceRef<FixedUpdateService> service = locator->GetService<FixedUpdateService>();
  return service ? service->fixedFrameCount() : -1;
}

engine::Routine GameTime::WaitForGameSeconds(float seconds) {
  // The end is fixed once: starting at 10 with 2 seconds gives 12, and a pause only adds frames of
  // waiting.
  const float end = gameTime() + seconds;
  while (gameTime() < end) co_await engine::NextFrame();
}

int GameTime::lastFrameUpdated() { return State().lastFrameUpdated; }

void GameTime::SetLastFrameUpdated(int frame) { State().lastFrameUpdated = frame; }

engine::Ref<GameTime> GameTime::instance() { return State().m_instance; }

}  // namespace game
