/*
 * Supplies the shared per-frame gate, physics helpers, input queries and wall probes for the
 * hero's actions. Each frame hook checks the pause first, then handles evolution input, and only
 * then lets the derived action's DoUpdate run. Velocity is read from and written to the movement
 * controller, so successive actions work on the same value. The lookups go through the hero
 * singleton and fall back to neutral answers when he or his controller is missing. The multi-hit
 * probes share one hit buffer, so each result must be used before the next probe.
 */
#include "hero/actions/quib_movement_action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/item_ids.h"
#include "core/base/layers/quib_layers.h"
#include "core/contracts/i_universe.h"
#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/base_controller.h"
#include "core/doodads/interactive_doodad.h"
#include "core/projectiles/projectile.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "framework/services/service_locator.h"
#include "framework/utils/bounds_utility.h"
#include "hero/quib.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

namespace {

constexpr std::uint32_t TERRAIN_AND_OBJECTS = QuibLayers::_defaultLayerMask;
/// Below this share of its length a ceiling face is a wall: sliding along it would divide by almost 0.
constexpr float SLIDE_MIN_RUN = 0.1f;

bool Held(ButtonCode c) { return ButtonInput::GetButton(c); }
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }

engine::Vec3 V3(engine::Vec2 v) { return {v.x, v.y, 0.0f}; }

// A collider counts as marked when its own object carries NoGrabOrSlide; the wall and ledge probes
// reject such surfaces.
bool Marked(const engine::Collider* c) { return c != nullptr && c->Object().GetComponent<NoGrabOrSlide>() != nullptr; }

float AngleDegrees(engine::Vec2 a, engine::Vec2 b) {
  const float lengths = a.Length() * b.Length();
  // A zero-length vector has no direction, so the angle is reported as 0 instead of dividing by
  // zero.
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
  const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// --- hooks ---

bool QuibMovementAction::IsPausedForQuib() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  // Both flags are needed: a pause that does not include the hero leaves his actions running.
  return m != nullptr && m->pauseData().paused() && m->pauseData().pauseQuib();
}

void QuibMovementAction::OnUpdate() {
  // A hero graph outside gameplay has no manager: that is "not paused", never a crash.
  if (IsPausedForQuib()) return;
  Quib* quib = hero();
  // A dying hero skips the evolution input, so his level cannot change here, but the current
  // action still updates.
  if (quib != nullptr && quib->isDying()) {
    DoUpdate();
    return;
  }
  // With this ability the level changes on the spot, with the same blast for going up or down, and
  // the current action carries on in the same frame. Without it, a devolve press only sends an
  // event.
  if (HasAbility("instaEvo")) {
    QuibStats* stats = quib != nullptr ? quib->stats() : nullptr;
    bool changed = false;
    if (evolveInput()) {
      if (stats != nullptr) stats->LevelUp();
      changed = true;
    } else if (devoInput()) {
      if (stats != nullptr) stats->LevelDown();
      changed = true;
    }
    if (changed && quib != nullptr) {
      if (QuibVfx* vfx = quib->quibVfx()) vfx->DevoBlast();
      if (QuibCombatController* combat = quib->combatController()) combat->DevoBlast();
    }
    DoUpdate();
    return;
  }
  if (devoInput()) {
    SendEvent(_devoAttack);
    // DoUpdate is skipped in this frame, so the action does not also act on the input that sent
    // the event.
    return;
  }
  DoUpdate();
}

void QuibMovementAction::OnFixedUpdate() {
  if (IsPausedForQuib()) return;
  DoFixedUpdate();
}

// --- velocity and gravity ---

engine::Vec2 QuibMovementAction::gravity() {
  const engine::Vec3 g = engine::Physics::Gravity();
  QuibMovementController* m = quibMovementController();
  // Without a movement controller, gravity stays unscaled.
  const float modifier = m != nullptr ? m->gravityModifier() : 1.0f;
  return engine::Vec2{g.x, g.y} * modifier;
}

engine::Vec2 QuibMovementAction::velocity() {
  QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->baseVelocity : engine::Vec2{};
}

void QuibMovementAction::SetVelocity(engine::Vec2 value) {
  if (QuibMovementController* m = quibMovementController()) m->baseVelocity = value;
}

