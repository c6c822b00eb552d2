/*
 * Moves a walking enemy that carries a platform, and reports to its state machine when the hero
 * rides, blocks or grabs it. The walk has two parts: an early fixed step, subscribed on entry,
 * decides turns, and the fixed update then moves the body and whoever stands on the platform. The
 * rider checks send an on or off event on each update that has a platform, one for a hero above
 * level 1 and one for level 1. The push action waits for a grab.
 */
#include "enemies/olmuck/olmuck_actions.h"

#include <vector>

#include "core/base/fixed_update_service.h"
#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/characters/character_sheet.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "objects/platforms/moving_platform.h"
#include "objects/platforms/push_block.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr std::uint32_t QUIB_CONTROLLER_MASK = 1u << OlmuckWalkAction::QUIB_CONTROLLER_LAYER;
// How far above the platform's top corners the rider check looks for the hero.
constexpr float RIDER_PROBE_HEIGHT = 0.25f;

bool IsHero(const engine::RaycastHit& hit) {
  const engine::SceneObject* o = hit.Object();
  return o != nullptr && o->GetComponent<IQuib>() != nullptr;
}

// No hero gives level 0, which neither rider check accepts.
int HeroLevel() {
  const IQuib* hero = CharacterAction::quib();
  return hero != nullptr ? hero->level() : 0;
}

// Without a sheet the speed is 0: the Olmuck stays put sideways but still falls.
float StatSpeed(Npc* npc) {
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->speed : 0.0f;
}

void HalfTurn(Npc& npc) {
  engine::Transform& t = npc.GetTransform();
  t.SetRight(t.Right() * -1.0f);
}

bool AnyHero(const std::vector<engine::RaycastHit>& hits) {
  for (const engine::RaycastHit& h : hits)
    if (IsHero(h)) return true;
  return false;
}

}  // namespace

// The platform is looked for on the Olmuck's own object and below it.
MovingPlatform* OlmuckPlatform(NpcAction& action) {
  Npc* npc = action.parent();
  return npc != nullptr ? npc->Object().GetComponentInChildren<MovingPlatform>() : nullptr;
}

// --- the walk ---

void OlmuckWalkAction::Fields(engine::FieldSink& f) { f.Add("m_clipName", m_clipName); }

void OlmuckWalkAction::OnEnter() {
  // A missing part is logged but does not end the state; the steps below test for what they need.
  Npc* npc = parent();
  if (npc == nullptr) {
    engine::Log::Error(RealTimeText() + " Parent not assigned properly for OlmuckWalkAction.");
  } else if (npc->animationController() == nullptr) {
    engine::Log::Error(RealTimeText() + " Cannot find AnimationController for OlmuckWalkAction.");
  } else if (npc->characterSheet() == nullptr) {
    engine::Log::Warning(RealTimeText() + " Missing a character sheet for " + npc->Object().Name());
  }
  SetVelocity({0, 0});
  m_verticalSpeed = 0.0f;
  m_movingPlatform = engine::Ref<MovingPlatform>(OlmuckPlatform(*this));
  m_turnedAroundLastFrame = false;
  // Entering again with a live subscription must not add a second one, or the early step would run
  // twice per fixed step and take its own first turn for a hero on both sides.
  if (m_subscribedTo.Get() != nullptr) return;
  if (FixedUpdateService* service = fixedUpdateService()) {
    service->AddEarlyFixedUpdate(*this, &OlmuckWalkAction::EarlyStep);
    m_subscribedTo = engine::Ref<FixedUpdateService>(service);
  }
}

void OlmuckWalkAction::DoUpdate() {
  Anim* anim = characterAnimation();
  // An empty clip name leaves the current animation running.
  if (anim != nullptr && !m_clipName.Get().empty()) anim->PlayIfNotPlaying(m_clipName.Get());
}

bool OlmuckWalkAction::HeroBlocksFront() {
  BaseController* c = controller();
  if (c == nullptr) return false;
  const std::vector<engine::RaycastHit> front = c->GetRightHits(FRONT_PROBE_DISTANCE, int(QUIB_CONTROLLER_MASK));
  if (!AnyHero(front)) return false;
  // A first-form hero riding the Olmuck's back also reaches into its front probe; he never turns it.
  // The top probes look on the controller's own layers, which leave out the hero's: they look on his
  // layer too for this test only.
  if (HeroLevel() > 1) return true;
  const int mask = c->collisionLayerMask();
  c->SetCollisionLayerMask(mask | int(QUIB_CONTROLLER_MASK));
  const bool riding = AnyHero(c->GetTopHits());
  // The mask must be put back before returning: EarlyStep hands the same mask to its ledge probe,
  // where the hero would otherwise count as ground.
  c->SetCollisionLayerMask(mask);
  return !riding;
}

void OlmuckWalkAction::EarlyStep() {
  if (paused()) return;
  Npc* npc = parent();
  BaseController* c = controller();
  if (npc == nullptr || c == nullptr) return;
  // Turns at a ledge or a wall, but just while standing; in the air a missing floor ahead means
  // nothing.
  if (c->hitBelow() && (!c->HitBelowRight(c->collisionLayerMask()) || c->hitRight())) HalfTurn(*npc);
  if (!HeroBlocksFront()) {
    m_turnedAroundLastFrame = false;
    return;
  }
  // The first blocked step turns the Olmuck round. If the next step is blocked as well, turning
  // did not help, so it sends "quibOn" instead of spinning on the spot. One step with a clear
  // front resets the flag.
  if (m_turnedAroundLastFrame) {
    SendEvent("quibOn");
    return;
  }
  m_turnedAroundLastFrame = true;
  HalfTurn(*npc);
}

