/*
 * Steers the swamp boss fight after its first phase. The move action keeps a running direction and
 * a spin flag, turns when the side it runs at is hit, and writes a velocity in DoUpdate. The
 * last-one action counts the bosses still in play on entering its state and answers with one of
 * two events. The killer area copies its size from a reference collider and passes trigger
 * contacts to Clear, which starts an unrewarded death on the enemies it accepts.
 */
#include "enemies/bosses/swamp/swamp_boss_later_actions.h"

#include "core/characters/character_sheet.h"
#include "core/combat/hit_box.h"
#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"

namespace game {

// --- the running half ---

void SwampBossPhase2BMoveAction::Fields(engine::FieldSink& f) {
  f.Add("clockwiseSpinAnimation", clockwiseSpinAnimation);
  f.Add("counterClockwiseSpinAnimation", counterClockwiseSpinAnimation);
  f.Add("isSpinningClockwise", isSpinningClockwise);
  f.Add("currentDirection", currentDirection);
}

void SwampBossPhase2BMoveAction::InitStartingDirection() {
  // A direction already set is kept, so leaving the state and coming back does not restart the
  // circuit.
  if (currentDirection == Direction::none) {
    currentDirection = isSpinningClockwise.Get() ? Direction::left : Direction::right;
  }
}

void SwampBossPhase2BMoveAction::InverseDirection() {
  // Flag and direction must change together to stay on the same wall. Running left clockwise, the
  // next turn is up; after the switch the boss runs right counter-clockwise and its next turn is
  // again up. With the flag alone flipped, it would turn down at the left side. With no direction
  // yet, only the flag changes, and InitStartingDirection later picks the leg from it.
  isSpinningClockwise.Set(!isSpinningClockwise.Get());
  switch (currentDirection) {
    case Direction::up: currentDirection = Direction::down; break;
    case Direction::down: currentDirection = Direction::up; break;
    case Direction::left: currentDirection = Direction::right; break;
    case Direction::right: currentDirection = Direction::left; break;
    case Direction::none: break;
  }
}

SwampBossPhase2BMoveAction::Direction SwampBossPhase2BMoveAction::Turned(Direction d, bool clockwise) {
  switch (d) {
    case Direction::up: return clockwise ? Direction::right : Direction::left;
    case Direction::right: return clockwise ? Direction::down : Direction::up;
    case Direction::down: return clockwise ? Direction::left : Direction::right;
    case Direction::left: return clockwise ? Direction::up : Direction::down;
    case Direction::none: break;
  }
  return Direction::none;
}

engine::Vec2 SwampBossPhase2BMoveAction::UnitOf(Direction d) {
  switch (d) {
    case Direction::up: return {0, 1};
    case Direction::down: return {0, -1};
    case Direction::left: return {-1, 0};
    case Direction::right: return {1, 0};
    case Direction::none: break;
  }
  return {0, 0};
}

void SwampBossPhase2BMoveAction::OnEnter() {
  // A later entry runs on the way it was going.
  InitStartingDirection();
  const engine::fsm::FsmString& clip = isSpinningClockwise.Get() ? clockwiseSpinAnimation : counterClockwiseSpinAnimation;
  if (!clip.IsNone() && !clip.Get().empty()) PlayAnimation(std::string_view(clip.Get()));
}

bool SwampBossPhase2BMoveAction::HitOnRunningSide() {
  // Asks only about the side being run at. After a turn the boss may still touch the wall it just
  // left, and that contact must not turn it again.
  switch (currentDirection) {
    case Direction::up: return HitAbove();
    case Direction::down: return HitBelow();
    case Direction::left: return HitLeft();
    case Direction::right: return HitRight();
    case Direction::none: break;
  }
  return false;
}

void SwampBossPhase2BMoveAction::DoUpdate() {
  // At most one turn per update, made before the velocity is set so that the new leg starts at
  // once: running left clockwise into a wall gives up, so the velocity becomes (0, speed).
  if (HitOnRunningSide()) currentDirection = Turned(currentDirection, isSpinningClockwise.Get());
  Npc* npc = parent();
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  // Speed is read anew on each update; without an enemy or a sheet it is 0 and the boss stands
  // still.
  const float speed = sheet != nullptr ? sheet->speed : 0.0f;
  const engine::Vec2 unit = UnitOf(currentDirection);
  SetVelocity({unit.x * speed, unit.y * speed});
}

// Stops the body but leaves currentDirection alone for the next entry.
void SwampBossPhase2BMoveAction::OnExit() { SetVelocity({0, 0}); }

// --- the last one ---

void IsLastSwampBossPhase3Action::Fields(engine::FieldSink& f) {
  f.Add("yesEvent", yesEvent);
  f.Add("noEvent", noEvent);
}

void IsLastSwampBossPhase3Action::OnEnter() {
  const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // Null when the parent is not a third-phase boss; then no boss is left out of the count and none
  // is marked.
  auto* self = dynamic_cast<SwampBossPhase3Npc*>(parent());
  // The one asking, the waiting halves, and every other third-phase boss that has not asked yet: one
  // that already asked stays in play through its death delay, and two struck down in the same frame
  // (one bounce lands on both) would each count the other and the fight would have no last one.
  std::size_t left = 1 + scenes.FindComponents<SwampBossPhase2ANpc>().size();
  // With two third-phase bosses and no waiting half, the first to ask finds the other unasked,
  // gets 2 and sends noEvent; the second skips the first, gets 1 and sends yesEvent.
  for (const SwampBossPhase3Npc* other : scenes.FindComponents<SwampBossPhase3Npc>())
    if (other != self && !other->hasAskedIfLast()) ++left;
  // Marked before End, so the mark already stands whatever the event sets off.
  if (self != nullptr) self->MarkAskedIfLast();
  End(left == 1 ? yesEvent : noEvent);
}

// --- the killer ---

void SwampBossNpcKiller::Fields(engine::FieldSink& f) { f.Add("referenceCollider", referenceCollider); }

void SwampBossNpcKiller::Start() {
  Object().SetLayer(LAYER);
  engine::Vec3 p = GetTransform().Position();
  p.z = 0.0f;
  GetTransform().SetPosition(p);
}

void SwampBossNpcKiller::Update() {
  const engine::BoxCollider* reference = referenceCollider.Get();
  auto* own = GetComponent<engine::BoxCollider>();
  // Only the size is copied, on each update, so the area follows a reference that changes size
  // during play.
  if (reference != nullptr && own != nullptr) own->SetSize(reference->Size());
}

void SwampBossNpcKiller::OnTriggerEnter(engine::Collider& other) { Clear(other); }

// Contacts that last are tried again as well as new ones; repeats do no harm, because StartDeath
// returns at once for an enemy already dying.
void SwampBossNpcKiller::OnTriggerStay(engine::Collider& other) { Clear(other); }

const SwampBossPhase1Npc* SwampBossNpcKiller::OwnBoss() const {
  // The search starts at the parent, so a boss component on the area's own object would not be
  // found.
  for (const engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
    if (const auto* boss = t->Object().GetComponent<SwampBossPhase1Npc>()) return boss;
  return nullptr;
}

void SwampBossNpcKiller::Clear(engine::Collider& other) {
  // The halves come into play inside this area while the boss's death runs; they must live.
  if (const SwampBossPhase1Npc* boss = OwnBoss(); boss != nullptr && boss->isDying()) return;
  // Only a collider with a HitBox on its own object leads to an enemy; an owner that is no Npc is
  // passed over.
  const HitBox* box = other.Object().GetComponent<HitBox>();
  auto* enemy = box != nullptr ? dynamic_cast<Npc*>(box->owner()) : nullptr;
  if (enemy == nullptr || dynamic_cast<SwampBossPhase1Npc*>(enemy) != nullptr) return;
  // False means no loot, no evolving and no QuibKilledEnemyEvent; EnemyDiedEvent is still raised.
  enemy->StartDeath(false);
}

}  // namespace game
