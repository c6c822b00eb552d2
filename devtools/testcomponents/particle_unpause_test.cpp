/*
 * Acts on key presses alone and keeps its own flags; the particle system is never asked what state
 * it is in.
 */
#include "devtools/testcomponents/particle_unpause_test.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/particle_system.h"

namespace game {

void ParticleUnpauseTest::Update() {
  engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    m_isPaused = !m_isPaused;
    engine::Log::Info("We will be pausing");
    if (particles != nullptr) particles->Pause();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) {
    // The flag begins false, so the first press plays, even if the system is already running. It
    // flips without a particle system too, so the log lines still take turns.
    if (m_isPlaying) {
      engine::Log::Info("Stoping system.");
      if (particles != nullptr) particles->Stop();
    } else {
      engine::Log::Info("Play system.");
      if (particles != nullptr) particles->Play();
    }
    m_isPlaying = !m_isPlaying;
  }
}

}  // namespace game
