/*
 * Five state machine actions for a pig that is calm until it sees the hero or is struck. They
 * share the machine's bool "isAggrod": Aggro and the hit action set it, and no action here clears
 * it, so the anger lasts. Idle, walk, turn and hit choose their clip or way out by that flag, and
 * each action ends through Finish or a named event for the graph to follow. Timers count frame
 * time against clip lengths, apart from the calm walk's fixed duration.
 */
#include "enemies/walkers/truffle_pig_actions.h"

#include <cmath>

#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sheet.h"
#include "core/combat/combat_controller.h"
#include "core/controllers/base_controller.h"
#include "core/contracts/i_quib.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/util/random.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/machine.h"
#include "presentation/anim/anim.h"

namespace game {
namespace {

constexpr const char* AGGROD = "isAggrod";
// Compared with a squared distance, so the pig sees 5 units far, as 5 * 5 = 25.
constexpr float SIGHT_SQUARED = 25.0f;
constexpr float ANGRY_SPEED_FACTOR = 2.5f;
constexpr float NEAR_X = 0.6f;
constexpr float NEAR_Y = 1.0f;

bool Angry(NpcAction& action) {
  const engine::fsm::Variable* v = action.Machine().FindVariable(AGGROD);
  // The graph has to declare the bool: without it the pig reads as calm and SetAngry has nothing
  // to write to.
  return v != nullptr && v->Get<bool>();
}

void SetAngry(NpcAction& action) {
  if (engine::fsm::Variable* v = action.Machine().FindVariable(AGGROD)) v->Set(true);
}

void SetCombatActive(NpcAction& action, bool active) {
  Npc* npc = action.parent();
  CombatController* combat = npc != nullptr ? npc->combatController() : nullptr;
  if (combat != nullptr) combat->Object().SetActive(active);
}

// Writes the facing into the art holder (the animation controller's parent), which the controller's own
// per-frame facing does not touch.
void ArtFacing(NpcAction& action) {
  CharacterAnimationController* a = action.animations();
  engine::Transform* holder = a != nullptr ? a->GetTransform().Parent() : nullptr;
  if (holder == nullptr) return;
  engine::Vec3 scale = holder->LocalScale();
  // Taking the absolute value first makes repeated calls harmless and keeps the size: 1.5 and -1.5
  // both become 1.5 facing right and -1.5 facing left.
  scale.x = action.facingRight() ? std::fabs(scale.x) : -std::fabs(scale.x);
  holder->SetLocalScale(scale);
}

/// The hero's position less the pig's; none without a hero or an enemy.
bool HeroOffset(NpcAction& action, engine::Vec2& offset) {
  IQuib* hero = CharacterAction::quib();
  Npc* npc = action.parent();
  if (hero == nullptr || npc == nullptr) return false;
  const engine::Vec3 h = hero->quibTransform().Position();
  const engine::Vec3 p = npc->GetTransform().Position();
  // A positive x means the hero is to the right; callers compare that sign with the facing. On a
  // false return the offset is left as it was.
  offset = {h.x - p.x, h.y - p.y};
  return true;
}

// A calm pig that sees the hero turns angry and tells its graph; true when it did.
bool Aggro(NpcAction& action) {
  if (!action.WithinSquaredDistanceToPlayer(SIGHT_SQUARED, true)) return false;
  // Flag and combat object are set before the event goes out, so whatever state it leads to
  // already finds the pig angry.
  SetAngry(action);
  SetCombatActive(action, true);
  action.SendEvent("aggro");
  return true;
}

float StatSpeed(Npc* npc) {
  const CharacterSheet* sheet = npc != nullptr ? npc->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->speed : 0.0f;
}

// The upper bound is left out, so this yields 2, 3 or 4.
int FlavourInterval() { return engine::Engine::Current().Service<engine::Random>().Range(2, 5); }

}  // namespace

void TrufflePigIdleAction::Fields(engine::FieldSink& f) {
  f.Add("idleNormalClipName", idleNormalClipName);
  f.Add("idleAngryClipName", idleAngryClipName);
  f.Add("idleAngryFlavorClipName", idleAngryFlavorClipName);
}

void TrufflePigIdleAction::OnEnter() {
  m_idleAngryFlavorInterval = FlavourInterval();
  m_elapsedTime = 0.0f;
  ArtFacing(*this);
  if (Angry(*this)) {
    m_playing = Clip::angry;
    m_totalTime = PlayAnimation(idleAngryClipName);
  } else {
    // Entering the calm idle switches the combat object off; Aggro and the hit action switch it on
    // again.
    SetCombatActive(*this, false);
    m_playing = Clip::calm;
    m_totalTime = PlayAnimation(idleNormalClipName);
  }
  SetVelocity({0, 0});
}

void TrufflePigIdleAction::DoUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) ClipTimeUp();
  BaseController* c = controller();
  // This action applies no gravity in a fixed step, so off the ground it sets a constant falling
  // speed equal to gravity's y each frame.
  if (c != nullptr && !c->hitBelow()) c->SetVelocity({0, gravity().y});
  // Read once before Aggro can change it, so a pig roused in this frame is first tested for a hero
  // behind it in the next one.
  const bool angry = Angry(*this);
  engine::Vec2 d;
  // A hero at exactly the same x counts as neither side and does not end the idle.
  if (angry && HeroOffset(*this, d) && ((d.x > 0.0f && !facingRight()) || (d.x < 0.0f && facingRight()))) Finish();
  if (!angry) Aggro(*this);
}

