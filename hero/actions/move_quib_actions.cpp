/*
 * Two one-shot moves of the hero, one made through his controller and the other by writing his
 * transform directly. Both call Finish first, so the early returns for an unset amount or a
 * missing object still leave the action finished and the state is not held up.
 */
#include "hero/actions/move_quib_actions.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"
#include "hero/quib.h"

namespace game {

void MoveQuibAction::OnEnter() {
  Finish();
  if (m_moveAmount.IsNone()) return;
  if (BaseController* c = HeroController()) c->Move(m_moveAmount.Get());
}

void MoveQuibRelativeToRoom::OnEnter() {
  Finish();
  if (m_offsetFromRoom.IsNone()) return;
  IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  if (room == nullptr) {
    engine::Log::Warning(RealTimeText() + " MoveQuibRelativeToRoom: " +
                         (universe == nullptr ? "no universe" : "no active room") + " to place Quib in.");
    return;
  }
  Quib* quib = hero();
  if (quib == nullptr) return;
  // A room at (32, 16) with an offset of (2, 3) puts him at (34, 19).
  const engine::Vec3 origin = room->position();
  const engine::Vec2 offset = m_offsetFromRoom.Get();
  quib->GetTransform().SetPosition({origin.x + offset.x, origin.y + offset.y, 0.0f});
}

}  // namespace game
