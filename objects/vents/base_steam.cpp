/*
 * Keeps the state of a steam column that does not depend on how its box grows: whether it is set
 * up, running and touching the hero. Derived columns supply ResetBounds and Resize. Update resizes
 * first and tests contact second, so the owner is told about this frame's box, and both setters
 * ignore a value they already hold.
 */
#include "objects/vents/base_steam.h"

#include "core/controllers/base_controller.h"
#include "engine/core/reflect/field_sink.h"
#include "framework/utils/bounds_utility.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {

void BaseSteam::Fields(engine::FieldSink& f) {
  f.Add("blockingLayers", blockingLayers);
  f.Add("speed", speed);
}

void BaseSteam::Init(engine::Vec2 direction, TriggeringCallback triggeringCallback) {
  m_direction = direction;
  ResetBounds();
  m_triggeringCallback = std::move(triggeringCallback);
  // Cleared directly rather than through the setter, so setting up again sends no message to the
  // new callback.
  m_isTriggeringQuib = false;
  m_initialized = true;
}

void BaseSteam::SetIsTriggeringQuib(bool value) {
  if (value == m_isTriggeringQuib) return;
  m_isTriggeringQuib = value;
  if (m_triggeringCallback) m_triggeringCallback(value);
}

void BaseSteam::SetIsRunning(bool value) {
  if (value == m_isRunning) return;
  m_isRunning = value;
  if (m_isRunning) ResetBounds();
}

void BaseSteam::Update() {
  // A column its vent never set up has no place yet: it touches no one.
  if (!m_initialized) return;
  Resize();
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  if (controller == nullptr) return;
  SetIsTriggeringQuib(BoundsUtility::Intersect2D(m_bounds, controller->bounds()));
}

void BaseSteam::OnDisable() { SetIsTriggeringQuib(false); }

}  // namespace game