void QuibMovementAction::ApplyQuibGravity(float gravityModifier) {
  BaseController* c = HeroController();
  if (c == nullptr) return;
  const float vertical = c->localVelocity().y;
  // Speed into a floor or ceiling already touched is cleared first. Otherwise gravity would pile
  // up while he stands, and a rising hero would hang under the ceiling until it wore off.
  if ((vertical < 0 && c->hitBelow()) || (vertical > 0 && c->hitAbove())) RemoveVerticalVelocity();
  // The modifier is the caller's argument, not the one gravity() applies. With gravity -10,
  // modifier 0.5 and a step of 0.02, the change is -0.1 along the controller's up.
  const float step = gravityModifier * engine::Physics::Gravity().y * GameTime::quibFixedDeltaTime();
  SetVelocity(velocity() + c->up() * step);
}

void QuibMovementAction::ApplyWorldGravity() {
  BaseController* c = HeroController();
  if (c == nullptr) return;
  const float vertical = c->localVelocity().y;
  if ((vertical < 0 && c->hitBelow()) || (vertical > 0 && c->hitAbove())) RemoveVerticalVelocity();
  // The step uses the general fixed delta time, not the hero's own as in ApplyQuibGravity.
  const float step = engine::Physics::Gravity().y * GameTime::fixedDeltaTime();
  SetVelocity(velocity() + c->up() * step);
}

// --- the hero and his input ---

Quib* QuibMovementAction::hero() { return Quib::instance(); }

engine::Vec2 QuibMovementAction::position() {
  const Quib* q = hero();
  if (q == nullptr) return {};
  const engine::Vec3 p = q->GetTransform().Position();
  return {p.x, p.y};
}

QuibMovementController* QuibMovementAction::quibMovementController() {
  Quib* q = hero();
  return q != nullptr ? q->quibMovementController() : nullptr;
}

QuibAnimationController* QuibMovementAction::animations() {
  Quib* q = hero();
  return q != nullptr ? q->animationController() : nullptr;
}

bool QuibMovementAction::facingRight() {
  const QuibMovementController* m = quibMovementController();
  // With no movement controller he counts as facing right, which keeps forward() and the input
  // queries defined.
  return m == nullptr || m->facingRight;
}

void QuibMovementAction::SetFacingRight(bool right) {
  if (QuibMovementController* m = quibMovementController()) m->facingRight = right;
}

bool QuibMovementAction::allowInput() {
  const QuibMovementController* m = quibMovementController();
  return m == nullptr || m->allowInput();
}

bool QuibMovementAction::HasAbility(std::string_view id) {
  const Quib* q = hero();
  return q != nullptr && q->HasAbility(id);
}

bool QuibMovementAction::evolveInput() {
  const Quib* q = hero();
  QuibStats* stats = q != nullptr ? q->stats() : nullptr;
  if (stats == nullptr || stats->level() >= 3) return false;
  // The level must be under both 3 and the current maximum: level 2 with a maximum of 2 refuses
  // the press.
  return stats->level() < stats->maxLevel() && Down(ButtonCode::Evo) && allowInput();
}

bool QuibMovementAction::devoInput() {
  const Quib* q = hero();
  // Level 1 is the lowest form, so there is nothing to devolve to.
  return q != nullptr && q->level() > 1 && Down(ButtonCode::Devo) && allowInput();
}

bool QuibMovementAction::slamInput() {
  return allowInput() && Held(ButtonCode::Down) && Down(ButtonCode::Action) && HasAbility("slamAttack");
}

bool QuibMovementAction::isRunning() {
  const QuibMovementController* m = quibMovementController();
  return m != nullptr && m->runInput();
}

bool QuibMovementAction::fastAttack() {
  ServiceLocator* locator = ServiceLocator::Get();
  const IInventoryService* items = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  const Quib* q = hero();
  if (items == nullptr || q == nullptr) return false;
  // Each item speeds up one form only, so the gloves do nothing at level 3 and level 1 has no fast
  // attack.
  if (q->level() == 2) return items->GetQuantity(ItemIds::SPEED_GLOVES) > 0;
  if (q->level() == 3) return items->GetQuantity(ItemIds::WIND_SABER) > 0;
  return false;
}

