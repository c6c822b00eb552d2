/*
 * Moves an enemy along one of four diagonals and mirrors that diagonal when something blocks it.
 * Each update first settles the direction from terrain contacts and the active room's edges, then
 * sets the velocity from it, then sees to the animation. The current direction is the state that
 * links the calls: entering picks it once, bounces change it, and leaving turns it round for the
 * next entry.
 */
#include "enemies/flyers/nox_bubble.h"

#include "core/characters/character_sheet.h"
#include "core/contracts/i_universe.h"
#include "enemies/flyers/flyer_art.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

struct RoomContact {
  bool right = false, top = false, left = false, bottom = false;
};

// Which of the active room's edges the enemy's collider pokes past; none without a room or collider.
RoomContact OutsideRoom(Npc* npc) {
  RoomContact out;
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  const engine::Collider* collider = npc != nullptr ? npc->GetComponent<engine::Collider>() : nullptr;
  if (room == nullptr || collider == nullptr) return out;
  const engine::Bounds mine = collider->GetBounds();
  const engine::Bounds bounds = room->bounds();
  // The comparisons are strict, so a collider exactly level with the room's edge still counts as
  // inside.
  out.right = mine.Max().x > bounds.Max().x;
  out.top = mine.Max().y > bounds.Max().y;
  out.left = mine.Min().x < bounds.Min().x;
  out.bottom = mine.Min().y < bounds.Min().y;
  return out;
}

}  // namespace

std::optional<DoodadParameterTypes> NoxBubbleNpc::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Npc::doodadParameterTypes(),
                                        std::type_index(typeid(DiagonalDirectionParameter)));
}

void NoxBubbleAction::Fields(engine::FieldSink& f) {
  f.Add("startingDirection", startingDirection);
  f.Add("bounceClip", bounceClip);
  f.Add("idleClips", idleClips);
}

void NoxBubbleAction::OnEnter() {
  // Only the first entry chooses a direction; later ones go on with the one kept from the last
  // exit.
  if (currentDirection != DiagonalDirection::none) return;
  Npc* npc = parent();
  const DiagonalDirectionParameter* placed = npc != nullptr ? npc->GetParameter<DiagonalDirectionParameter>() : nullptr;
  // The placement's direction wins over the action's own field.
  currentDirection = placed != nullptr ? placed->startingDirection() : startingDirection;
}

engine::Vec2 NoxBubbleAction::DirectionVector(DiagonalDirection d) {
  const engine::Transform& t = Owner().GetTransform();
  const engine::Vec3 right = t.Right();
  const engine::Vec3 up = t.Up();
  engine::Vec3 v{};
  switch (d) {
    case DiagonalDirection::topRight: v = right + up; break;
    case DiagonalDirection::topLeft: v = up - right; break;
    case DiagonalDirection::bottomRight: v = right - up; break;
    case DiagonalDirection::bottomLeft: v = right * -1.0f - up; break;
    case DiagonalDirection::none: return {0, 0};
  }
  // Normalising keeps the diagonal at the sheet's speed: with unrotated axes, (1, 1) becomes about
  // (0.71, 0.71).
  return v.XY().Normalized();
}

// Tests just the two sides the bubble is heading for, so a wall it has turned away from cannot
// turn it back. In a top right corner, topRight becomes topLeft in one frame, and the top contact
// makes that bottomLeft in the next.
DiagonalDirection NoxBubbleAction::Bounced(DiagonalDirection d) {
  const RoomContact out = OutsideRoom(parent());
  switch (d) {
    case DiagonalDirection::topRight:
      if (HitRight() || out.right) return DiagonalDirection::topLeft;
      if (HitAbove() || out.top) return DiagonalDirection::bottomRight;
      return d;
    case DiagonalDirection::topLeft:
      if (HitLeft() || out.left) return DiagonalDirection::topRight;
      if (HitAbove() || out.top) return DiagonalDirection::bottomLeft;
      return d;
    case DiagonalDirection::bottomRight:
      if (HitRight() || out.right) return DiagonalDirection::bottomLeft;
      if (HitBelow() || out.bottom) return DiagonalDirection::topRight;
      return d;
    case DiagonalDirection::bottomLeft:
      if (HitLeft() || out.left) return DiagonalDirection::bottomRight;
      if (HitBelow() || out.bottom) return DiagonalDirection::topLeft;
      return d;
    case DiagonalDirection::none:
      return d;
  }
  return d;
}

void NoxBubbleAction::DoUpdate() {
  const DiagonalDirection next = Bounced(currentDirection);
  if (next != currentDirection) {
    currentDirection = next;
    if (!bounceClip.IsNone() && !bounceClip.Get().empty()) PlayAnimation(bounceClip);
    // Set even when no bounce clip is configured; PlayIdle clears it.
    isPlayingBounceAnim = true;
  }
  const CharacterSheet* sheet = parent() != nullptr ? parent()->characterSheet() : nullptr;
  SetVelocity(DirectionVector(currentDirection) * (sheet != nullptr ? sheet->speed : 0.0f));
  Anim* anim = characterAnimation();
  // Waits until nothing is playing, so the bounce clip runs to its end before an idle clip
  // replaces it.
  if (anim != nullptr && !anim->isPlaying()) PlayIdle();
}

void NoxBubbleAction::PlayIdle() {
  isPlayingBounceAnim = false;
  PlayRandomClip(*this, idleClips);
}

void NoxBubbleAction::OnExit() {
  SetVelocity({0, 0});
  // Relies on opposite diagonals having enum values that add up to 3, such as 0 and 3 or 1 and 2,
  // so reordering the enum would break the reversal. `none` has no opposite and must stay as it
  // is, because OnEnter reads it as "not chosen yet".
  if (currentDirection != DiagonalDirection::none)
    currentDirection = static_cast<DiagonalDirection>(3 - static_cast<int>(currentDirection));
}

}  // namespace game
