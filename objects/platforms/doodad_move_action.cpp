/*
 * Moves a doodad along x by speed times game-clock frame time, adding up the steps until the set
 * distance is covered and the action finishes.
 */
#include "objects/platforms/doodad_move_action.h"

#include <vector>

#include "core/base/game_time.h"
#include "core/doodads/doodad.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

Doodad* DoodadMoveAction::FindDoodad() const {
  if (Doodad* own = Owner().GetComponent<Doodad>()) return own;
  std::vector<Doodad*> found = Owner().GetComponentsInChildren<Doodad>();
  return found.empty() ? nullptr : found.front();
}

void DoodadMoveAction::OnEnter() {
  doodad = engine::Ref<Doodad>(FindDoodad());
  // With preserveDistanceCovered set, an interrupted walk resumes: 2 of 3 units covered leaves 1.
  if (!preserveDistanceCovered) distanceCovered = 0.0f;
}

void DoodadMoveAction::OnUpdate() {
  // Searches again while the reference is empty; without a doodad nothing moves and the action
  // does not finish.
  if (doodad.Get() == nullptr) doodad = engine::Ref<Doodad>(FindDoodad());
  Doodad* d = doodad.Get();
  if (d == nullptr) return;
  engine::Transform& t = d->GetTransform();
  const float sign = direction == Direction::right ? 1.0f : -1.0f;
  t.SetLocalScale({sign, 1.0f, 1.0f});
  const float step = speed * GameTime::deltaTime();
  t.SetPosition(t.Position() + engine::Vec3{sign * step, 0.0f, 0.0f});
  distanceCovered += step;
  if (distanceCovered >= distance) {
    distanceCovered = 0.0f;
    Finish();
  }
}

}  // namespace game
