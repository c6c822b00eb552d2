/*
 * Moves an enemy along a right axis, either by giving the controller a velocity or by writing the
 * root's local position. The velocity movers take their direction from the controller's right axis
 * at the stat speed, or from the root's right axis at a configured speed. The wave mover bypasses
 * velocity and advances a stored phase in the physics step. Only MoveRightAction finishes by
 * itself, on a hit to the right.
 */
#include "enemies/actions/movement/move_right_actions.h"

#include <cmath>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/characters/character_sheet.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"

namespace game {
namespace {

// A missing enemy or sheet counts as speed 0, so entering the walk then sets a zero velocity
// instead of keeping the previous one.
float StatSpeed(Npc* npc) {
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->speed : 0.0f;
}

bool GameIsPaused() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager.Get()->pauseData().paused();
}

}  // namespace

void MoveRightAction::OnEnter() {
  BaseController* c = controller();
  if (c == nullptr) return;
  SetVelocity(c->right() * StatSpeed(parent()));
  if (facesTheWayItWalks()) SetFacingRight(c->right().x >= 0.0f);
}

// The velocity is set on entry alone; this step refreshes just the facing flag and watches for the
// hit.
void MoveRightAction::OnFixedUpdate() {
  BaseController* c = controller();
  if (c == nullptr) return;
  if (facesTheWayItWalks()) SetFacingRight(c->right().x >= 0.0f);
  if (c->hitRight()) Finish();
}

void MoveRightWithSpeed::Fields(engine::FieldSink& f) {
  f.Add("speed", speed);
  f.Add("doOnUpdate", doOnUpdate);
}

void MoveRightWithSpeed::OnEnter() { Push(); }

void MoveRightWithSpeed::DoUpdate() {
  if (doOnUpdate) Push();
}

void MoveRightWithSpeed::Push() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  SetVelocity(npc->GetTransform().Right().XY() * speed.Get());
}

void MoveRightSineWaveAction::Fields(engine::FieldSink& f) {
  f.Add("amplitude", amplitude);
  f.Add("waveLengthFactor", waveLengthFactor);
  f.Add("horizontalSpeed", horizontalSpeed);
  f.Add("sineSpeed", sineSpeed);
  f.Add("currentSine", currentSine);
}

void MoveRightSineWaveAction::OnFixedUpdate() {
  Npc* npc = parent();
  // The time step below comes from engine::Time rather than GameTime, so the pause is tested here
  // before phase or position can advance.
  if (npc == nullptr || GameIsPaused()) return;
  const float dt = engine::Time::fixedDeltaTime();
  currentSine.Set(currentSine.Get() + sineSpeed.Get() * dt);
  engine::Transform& t = npc->GetTransform();
  engine::Vec3 local = t.LocalPosition();
  local.x += horizontalSpeed.Get() * dt;
  // A factor of 0 would put sin(±inf), a NaN, into the position: the height stays where it is.
  if (waveLengthFactor.Get() == 0.0f) {
    if (!m_warnedZeroFactor) {
      engine::Log::Warning(Where("waveLengthFactor") + ": a wave length factor of 0 draws no wave; the height is kept");
    }
    // Not cleared on entry, so each action instance warns once at most.
    m_warnedZeroFactor = true;
  } else {
    // With amplitude 2 and factor 1 the height peaks at 2 when currentSine reaches about 1.57;
    // factor 2 needs about 3.14, a wave twice as long.
    local.y = amplitude.Get() * std::sin(currentSine.Get() / waveLengthFactor.Get());
  }
  t.SetLocalPosition(local);
}

}  // namespace game