void TrufflePigIdleAction::ClipTimeUp() {
  switch (m_playing) {
    case Clip::calm:
      Finish();
      return;
    case Clip::angry:
      m_elapsedTime = 0.0f;
      // OnEnter or the flavour branch has already played the clip once. With an interval of 3, the
      // first two timeouts count down to 2 and 1 and replay it, and the third reaches 0 and moves
      // on to the flavour clip: three plays in all. The replay keeps m_totalTime, as the clip is
      // the same.
      if (--m_idleAngryFlavorInterval >= 1) {
        PlayAnimation(idleAngryClipName);
        return;
      }
      m_totalTime = PlayAnimation(idleAngryFlavorClipName);
      m_playing = Clip::flavour;
      return;
    case Clip::flavour:
      m_idleAngryFlavorInterval = FlavourInterval();
      m_elapsedTime = 0.0f;
      m_totalTime = PlayAnimation(idleAngryClipName);
      m_playing = Clip::angry;
      return;
  }
}

void TrufflePigWalkAction::Fields(engine::FieldSink& f) {
  f.Add("normalWalkClipName", normalWalkClipName);
  f.Add("angryWalkClipName", angryWalkClipName);
}

void TrufflePigWalkAction::OnEnter() {
  m_totalNormalWalkDuration = 2.0f;
  m_elapsedWalkDuration = 0.0f;
  m_movementDirection = {facingRight() ? 1.0f : -1.0f, 0, 0};
  const bool angry = Angry(*this);
  // The speed is fixed at entry: a sheet speed of 2 gives 5 when angry. A pig roused during a calm
  // walk gets the faster speed when the walk is entered again.
  m_speed = StatSpeed(parent()) * (angry ? ANGRY_SPEED_FACTOR : 1.0f);
  ArtFacing(*this);
  PlayAnimation(angry ? angryWalkClipName : normalWalkClipName);
}

void TrufflePigWalkAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

void TrufflePigWalkAction::KeepClip(const std::string& clip) {
  Anim* anim = characterAnimation();
  if (anim == nullptr || clip.empty()) return;
  // DoUpdate calls this each frame, so a clip that is already current must be left alone;
  // restarting it would hold the walk at its first frames.
  if (anim->currentClip() == clip) return;
  anim->Stop();
  anim->Play(clip);
}

void TrufflePigWalkAction::DoUpdate() {
  m_elapsedWalkDuration += engine::Time::deltaTime();
  const engine::Vec2 walk{m_movementDirection.x * m_speed, 0.0f};
  if (Angry(*this)) {
    KeepClip(angryWalkClipName.Get());
    engine::Vec2 d;
    // One outcome per frame, in order of priority: facing the hero comes before attacking him, and
    // a hero in reach comes before a ledge or wall. The velocity is set just when none of them
    // applies.
    if (!facingQuib()) {
      SendEvent("quibOtherDirection");
    } else if (HeroOffset(*this, d) && std::fabs(d.x) <= NEAR_X && std::fabs(d.y) <= NEAR_Y) {
      SendEvent("nearQuib");
    } else if (OnTerrainEdge()) {
      Finish();
    } else if (HitWall()) {
      SendEvent("attackWall");
    } else {
      SetVelocity(walk);
    }
    return;
  }
  KeepClip(normalWalkClipName.Get());
  // These tests come before Aggro, so a calm pig whose time is up, or that meets a wall or ledge,
  // finishes without looking for the hero in that frame.
  if (m_elapsedWalkDuration >= m_totalNormalWalkDuration || HitWall() || OnTerrainEdge()) {
    Finish();
  } else if (!Aggro(*this)) {
    SetVelocity(walk);
  }
}

