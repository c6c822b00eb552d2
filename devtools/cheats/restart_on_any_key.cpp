/*
 * Runs in two stages: the first key press fixes the earliest load time and spawns the fade effect,
 * and later updates wait for that time.
 */
#include "devtools/cheats/restart_on_any_key.h"

#include <algorithm>

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"

namespace game {

void RestartOnAnyKey::Fields(engine::FieldSink& f) {
  f.Add("m_minTime", m_minTime);
  f.Add("m_fadeOutEffect", m_fadeOutEffect);
}

void RestartOnAnyKey::Update() {
  if (!m_buttonPressed) {
    if (!engine::Input::anyKeyDown()) return;
    m_buttonPressed = true;
    // With a minimum of 3 s, a key at 0.5 s still waits until 3, while a key at 5 s waits until 6.
    m_minTime = std::max(m_minTime, engine::Time::sceneTime() + AFTER_KEY_SECONDS);
    if (m_fadeOutEffect) engine::Instantiate(m_fadeOutEffect, GetTransform().Position(), engine::Quat::Identity());
    return;
  }
  // One load: the title takes a frame to replace this scene.
  if (!m_loading && engine::Time::sceneTime() >= m_minTime) {
    m_loading = true;
    engine::SceneManager::Current().LoadScene(TITLE_SCENE);
  }
}

}  // namespace game