bool QuibMovementAction::playerIsPressingAnyDirection() {
  return Held(ButtonCode::Right) || Held(ButtonCode::Left) || Held(ButtonCode::Up) || Held(ButtonCode::Down);
}

bool QuibMovementAction::playerInputTowardsFacing() {
  return facingRight() ? Held(ButtonCode::Right) : Held(ButtonCode::Left);
}

bool QuibMovementAction::playerInputOppositeFacing() {
  return facingRight() ? Held(ButtonCode::Left) : Held(ButtonCode::Right);
}

bool QuibMovementAction::playerInputTowardsFacingDown() {
  // Down means the moment the button is pressed, not the downward direction.
  return facingRight() ? Down(ButtonCode::Right) : Down(ButtonCode::Left);
}

void QuibMovementAction::UpdateFacing() {
  if (!allowInput()) return;
  const bool left = Held(ButtonCode::Left);
  const bool right = Held(ButtonCode::Right);
  // Holding both directions keeps the current facing instead of flipping it every frame.
  if (left && right) return;
  if (facingRight() && left) SetFacingRight(false);
  else if (!facingRight() && right) SetFacingRight(true);
}

bool QuibMovementAction::UseInteractionTarget() {
  const Quib* q = hero();
  InteractiveDoodad* target = q != nullptr ? q->canInteract() : nullptr;
  if (target == nullptr) return false;
  target->Interact();
  return true;
}

// --- probes ---

BaseController* QuibMovementAction::HeroController() {
  QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->controller() : nullptr;
}

engine::Vec2 QuibMovementAction::forward() {
  const BaseController* c = HeroController();
  // The controller's own right is used, so probes follow its orientation; world right is the
  // fallback.
  const engine::Vec2 right = c != nullptr ? c->right() : engine::Vec2{1, 0};
  return facingRight() ? right : -right;
}

bool QuibMovementAction::AnyHitIsMarked(int count) const {
  // Only the first count entries belong to the latest probe.
  for (int i = 0; i < count; ++i)
    if (Marked(m_hits[std::size_t(i)].collider)) return true;
  return false;
}

bool QuibMovementAction::HandsHittingWall(float extraDistance) {
  const BaseController* c = HeroController();
  if (c == nullptr) return false;
  engine::RaycastHit hit;
  // The ray starts at the body's middle, 0.3 up, so half the width is spent reaching his edge.
  // With width 1 and an extra distance of 0.25 it is 0.75 long.
  const engine::Vec2 from = position() + c->up() * 0.3f;
  if (!engine::Physics::Raycast(V3(from), V3(forward()), hit, c->width() * 0.5f + extraDistance,
                                std::uint32_t(c->collisionLayerMask())))
    return false;
  return !Marked(hit.collider);
}

bool QuibMovementAction::FeetHittingWall(bool bothWays, float extraDistance) {
  const BaseController* c = HeroController();
  if (c == nullptr) return false;
  const engine::Vec2 from = position() - c->up() * 0.4f;
  const float length = c->width() * 0.5f + extraDistance;
  const auto mask = std::uint32_t(c->collisionLayerMask());
  int count = engine::Physics::RaycastAll(V3(from), V3(forward()), m_hits, length, mask);
  // One marked collider among the hits rejects this direction, even if an unmarked wall is hit
  // too. The hands probe judges only the single hit it gets.
  if (count > 0 && !AnyHitIsMarked(count)) return true;
  if (!bothWays) return false;
  // This overwrites m_hits, which is fine because the forward result has already been judged.
  count = engine::Physics::RaycastAll(V3(from), V3(-forward()), m_hits, length, mask);
  return count > 0 && !AnyHitIsMarked(count);
}

bool QuibMovementAction::RightWallIsClosest() {
  const BaseController* c = HeroController();
  if (c == nullptr) return false;
  const engine::Vec2 from = position() - c->up() * 0.4f;
  const float length = c->width() * 0.5f + 2.0f;
  const auto mask = std::uint32_t(c->collisionLayerMask());
  engine::RaycastHit right;
  engine::RaycastHit left;
  // No wall on the right answers false even when the left has none either, so false does not prove
  // a left wall. Equal distances count as right.
  if (!engine::Physics::Raycast(V3(from), V3(c->right()), right, length, mask)) return false;
  if (!engine::Physics::Raycast(V3(from), V3(-c->right()), left, length, mask)) return true;
  return right.distance <= left.distance;
}

