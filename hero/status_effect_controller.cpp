/*
 * Adds up what each source has stored under its key and hands the hero the totals. Walk speed and
 * gravity totals are cached when a term changes, the jump total is summed on each read, and the
 * extra velocity is summed in Update, which moves the applied value toward it. Setting a velocity
 * therefore has no visible effect until the next Update.
 */
#include "hero/status_effect_controller.h"

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"

namespace game {

namespace {
/// How fast the applied extra velocity catches up, per unit of walk speed per second.
constexpr float EASE_RATE = 8.0f;
}  // namespace

// The false result keeps the cached modifier untouched. A value written directly through the
// one-argument setters thus survives repeated stores of an unchanged term, and is overwritten once
// a keyed term really changes.
bool StatusEffectController::Store(Terms& terms, std::string_view key, float value) {
  const auto it = terms.find(key);
  if (it != terms.end()) {
    if (it->second == value) return false;
    it->second = value;
    return true;
  }
  terms.emplace(std::string(key), value);
  return true;
}

// Terms of 0.5 and -0.2 give 1.3, and an empty map gives 1. Nothing is clamped, so terms summing
// below -1 give a negative modifier.
float StatusEffectController::OnePlusSum(const Terms& terms) {
  float sum = 1.0f;
  for (const auto& [key, value] : terms) sum += value;
  return sum;
}

void StatusEffectController::SetMovementSpeedModifier(std::string_view key, float value) {
  if (Store(m_movementSpeedModifiers, key, value)) m_speedModifier = OnePlusSum(m_movementSpeedModifiers);
}

void StatusEffectController::SetGravityModifier(std::string_view key, float value) {
  if (Store(m_gravityModifiers, key, value)) m_gravityModifier = OnePlusSum(m_gravityModifiers);
}

void StatusEffectController::SetJumpSpeedModifier(std::string_view key, float value) {
  Store(m_jumpSpeedModifiers, key, value);
}

void StatusEffectController::SetAdditionalVelocity(std::string_view key, engine::Vec2 velocity) {
  const auto it = m_additionalVelocities.find(key);
  if (it != m_additionalVelocities.end()) it->second = velocity;
  else m_additionalVelocities.emplace(std::string(key), velocity);
}

engine::Vec2 StatusEffectController::additionalVelocityOf(std::string_view key) const {
  const auto it = m_additionalVelocities.find(key);
  return it != m_additionalVelocities.end() ? it->second : engine::Vec2{};
}

float StatusEffectController::gravityModifierOf(std::string_view key) const {
  const auto it = m_gravityModifiers.find(key);
  return it != m_gravityModifiers.end() ? it->second : 0.0f;
}

float StatusEffectController::jumpModifier() const { return OnePlusSum(m_jumpSpeedModifiers); }

engine::Vec2 StatusEffectController::additionalVelocity() const {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  // Pausing hides the eased value without resetting it, so the same velocity is reported again
  // after the pause.
  if (const IGameplayManager* m = manager.Get(); m != nullptr && m->pauseData().paused()) return {};
  return m_currentMovementSpeedModifier;
}

void StatusEffectController::Update(float movementSpeed) {
  engine::Vec2 target{};
  for (const auto& [key, velocity] : m_additionalVelocities) target += velocity;
  // With a frame of 0.02 s and walk speed 5 the step is 0.02 x 8 x 5 = 0.8. At walk speed 0 the
  // step is 0 and the applied velocity stays where it is.
  const float step = GameTime::deltaTime() * EASE_RATE * movementSpeed;
  m_currentMovementSpeedModifier = engine::MoveTowards(m_currentMovementSpeedModifier, target, step);
}

}  // namespace game
