/*
 * Steers an enemy at the hero once the chase has begun. Each update checks that the hero is alive
 * and visible, then starts, keeps or drops the chase by the enemy's place on camera and its
 * distance, and sets the velocity only while `follow` holds.
 */
#include "enemies/homing/homey_movement_action.h"

#include "core/characters/character_sheet.h"
#include "core/combat/health_controller.h"
#include "core/contracts/i_character.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {
namespace {

bool InsideCamera(engine::Vec2 p) {
  IQuibCamera* camera = IQuibCamera::instance();
  // Without a camera nothing counts as on screen, so no chase can start.
  if (camera == nullptr) return false;
  const engine::Bounds b = camera->cameraBounds();
  // The edges count as inside: a centre of 10 with an extent of 8 accepts 2 to 18.
  return p.x >= b.center.x - b.extents.x && p.x <= b.center.x + b.extents.x && p.y >= b.center.y - b.extents.y &&
         p.y <= b.center.y + b.extents.y;
}

bool HeroAlive(IQuib& hero) {
  auto* character = dynamic_cast<ICharacter*>(&hero);
  HealthController* health = character != nullptr ? character->healthController() : nullptr;
  // A hero without a health controller counts as alive.
  return health == nullptr || health->isAlive();
}

}  // namespace

void HomeyMovementAction::Fields(engine::FieldSink& f) { f.Add("stopFollowRange", stopFollowRange); }

void HomeyMovementAction::DoUpdate() {
  IQuib* hero = IQuib::instance();
  Npc* npc = parent();
  BaseController* body = controller();
  // Leaves both `follow` and the velocity untouched, so the chase resumes when these conditions
  // hold again.
  if (hero == nullptr || npc == nullptr || body == nullptr || !CanSeePlayer() || !HeroAlive(*hero)) return;
  engine::Transform& t = npc->GetTransform();
  const engine::Vec2 at = t.Position().XY();
  const engine::Vec2 toHero = hero->quibTransform().Position().XY() - at;
  const bool onScreen = InsideCamera(at);
  if (onScreen) follow = true;
  // At a range of 35, an off-screen homey 34 away keeps chasing and one 36 away gives up.
  if (follow && !onScreen && toHero.Length() > stopFollowRange.Get()) ResetFollow();
  if (!follow) return;
  const engine::Vec2 direction = toHero.Normalized();
  const CharacterSheet* sheet = npc->characterSheet();
  body->SetVelocity(direction * (sheet != nullptr ? sheet->speed : 0.0f));
  // Its right axis points away from the hero.
  if (engine::Dot(t.Right().XY(), direction) > 0.0f) t.SetRight(-t.Right());
}

void HomeyMovementAction::ResetFollow() {
  follow = false;
  if (BaseController* body = controller()) body->SetVelocity({});
}

}  // namespace game
