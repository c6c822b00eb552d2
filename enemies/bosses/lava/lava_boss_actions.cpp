/*
 * Implements three graph actions: a branch on health, a timed shower of meteors and the drop of
 * one push block. The two spawners call Finish before they check anything, so a wrong setup leaves
 * an error in the log without holding up the state. The shower copies its settings into a Shower
 * and runs as a routine on the boss, while the block is placed within OnEnter. Both take y from
 * the height marker and z from the boss, so what they drop lies in the boss's own plane.
 */
#include "enemies/bosses/lava/lava_boss_actions.h"

#include "core/base/game_time.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/health_controller.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "objects/hazards/falling_meteor.h"
#include "objects/platforms/push_block.h"

namespace game {
namespace {

// The hero's hit boxes: what a meteor the boss drops may hurt, whatever its template says.
constexpr int FRIENDLY_HIT_BOX_LAYER = 9;

// Gives null for an unset field as well as for an empty reference, so callers need a single test
// for both.
engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) {
  return field.IsNone() ? nullptr : field.Get().object.Get();
}

// What a shower needs once its action has moved on: plain values and references, no action.
struct Shower {
  engine::Ref<engine::SceneObject> meteor;   // the template root, holding the FallingMeteor
  engine::Ref<engine::SceneObject> left;
  engine::Ref<engine::SceneObject> right;
  engine::Ref<engine::SceneObject> height;
  engine::Ref<Npc> boss;
  float delay = 0.0f;
  float interval = 0.0f;
  float duration = 0.0f;
};

// Resolves the references anew for each drop, since the template, the markers or the boss may go
// away while the shower runs. If one is missing the drop is skipped without a message, but the
// caller's count and clock go on.
void DropMeteor(const Shower& s) {
  engine::SceneObject* templ = s.meteor.Get();
  auto* prototype = templ != nullptr ? templ->GetComponent<FallingMeteor>() : nullptr;
  const engine::SceneObject* left = s.left.Get();
  const engine::SceneObject* right = s.right.Get();
  const engine::SceneObject* height = s.height.Get();
  const Npc* boss = s.boss.Get();
  if (prototype == nullptr || left == nullptr || right == nullptr || height == nullptr || boss == nullptr) return;
  // The bounds are read at the moment of the drop, so a marker that moves during the shower moves
  // the span with it.
  const float x = engine::Engine::Current().Service<engine::Random>().Range(left->GetTransform().Position().x,
                                                                           right->GetTransform().Position().x);
  const engine::Vec3 at{x, height->GetTransform().Position().y, boss->GetTransform().Position().z};
  // The cast gives null both when the pool returns nothing and when it returns another type, and
  // either way the drop is abandoned.
  auto* meteor = dynamic_cast<FallingMeteor*>(TemplatePool::Get(prototype, at, engine::Quat::Identity()));
  if (meteor == nullptr) return;
  // Scale and target mask are set before OnInit, so that the meteor starts with its final values.
  meteor->GetTransform().SetLocalScale(engine::Vec3::One());
  meteor->targetLayerMask = engine::LayerMask::Of(FRIENDLY_HIT_BOX_LAYER);
  meteor->OnInit(nullptr);
}

// Takes the Shower by value so that the coroutine keeps its own copy; a reference to the caller's
// local would dangle at the first suspension that outlives OnEnter.
engine::Routine RunShower(Shower s) {
  float elapsed = 0.0f;
  while (elapsed < s.delay) {
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
  elapsed = 0.0f;
  int count = 0;
  // The end is exclusive: with an interval of 1 and a duration of 5, meteors come at 0, 1, 2, 3
  // and 4, and none at 5.
  while (elapsed < s.duration) {
    // Drop number count is due at interval * count from the start, so frame lengths do not add up
    // to a drift. With an interval of 0.9, a long frame that takes elapsed from 0.8 to 2.0 finds
    // the drops for 0.9 and 1.8 both due.
    if (elapsed >= s.interval * static_cast<float>(count)) {
      DropMeteor(s);
      ++count;
      // Warned at the start: with no interval every test would pass at once, so one meteor is all.
      if (s.interval <= 0.0f) co_return;
      // Tests again without advancing the clock or yielding, so that drops owed after a long frame
      // are made up within that same frame.
      continue;
    }
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
}

}  // namespace

// --- CheckLavaBossPhaseAction ---

void CheckLavaBossPhaseAction::Fields(engine::FieldSink& f) {
  f.Add("phase1Event", phase1Event);
  f.Add("phase2Event", phase2Event);
}

void CheckLavaBossPhaseAction::OnEnter() {
  const Npc* boss = parent();
  const HealthController* health = boss != nullptr ? boss->healthController() : nullptr;
  // A boss without a health controller counts as above half. The division is in floating point:
  // with a maximum of 5 the limit is 2.5, so 3 is still phase 1 and 2 is phase 2.
  const bool above = health == nullptr || health->currentHealth() > health->maxHealth() / 2.0f;
  End(above ? phase1Event : phase2Event);
}

// --- LavaBossMeteorAttackAction ---

void LavaBossMeteorAttackAction::Fields(engine::FieldSink& f) {
  f.Add("meteorTemplate", meteorTemplate);
  f.Add("delay", delay);
  f.Add("interval", interval);
  f.Add("duration", duration);
  f.Add("leftBound", leftBound);
  f.Add("rightBound", rightBound);
  f.Add("spawnHeight", spawnHeight);
}

void LavaBossMeteorAttackAction::OnEnter() {
  Finish();
  Npc* boss = parent();
  if (boss == nullptr) return;
  engine::SceneObject* templ = meteorTemplate.IsNone() ? nullptr : TemplateRootOf(meteorTemplate.Get());
  // The template and markers are checked here once, because DropMeteor skips in silence and a
  // wrong setup would otherwise show only as a shower without meteors.
  if (templ == nullptr || templ->GetComponent<FallingMeteor>() == nullptr) {
    engine::Log::Error(Where("meteorTemplate") + ": no meteor template (a template whose root has a FallingMeteor)");
    return;
  }
  if (ObjectOf(leftBound) == nullptr || ObjectOf(rightBound) == nullptr || ObjectOf(spawnHeight) == nullptr) {
    engine::Log::Error(Where("leftBound") + ": the shower needs leftBound, rightBound and spawnHeight");
    return;
  }
  if (interval.Get() <= 0.0f)
    engine::Log::Warning(Where("interval") + ": an interval of 0 or less would drop meteors without end; one is dropped");
  // The three times are read now, so a graph variable that changes later does not alter a shower
  // already running.
  Shower s{engine::Ref<engine::SceneObject>(templ), engine::Ref<engine::SceneObject>(ObjectOf(leftBound)),
           engine::Ref<engine::SceneObject>(ObjectOf(rightBound)), engine::Ref<engine::SceneObject>(ObjectOf(spawnHeight)),
           engine::Ref<Npc>(boss), delay.Get(), interval.Get(), duration.Get()};
  boss->StartRoutine(RunShower(s), "LavaBossMeteorShower");
}

// --- LavaBossSpawnPushBlockAction ---

void LavaBossSpawnPushBlockAction::Fields(engine::FieldSink& f) {
  f.Add("pushBlockTemplate", pushBlockTemplate);
  f.Add("leftBound", leftBound);
  f.Add("rightBound", rightBound);
  f.Add("spawnHeight", spawnHeight);
}

void LavaBossSpawnPushBlockAction::OnEnter() {
  Finish();
  Npc* boss = parent();
  if (boss == nullptr) return;
  engine::SceneObject* templ = pushBlockTemplate.IsNone() ? nullptr : TemplateRootOf(pushBlockTemplate.Get());
  auto* prototype = templ != nullptr ? templ->GetComponent<PushBlock>() : nullptr;
  const engine::SceneObject* left = ObjectOf(leftBound);
  const engine::SceneObject* right = ObjectOf(rightBound);
  const engine::SceneObject* height = ObjectOf(spawnHeight);
  if (prototype == nullptr || left == nullptr || right == nullptr || height == nullptr) {
    engine::Log::Error(Where("pushBlockTemplate") +
                       ": the drop needs a push-block template, leftBound, rightBound and spawnHeight");
    return;
  }
  // The draw is in whole numbers: 1 takes the right bound, 0 the left. The block then lands on
  // that marker's exact x, not somewhere between the two as a meteor does.
  const bool rightSide = engine::Engine::Current().Service<engine::Random>().Range(0, 2) == 1;
  const float x = (rightSide ? right : left)->GetTransform().Position().x;
  const engine::Vec3 at{x, height->GetTransform().Position().y, boss->GetTransform().Position().z};
  auto* block = dynamic_cast<PushBlock*>(TemplatePool::Get(prototype, at, engine::Quat::Identity()));
  if (block == nullptr) return;
  block->GetTransform().SetLocalScale(engine::Vec3::One());
  block->OnInit(nullptr);
}

}  // namespace game
