/*
 * Spawns copies of a template for an enemy, in two ways. NpcSpawnAction makes one enemy on enter,
 * optionally at a random offset, initialises it and is done. NpcRepeatingSpawnSceneObjectAction
 * starts the SpawnBeat routine on the enemy, which spawns after a delay and then at intervals
 * until StopBeat ends it. Both go through TemplateRootOf and SpawnCopy, and both write the enemy
 * into the spawn point field when it is unset.
 */
#include "enemies/actions/spawning/npc_spawn_action.h"

#include "core/base/game_time.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/actions/spawning/spawned_copy.h"
#include "enemies/core/npc.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"

namespace game {
namespace {

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) { return field.Get().object.Get(); }

/// The beat of the repeating spawner, held by the enemy's `Npc`. It keeps what it needs by value and by
/// Ref, so it outlives nothing: a template, spawn point or parent that dies ends its spawns.
engine::Routine SpawnBeat(engine::Ref<engine::SceneObject> templ, engine::Ref<engine::SceneObject> point,
                          engine::Ref<engine::SceneObject> parent, bool hasParent, float delay, float interval) {
  // The captured references point at the coroutine's own parameters, which live in its frame
  // across each wait. The Refs are read again at each spawn, so a template or point that has gone
  // makes the call do nothing.
  const auto spawn = [&]() {
    const engine::SceneObject* from = templ.Get();
    const engine::SceneObject* at = point.Get();
    if (from == nullptr || at == nullptr) return;
    SpawnCopy(*from, hasParent && parent.Get() != nullptr ? &parent.Get()->GetTransform() : nullptr,
              at->GetTransform().Position(), true);
  };
  float elapsed = 0.0f;
  // A delay of 0 or less skips the wait, and the first spawn happens as soon as the routine runs.
  while (elapsed < delay) {
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
  spawn();
  if (interval <= 0.0f) co_return;   // warned at enter: one object and no more, never one a frame
  elapsed = 0.0f;
  for (;;) {
    // With an interval of 1 and frames of 0.4 the sum goes 0.4, 0.8, 1.2 and spawns there. It
    // restarts from 0, not 0.2, so the interval is a minimum and one frame spawns at most one
    // object.
    if (elapsed >= interval) {
      elapsed = 0.0f;
      spawn();
    }
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
}

}  // namespace

// --- NpcSpawnAction ---

void NpcSpawnAction::Fields(engine::FieldSink& f) {
  f.Add("npcTemplate", npcTemplate);
  f.Add("spawnSpoint", spawnSpoint);
  f.Add("parentTo", parentTo);
  f.Add("randomizePositionInCircle", randomizePositionInCircle);
  f.Add("doNotRandomizeRadius", doNotRandomizeRadius);
  f.Add("radius", radius);
}

void NpcSpawnAction::OnEnter() {
  // Called before the checks, so the action is finished even when nothing is spawned.
  Finish();
  Npc* npc = parent();
  if (npc == nullptr) return;
  // Filling the field itself means the position lookup further down has an object to read.
  if (ObjectOf(spawnSpoint) == nullptr) spawnSpoint.Set({engine::Ref<engine::SceneObject>(npc->Object()), {}});
  engine::SceneObject* templ = TemplateRootOf(npcTemplate.Get());
  if (templ == nullptr || templ->GetComponent<Npc>() == nullptr) {
    engine::Log::Error(Where("npcTemplate") + ": no enemy template (a template whose root has an Npc)");
    return;
  }
  engine::Vec3 offset{};
  if (randomizePositionInCircle.Get()) {
    engine::Random& random = engine::Engine::Current().Service<engine::Random>();
    const float u = random.Range(-1.0f, 1.0f);
    const float v = random.Range(-1.0f, 1.0f);
    // The two random numbers only choose the direction; the distance is drawn apart from them.
    // With u 0.3 and v 0.4 the direction is 0.8 right and 0.6 up, and a fixed radius of 2 gives an
    // offset of (1.6, 1.2).
    const engine::Vec3 direction = (engine::Vec3::Up() * u + engine::Vec3::Right() * v).Normalized();
    const float distance = doNotRandomizeRadius.Get() ? radius.Get() : random.Range(0.0f, radius.Get());
    offset = direction * distance;
  }
  engine::SceneObject* under = ObjectOf(parentTo);
  // Without parentTo the copy becomes a sibling of the enemy, so it does not move with it. The
  // enemy's own parent may be null.
  engine::Transform* parentTransform = under != nullptr ? &under->GetTransform() : npc->GetTransform().Parent();
  const engine::Vec3 at = ObjectOf(spawnSpoint)->GetTransform().Position() + offset;
  engine::SceneObject* copy = SpawnCopy(*templ, parentTransform, at, false);
  // Started at once with no placement parameters; it takes its id from its name without "(Clone)".
  if (Npc* spawned = copy != nullptr ? copy->GetComponent<Npc>() : nullptr) spawned->OnInit(nullptr);
}

// --- NpcRepeatingSpawnSceneObjectAction ---

void NpcRepeatingSpawnSceneObjectAction::Fields(engine::FieldSink& f) {
  f.Add("template", template_);
  f.Add("spawnPoint", spawnPoint);
  f.Add("delay", delay);
  f.Add("interval", interval);
  f.Add("parentToNpc", parentToNpc);
}

// Finish is not called here, because the spawning goes on after enter.
void NpcRepeatingSpawnSceneObjectAction::OnEnter() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  if (ObjectOf(spawnPoint) == nullptr) spawnPoint.Set({engine::Ref<engine::SceneObject>(npc->Object()), {}});
  engine::SceneObject* templ = TemplateRootOf(template_.Get());
  if (templ == nullptr) {
    engine::Log::Error(Where("template") + ": no template to spawn");
    return;
  }
  if (interval.Get() <= 0.0f) {
    engine::Log::Warning(Where("interval") + ": an interval of 0 or less would spawn every frame; one object is spawned");
  }
  // The parent is the enemy itself with parentToNpc, else the enemy's own parent, or null when it
  // has none.
  engine::SceneObject* under = parentToNpc.Get() ? &npc->Object()
                               : npc->GetTransform().Parent() != nullptr ? &npc->GetTransform().Parent()->Object()
                                                                          : nullptr;
  // Ends a beat left from an earlier entry; otherwise its handle would be overwritten and two
  // beats would spawn side by side.
  StopBeat();
  // The handle belongs to the enemy that started the routine, so that enemy is remembered for
  // stopping it.
  m_beatOwner = engine::Ref<Npc>(npc);
  // Delay and interval are passed by value, so later changes to the fields take effect only on the
  // next entry.
  m_beat = npc->StartRoutine(SpawnBeat(engine::Ref<engine::SceneObject>(templ),
                                       engine::Ref<engine::SceneObject>(ObjectOf(spawnPoint)),
                                       engine::Ref<engine::SceneObject>(under), under != nullptr, delay.Get(),
                                       interval.Get()),
                             "NpcRepeatingSpawnSceneObjectAction");
}

void NpcRepeatingSpawnSceneObjectAction::OnExit() { StopBeat(); }
// Stopping the machine has to end the beat as well, since the routine runs on the enemy and not on
// the state.
void NpcRepeatingSpawnSceneObjectAction::OnMachineStopped() { StopBeat(); }

void NpcRepeatingSpawnSceneObjectAction::StopBeat() {
  // Only this spawner's routine: the enemy may run others (timers, other spawners) that must go on.
  if (Npc* owner = m_beatOwner.Get()) owner->StopRoutine(m_beat);
  // Clearing both makes a second call find no owner and do nothing, so exit and machine stop may
  // both come.
  m_beatOwner = {};
  m_beat = {};
}

}  // namespace game
