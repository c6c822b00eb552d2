/*
 * Walks the hero toward a warp point by setting his velocity on each update. OnEnter fixes the
 * start and target x, blocks the player's input under its own key and listens for the level's end;
 * DoUpdate finishes once a position test is met. m_blockedInput and m_listening record what was
 * really taken, so the teardown gives back only that.
 */
#include "hero/actions/walk_to_warp_action.h"

#include <cmath>

#include "core/controllers/base_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/i_warp_point.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {

const IWarpPoint* FirstWarpPoint() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Scenes().FindComponent<IWarpPoint>() : nullptr;
}

}  // namespace

void WalkToWarpAction::Fields(engine::FieldSink& f) { f.Add("m_walkDistance", m_walkDistance); }

void WalkToWarpAction::OnEnter() {
  // Cleared before the early return, so an exit after finding no warp does not unblock input that
  // was never blocked.
  m_blockedInput = false;
  m_levelEnded = false;
  const IWarpPoint* warp = FirstWarpPoint();
  if (warp == nullptr) {
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] Could not find a WarpPoint to walk to!");
    Finish();
    return;
  }
  // Keeps a second entry without a teardown in between from adding the listener twice.
  if (!m_listening) {
    EventBus::instance().AddListener<LevelEndReachedEvent>(*this, &WalkToWarpAction::OnLevelEnd);
    m_listening = true;
  }
  QuibMovementController* m = quibMovementController();
  if (m != nullptr) {
    m->InputActive(_inputKey, false);
    m_blockedInput = true;
  }
  m_warpXPosition = warp->warpPosition().x;
  m_quibStartXPosition = position().x;
  // The facing also serves as the walking direction in DoUpdate. With equal x he faces left and
  // finishes once he is below the warp's x.
  SetFacingRight(m_warpXPosition > m_quibStartXPosition);
  Quib* quib = hero();
  if (Anim* anim = quib != nullptr ? quib->characterAnimation() : nullptr) anim->Play("walk");
}

void WalkToWarpAction::DoUpdate() {
  QuibMovementController* m = quibMovementController();
  const BaseController* c = HeroController();
  const float speed = m != nullptr ? m->movementSpeed() : 0.0f;
  const engine::Vec3 g = engine::Physics::Gravity();
  const float dt = engine::Time::deltaTime();
  const bool grounded = c != nullptr && c->hitBelow();
  // The sideways part starts anew from the walk speed each frame, so sideways gravity does not
  // build up, while the fall does in the air. With gravity -10 and a frame of 0.02, the vertical
  // speed is -0.2 on the ground, and -0.2 in the air becomes -0.4.
  SetVelocity({(facingRight() ? speed : -speed) + g.x * dt, (grounded ? 0.0f : velocity().y) + g.y * dt});

  const float x = position().x;
  if ((facingRight() && x > m_warpXPosition) || (!facingRight() && m_warpXPosition > x)) Finish();
  const float limit = m_walkDistance.IsNone() ? 0.0f : m_walkDistance.Get();
  // Measured from the start in either direction: from x 2 with a limit of 3, he stops beyond 5 or
  // below -1.
  if (limit > 0.0f && std::fabs(m_quibStartXPosition - x) > limit) Finish();
}

void WalkToWarpAction::OnExit() {
  StopListening();
  if (m_blockedInput && !m_levelEnded)
    if (QuibMovementController* m = quibMovementController()) m->InputActive(_inputKey, true);
  m_blockedInput = false;
}

void WalkToWarpAction::OnMachineStopped() { StopListening(); }

void WalkToWarpAction::OnLevelEnd(const LevelEndReachedEvent&) { m_levelEnded = true; }

void WalkToWarpAction::StopListening() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<LevelEndReachedEvent>(*this, &WalkToWarpAction::OnLevelEnd);
  m_listening = false;
}

}  // namespace game