void TrufflePigTurnAction::Fields(engine::FieldSink& f) { f.Add("turnClipName", turnClipName); }

void TrufflePigTurnAction::OnEnter() {
  RemoveHorizontalVelocity();
  m_elapsedTime = 0.0f;
  m_totalTime = 0.0f;
  // The calm turn leaves m_totalTime at 0, which makes DoUpdate return early and keeps the facing
  // from flipping a second time.
  if (!Angry(*this)) {
    TurnDone();
    return;
  }
  m_totalTime = PlayAnimation(turnClipName);
  // A turn clip without length would leave the pig waiting for ever: it turns at once, as a calm pig does.
  if (m_totalTime <= 0.0f) TurnDone();
}

void TrufflePigTurnAction::DoUpdate() {
  if (m_totalTime <= 0.0f) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) {
    // Cleared before TurnDone for the same reason: another update in this state would otherwise
    // turn the pig back.
    m_totalTime = 0.0f;
    TurnDone();
  }
}

void TrufflePigTurnAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

void TrufflePigTurnAction::TurnDone() {
  // Only the flag changes here. The art holder's scale follows when idle or walk is next entered
  // and calls ArtFacing.
  SetFacingRight(!facingRight());
  Finish();
}

void TrufflePigAttackAction::Fields(engine::FieldSink& f) { f.Add("attackClipNames", attackClipNames); }

void TrufflePigAttackAction::OnEnter() {
  SetVelocity({0, 0});
  m_elapsedTime = 0.0f;
  m_totalTime = 0.0f;
  const std::vector<std::string>& clips = attackClipNames.Get();
  // An empty list has no entry to pick: the graph is wrong, and the attack is over at once.
  if (attackClipNames.IsNone() || clips.empty()) {
    engine::Log::Warning(Where("attackClipNames") + ": no attack clip to play");
    Finish();
    return;
  }
  // The upper bound is excluded, so with three clips the pick is 0, 1 or 2 and stays inside the
  // list.
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, static_cast<int>(clips.size()));
  const std::string& clip = clips[static_cast<std::size_t>(pick)];
  if (Anim* anim = characterAnimation()) {
    // Without an Anim the total stays 0, and the first DoUpdate ends the attack.
    m_totalTime = anim->GetLength(clip);
    if (anim->HasClip(clip)) anim->Play(clip);
  }
}

void TrufflePigAttackAction::DoUpdate() {
  // An empty clip list has already finished the action in OnEnter; this keeps a later update from
  // finishing it again.
  if (IsFinished()) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime >= m_totalTime) Finish();
}

void TrufflePigAttackAction::OnFixedUpdate() { ApplyNormalGravity(1.0f); }

void TrufflePigGetHitAction::Fields(engine::FieldSink& f) { f.Add("getHitClipName", getHitClipName); }

void TrufflePigGetHitAction::OnEnter() {
  SetCombatActive(*this, true);
  FlashBonesWithColor(engine::Color{1, 0, 0, 1}, 0.1f, 2);
  m_waiting = false;
  // An angry pig skips the hit clip and decides at once whether to turn. m_waiting is already
  // false, so DoUpdate adds nothing.
  if (Angry(*this)) {
    GetHitEnd();
    return;
  }
  SetAngry(*this);
  m_elapsedTime = 0.0f;
  m_totalTime = PlayAnimation(getHitClipName);
  m_waiting = true;
}

void TrufflePigGetHitAction::DoUpdate() {
  if (!m_waiting) return;
  m_elapsedTime += engine::Time::deltaTime();
  if (m_elapsedTime < m_totalTime) return;
  // Cleared first so that the closing event or Finish goes out once per hit.
  m_waiting = false;
  GetHitEnd();
}

void TrufflePigGetHitAction::GetHitEnd() {
  const engine::fsm::Variable* v = Machine().FindVariable("directionFacing");
  // A missing variable counts as 0, which points neither way and leads to Finish. With 1 and the
  // hero at offset x = -2 the pig faces away and asks to turn; at x = 2 it finishes.
  const int d = v != nullptr ? v->Get<int>() : 0;
  engine::Vec2 offset;
  if (HeroOffset(*this, offset) && ((d > 0 && offset.x < 0.0f) || (d < 0 && offset.x > 0.0f))) {
    SendEvent("turnToQuib");
    return;
  }
  Finish();
}

}  // namespace game