void OlmuckWalkAction::OnFixedUpdate() {
  if (paused()) return;
  BaseController* c = controller();
  if (c == nullptr) return;
  // The walk moves by its own vertical speed, kept apart from the controller's velocity, which stays
  // zero: the controller's own step would move the box by it a second time. The speed moves the box
  // first and takes this step's gravity after, the order in which a box moved by its controller falls.
  c->SetVelocity({0, 0});
  // The sheet's speed has no direction, so facing gives the sign: speed 2 facing left over a 0.02
  // s step moves x by -0.04.
  const float s = c->right().x > 0.0f ? StatSpeed(parent()) : -StatSpeed(parent());
  const float t = engine::Time::fixedDeltaTime();
  c->Move({s * t, m_verticalSpeed * t});
  // Normal gravity, cleared against ground and ceiling as the shared gravity clears a velocity.
  if ((m_verticalSpeed < 0.0f && c->hitBelow()) || (m_verticalSpeed > 0.0f && c->hitAbove())) m_verticalSpeed = 0.0f;
  // On the ground the speed is cleared and then gains one step's gravity, so it never builds up
  // yet still presses down. With gravity -20 and steps of 0.02 s it rests at -0.4, a push of 0.008
  // units per step.
  m_verticalSpeed += gravity().y * GameTime::fixedDeltaTime();
  // Riders get the same sideways step as the Olmuck, without its vertical one.
  if (MovingPlatform* platform = m_movingPlatform.Get()) platform->MoveCharacters({s * t, 0});
}

void OlmuckWalkAction::OnExit() {
  Unsubscribe();
  SetVelocity({0, 0});
}

// Stopping the machine has to drop the subscription too, or the service would go on calling
// EarlyStep.
void OlmuckWalkAction::OnMachineStopped() { Unsubscribe(); }

void OlmuckWalkAction::Unsubscribe() {
  if (FixedUpdateService* service = m_subscribedTo.Get()) service->RemoveEarlyFixedUpdate(*this, &OlmuckWalkAction::EarlyStep);
  // Clearing the reference makes a second call harmless and lets the next entry subscribe again.
  m_subscribedTo = {};
}

// --- the rider checks ---

void CheckForQuibOnPlatformAction::OnEnter() {
  m_movingPlatform = engine::Ref<MovingPlatform>(OlmuckPlatform(*this));
  if (m_movingPlatform.Get() != nullptr) return;
  engine::Log::Warning(RealTimeText() + " CheckForQuibOnPlatformAction was not able to find a MovingPlatform. Finish()ing.");
  Finish();
}

void CheckForQuibOnPlatformAction::DoUpdate() {
  MovingPlatform* platform = m_movingPlatform.Get();
  if (platform == nullptr) return;
  bool on = false;
  // A level 1 hero on the platform yields "quibOff" here; the pixel check below covers him.
  if (HeroLevel() > 1) {
    const IBox& box = platform->box();
    const engine::Vec2 l = box.topLeftPosition();
    const engine::Vec2 r = box.topRightPosition();
    const engine::Vec3 left{l.x, l.y + RIDER_PROBE_HEIGHT, 0};
    const engine::Vec3 right{r.x, r.y + RIDER_PROBE_HEIGHT, 0};
    // Both corners are raised equally, so the ray spans the platform's width: corners at (-1, 2)
    // and (1, 2) give a ray at height 2.25, 2 units long.
    const float length = (right - left).Length();
    std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(left, engine::Vec3::Right(), hits, length, QUIB_CONTROLLER_MASK);
    on = AnyHero(hits);
    // The same line is cast back from the right end when the first ray finds no hero.
    if (!on) {
      hits.clear();
      engine::Physics::RaycastAll(right, engine::Vec3::Right() * -1.0f, hits, length, QUIB_CONTROLLER_MASK);
      on = AnyHero(hits);
    }
  }
  SendEvent(on ? "quibOn" : "quibOff");
}

void CheckForPixelQuibOnPlatformAction::OnEnter() {
  m_movingPlatform = engine::Ref<MovingPlatform>(OlmuckPlatform(*this));
  if (m_movingPlatform.Get() == nullptr) Finish();
}

void CheckForPixelQuibOnPlatformAction::DoUpdate() {
  MovingPlatform* platform = m_movingPlatform.Get();
  if (platform == nullptr) {
    // Losing the platform midway ends this state without an event.
    Finish();
    return;
  }
  const IQuib* hero = quib();
  bool riding = false;
  if (hero != nullptr && hero->level() == 1) {
    // Relies on the platform's own list of riders instead of rays; entries whose object is gone
    // are skipped.
    for (const engine::Ref<engine::SceneObject>& rider : platform->charactersOnPlatform())
      riding = riding || (rider.Get() != nullptr && rider->GetComponent<IQuib>() != nullptr);
  }
  SendEvent(riding ? "pixelQuibOn" : "pixelQuibOff");
}

// --- the push ---

void OnOlmuckPushedAction::Fields(engine::FieldSink& f) { f.Add("onOlmuckPushedEvent", onOlmuckPushedEvent); }

void OnOlmuckPushedAction::OnEnter() {
  Npc* npc = parent();
  // Looked up on the Olmuck's own object at each entry; without a block the state just waits.
  pushBlock = engine::Ref<PushBlock>(npc != nullptr ? npc->Object().GetComponent<PushBlock>() : nullptr);
}

void OnOlmuckPushedAction::DoUpdate() {
  PushBlock* block = pushBlock.Get();
  if (block == nullptr || !block->quibIsGrabbingMe) return;
  End(onOlmuckPushedEvent);
}

}  // namespace game