bool QuibMovementAction::CanWallSlide() {
  const QuibMovementController* m = quibMovementController();
  if (m == nullptr || m->detachFromWallSlide || !HasAbility("wallSlide")) return false;
  // Hands and feet must both meet a wall ahead, so he does not slide on a ledge's lip or a low
  // step.
  return HandsHittingWall(0.025f) && FeetHittingWall(false, 0.025f);
}

bool QuibMovementAction::CanWallJump() {
  // The feet probe looks both ways, so he can jump off a wall behind him as well.
  return Down(ButtonCode::Jump) && HasAbility("wallJump") && FeetHittingWall(true, 0.31f);
}

engine::SceneObject* QuibMovementAction::ledgeGrabAnchor() {
  const QuibMovementController* m = quibMovementController();
  return m != nullptr ? m->ledgeGrabAnchor() : nullptr;
}

engine::SceneObject* QuibMovementAction::CanLedgeGrab() {
  QuibMovementController* m = quibMovementController();
  if (m == nullptr) return nullptr;
  // Every call with a movement controller destroys the previous anchor, even when no new ledge is
  // found. A pointer from an earlier call must not be used after this.
  if (engine::SceneObject* old = m->ledgeGrabAnchor()) engine::Destroy(old);
  m->SetLedgeGrabAnchor(nullptr);

  const BaseController* c = HeroController();
  // Only a falling, airborne hero may grab, so a jump is not caught on its way up.
  if (c == nullptr || velocity().y >= 0.0f || !HasAbility("ledgeGrab") || c->hitBelow()) return nullptr;
  // Feet blocked and hands free means the wall's top edge lies between the two probe heights.
  if (HandsHittingWall(0.25f) || !FeetHittingWall(false, 0.25f)) return nullptr;
  // Ground within 0.5 below his box refuses the grab, since he is about to land.
  if (engine::Physics::Raycast(V3(c->position()), V3(-c->up()), c->height() * 0.5f + 0.5f, TERRAIN_AND_OBJECTS))
    return nullptr;

  const engine::Vec2 p = position() + c->up() * 0.5f;
  IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  // The point above him must lie inside the active room, so he cannot hang from a ledge while
  // reaching out of it.
  if (room == nullptr || !BoundsUtility::Contains2D(room->bounds(), p.x, p.y)) return nullptr;

  // The downward ray starts just beyond his front edge, 0.5 above his position. With a length of
  // 0.7 and an upright hero, it finds tops down to 0.2 below his position.
  const engine::Vec2 from = p + forward() * (c->width() * 0.5f + c->terrainCheckDistance());
  const int count = engine::Physics::RaycastAll(V3(from), {0.0f, -1.0f, 0.0f}, m_hits, 0.7f,
                                                std::uint32_t(c->collisionLayerMask()));
  if (count <= 0 || AnyHitIsMarked(count)) return nullptr;
  const engine::RaycastHit* nearest = &m_hits[0];
  // The nearest hit is searched for, so the result does not depend on the order of the hits.
  for (int i = 1; i < count; ++i)
    if (m_hits[std::size_t(i)].distance < nearest->distance) nearest = &m_hits[std::size_t(i)];
  if (nearest->collider == nullptr) return nullptr;

  engine::SceneObject& anchor = engine::SceneObject::Create("ledgeGrabAnchor");
  anchor.GetTransform().SetPosition({nearest->point.x, nearest->point.y, 0.0f});
  // Parenting to the hit collider lets the anchor move along with the ledge.
  anchor.GetTransform().SetParent(&nearest->collider->GetTransform(), true);
  m->SetLedgeGrabAnchor(&anchor);
  return &anchor;
}

std::optional<engine::Vec2> QuibMovementAction::SlideAlongCeiling(engine::Vec2 normal, bool facingRight,
                                                                   engine::Vec2 velocity, engine::Vec2 up) {
  // This is the face's direction pointing ahead of the hero: facing right, a normal of (-0.6,
  // -0.8) gives (0.8, -0.6).
  const engine::Vec2 s = facingRight ? engine::Vec2{-normal.y, normal.x} : engine::Vec2{normal.y, -normal.x};
  // A rising direction means the normal does not lean back against his facing.
  // HandleMovingIntoSlopedCeiling filters such faces out before calling.
  if (s.y > 0) {
    engine::Log::Error("wat? facingRight: " + std::string(facingRight ? "True" : "False") + ", normal: (" +
                       engine::FormatFloat(normal.x) + ", " + engine::FormatFloat(normal.y) + ")");
    return std::nullopt;
  }
  // A near-vertical face is a wall: velocity.x / s.x would blow the vertical speed up.
  if (std::fabs(s.x) < SLIDE_MIN_RUN) return std::nullopt;
  // The slide applies only when the face turns him further down than he is already heading. It
  // keeps his horizontal speed: with up (0, 1), velocity (2, 3) along (0.8, -0.6) scales by 2.5 to
  // (2, -1.5), while (1, -2) is already steeper and gives none.
  if (AngleDegrees(-s, up) < AngleDegrees(-velocity, up)) return s * (velocity.x / s.x);
  return std::nullopt;
}

void QuibMovementAction::HandleMovingIntoSlopedCeiling() {
  BaseController* c = HeroController();
  if (c == nullptr) return;
  const engine::Vec2 v = velocity();
  // Falling at 45 degrees or steeper is left alone, as is a hero with no direction held or nothing
  // touching above.
  if (!(Held(ButtonCode::Left) || Held(ButtonCode::Right)) || v.y <= -std::fabs(v.x) || !c->hitAbove()) return;
  const bool right = facingRight();
  // The list is held locally because chosen points into it until the slide is computed.
  const std::vector<engine::RaycastHit> hits = c->GetTopHits();
  const engine::RaycastHit* chosen = nullptr;
  for (const engine::RaycastHit& h : hits) {
    const bool faces = right ? (h.normal.x < 0 && h.normal.y < 0) : (h.normal.x > 0 && h.normal.y < 0);
    if (!faces) continue;
    // Of the faces leaning against him, the one farthest ahead wins, as it is the one he is moving
    // into.
    if (chosen == nullptr || (right ? h.point.x > chosen->point.x : h.point.x < chosen->point.x)) chosen = &h;
  }
  if (chosen == nullptr) return;
  if (const std::optional<engine::Vec2> slid =
          SlideAlongCeiling({chosen->normal.x, chosen->normal.y}, right, v, c->up()))
    SetVelocity(*slid);
}

void QuibMovementAction::RedirectProjectile(Projectile& p) {
  const BaseController* c = HeroController();
  Quib* q = hero();
  if (c == nullptr || q == nullptr) return;
  const engine::Vec3 e = c->bounds().extents;
  const engine::Vec3 pp = p.GetTransform().Position();
  const engine::Vec2 hp = position();
  // The aim depends on where the projectile is relative to him: one level with his centre goes
  // straight ahead, a higher one goes upward. The height is divided by his half height, with a
  // guard for a flat box.
  engine::Vec2 d{facingRight() ? e.x : -e.x, e.y != 0.0f ? (pp.y - hp.y) / e.y : 0.0f};
  d = d.Length() > 1e-5f ? d.Normalized() : engine::Vec2{};
  const engine::Rigidbody* body = p.GetComponent<engine::Rigidbody>();
  // The rigidbody's velocity takes precedence; the projectile's own is used only without a body.
  const engine::Vec2 pv = body != nullptr ? engine::Vec2{body->Velocity().x, body->Velocity().y} : p.velocity();
  const float speed = pv.Length();
  // Half of the incoming vertical speed is blended in. With an aim of (0.707, 0.707) and an
  // incoming velocity of (-4, 0), this gives (2.83, 1.41).
  engine::Vec2 w{d.x * speed, (d.y * speed + pv.y) * 0.5f};
  w = w.Length() > 1e-5f ? w.Normalized() : engine::Vec2{};
  // Only the direction of w is kept, and the speed becomes 1.5 times the incoming one: that
  // example leaves at 6, about (5.37, 2.68). A projectile at rest stays at rest.
  p.Redirect(q, w * (1.5f * speed));
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::QuibBatProjectile);
}

}  // namespace game
