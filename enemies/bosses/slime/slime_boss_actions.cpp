/*
 * Implements the actions of a boss that keeps a number of spores alive, vomits projectiles and
 * reacts to hits. The spore supply spans two actions joined by the graph variable sporesToFire:
 * the idle action writes the shortfall and sends fireSpores, then the fire action waits for a
 * trigger in the attack animation, spawns that many copies and sets the variable back to 0.
 * SlimeBossHalved is the shared test that switches both the spore target and the vomit speed.
 */
#include "enemies/bosses/slime/slime_boss_actions.h"

#include <algorithm>
#include <cstdint>

#include "core/characters/character_sheet.h"
#include "core/combat/health_controller.h"
#include "core/projectiles/projectile_generator.h"
#include "enemies/actions/shooting/action_templates.h"
#include "enemies/actions/spawning/spawned_copy.h"
#include "enemies/core/npc.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/graph.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_singleton.h"

namespace game {
namespace {

constexpr const char* SPORES_TO_FIRE = "sporesToFire";
constexpr const char* SPORE = "spore";
constexpr const char* VOMIT_SPAWN_POINT = "vomitSpawnPoint";
constexpr const char* SPORE_TAG = "SlimeBossSpore";

// Prefers the rig on the object that carries the character animation and falls back to a search
// below the boss, so it also works without an Anim.
engine::bone::BoneRig* RigOf(NpcAction& action) {
  if (Anim* anim = action.characterAnimation())
    if (auto* rig = anim->sceneObject().GetComponent<engine::bone::BoneRig>()) return rig;
  return action.parent() != nullptr ? action.parent()->Object().GetComponentInChildren<engine::bone::BoneRig>() : nullptr;
}

// The object a graph's object variable holds, or null when the graph lacks it or left it unset. Asked
// without the machine's own warning, so that the caller's line is the only one.
engine::SceneObject* ObjectVariable(engine::fsm::Machine& machine, const std::string& name) {
  const auto& declared = machine.GetGraph().variables;
  // The type must match as well as the name: a variable of another kind counts as lacking, so the
  // object read below is not tried on it.
  const bool known = std::any_of(declared.begin(), declared.end(), [&](const engine::fsm::VariableDecl& d) {
    return d.name == name && d.type == engine::fsm::VarType{engine::fsm::VarKind::Object, false};
  });
  engine::fsm::Variable* v = known ? machine.FindVariable(name) : nullptr;
  if (v == nullptr || v->IsNone()) return nullptr;
  return v->Get<engine::fsm::ObjectValue>().object.Get();
}

}  // namespace

// The half is cut to a whole number: a maximum of 25 gives 12, so a boss at 12.5 does not yet
// count as halved. The maximum comes from the character sheet, not from the health controller.
int SlimeBossHalfHealth(Npc* boss) {
  const CharacterSheet* sheet = boss != nullptr ? boss->characterSheet() : nullptr;
  return sheet != nullptr ? sheet->maxHealth / 2 : 0;
}

bool SlimeBossHalved(Npc* boss) {
  const HealthController* health = boss != nullptr ? boss->healthController() : nullptr;
  // Without a health controller the answer is no; without a sheet the limit is 0, so only health
  // of 0 or less counts.
  return health != nullptr && health->currentHealth() <= static_cast<float>(SlimeBossHalfHealth(boss));
}

// --- SlimeBossInitAction ---

void SlimeBossInitAction::OnEnter() {
  FaceThePlayer();
  Finish();
}

// --- SlimeBossIdleAction ---

void SlimeBossIdleAction::Fields(engine::FieldSink& f) { f.Add("m_idleClipName", m_idleClipName); }

void SlimeBossIdleAction::OnEnter() {
  if (!m_idleClipName.IsNone() && !m_idleClipName.Get().empty()) PlayAnimation(m_idleClipName);
  m_sporeCountTimer = 0.0f;
  m_sporeCountInterval = 0.0f;
}

void SlimeBossIdleAction::DoUpdate() {
  const int target = SlimeBossHalved(parent()) ? _halvedSpores : _fullSpores;
  // Counted afresh by tag at each update, so a spore that is gone is made up for without any
  // bookkeeping between the actions.
  const int alive = static_cast<int>(engine::Engine::Current().Scenes().FindAllWithTag(SPORE_TAG).size());
  if (alive >= target) return;
  // Set before the event is sent, so that the number is in place when the fire action reads it.
  // With a target of 4 and 1 alive it would be 3.
  if (engine::fsm::Variable* v = Machine().FindVariable(SPORES_TO_FIRE)) v->Set(target - alive);
  Machine().SendEvent("fireSpores");
}

// --- SlimeBossFireSporesAction ---

void SlimeBossFireSporesAction::Fields(engine::FieldSink& f) { f.Add("m_attackClipName", m_attackClipName); }

void SlimeBossFireSporesAction::OnEnter() {
  engine::bone::BoneRig* rig = RigOf(*this);
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig == nullptr || fsm == nullptr) {
    engine::Log::Error(Where("m_attackAnim") + ": no bone animation to wait for the spore attack on");
    Finish();
    return;
  }
  // Must come before m_key is rebuilt, because a handler left from an earlier entry can be removed
  // only under the key it was added with.
  Unsubscribe();
  // The address keeps apart two instances of this action that run in a graph and state of the same
  // names.
  m_key = Machine().GraphName() + "/" + Machine().ActiveStateName() + "/" +
          std::to_string(reinterpret_cast<std::uintptr_t>(this));
  m_attackAnim = engine::Ref<engine::bone::BoneRig>(rig);
  // The handler captures this, so it must not outlive the action; FireSpores, OnExit and
  // OnMachineStopped each remove it.
  rig->AddUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_key, [this](const std::string& tag) {
    if (tag == _attackTag) FireSpores();
  });
  // Played after the handler is in place, so that a trigger early in the clip is not missed.
  if (!m_attackClipName.IsNone() && !m_attackClipName.Get().empty()) PlayAnimation(m_attackClipName);
}

void SlimeBossFireSporesAction::FireSpores() {
  // Removed before spawning, so a further trigger of the same tag in the clip does not bring a
  // second volley.
  Unsubscribe();
  engine::fsm::Variable* count = Machine().FindVariable(SPORES_TO_FIRE);
  const int spores = count != nullptr ? count->Get<int>() : 0;
  const engine::fsm::Variable* templVar = Machine().FindVariable(SPORE);
  engine::SceneObject* templ =
      templVar != nullptr ? TemplateRootOf(templVar->Get<engine::fsm::ObjectValue>()) : nullptr;
  if (spores > 0 && templ == nullptr) engine::Log::Error(Machine().GraphName() + ": variable \"spore\" holds no spore template");
  // Without a template the loop is skipped, yet the count is still cleared and the action
  // finishes, so the state does not hang.
  for (int i = 0; templ != nullptr && i < spores; ++i) {
    // Three spores use the points spore0, spore1 and spore2, while plain "spore" holds the
    // template. Numbering starts at 0 in each volley.
    const std::string name = SPORE + std::to_string(i);
    engine::SceneObject* point = ObjectVariable(Machine(), name);
    if (point == nullptr) {
      // A point the template lacks makes no spore there; the rest still come.
      engine::Log::Error(Machine().GraphName() + ": spawn point variable \"" + name + "\" is missing or unset");
      continue;
    }
    engine::Transform& at = point->GetTransform();
    engine::SceneObject* copy = SpawnCopy(*templ, &at, at.Position(), true);
    if (copy == nullptr) continue;
    copy->GetTransform().SetLocalPosition(engine::Vec3{});
    // Upright whatever way its point aims: the point's tilt is only the spore's heading, not its pose.
    copy->GetTransform().SetRotation(engine::Quat::Identity());
    // Initialised last, when position and rotation are final.
    if (Npc* spore = copy->GetComponent<Npc>()) spore->OnInit(nullptr);
  }
  // Cleared so that a later entry without a new count from the idle action spawns nothing.
  if (count != nullptr) count->Set(0);
  Finish();
}

void SlimeBossFireSporesAction::OnExit() { Unsubscribe(); }

void SlimeBossFireSporesAction::OnMachineStopped() { Unsubscribe(); }

// May be called repeatedly: clearing m_attackAnim makes the next call do nothing. The rig is held
// by Ref because it may be gone by then.
void SlimeBossFireSporesAction::Unsubscribe() {
  engine::bone::BoneRig* rig = m_attackAnim.Get();
  auto* fsm = Owner().GetComponent<engine::Fsm>();
  if (rig != nullptr && fsm != nullptr) rig->RemoveUserTriggerHandler(engine::Ref<engine::Fsm>(fsm), m_key);
  m_attackAnim = {};
}

// --- SlimeBossVomitAction ---

float SlimeBossVomitAction::Speed(float time, bool halved) {
  // time is a share of the whole attack, not seconds: 0 gives _startSpeed, 0.5 the midpoint and 1
  // _endSpeed, with the clamp holding the ends.
  const float speed = _startSpeed + (_endSpeed - _startSpeed) * std::clamp(time, 0.0f, 1.0f);
  return halved ? speed * _halvedFactor : speed;
}

void SlimeBossVomitAction::OnEnter() {
  m_time = 0.0f;
  m_elapsedTime = 0.0f;
  // DoUpdate divides by this, so it must stay above zero.
  m_totalTime = 3.0f;
}

void SlimeBossVomitAction::DoUpdate() {
  const float dt = engine::Time::deltaTime();
  m_elapsedTime += dt;
  // Runs from 0 to 1 while m_elapsedTime counts seconds: 1.5 s into the 3 s it stands at 0.5.
  m_time += dt / m_totalTime;
  const float speed = Speed(m_time, SlimeBossHalved(parent()));
  auto* generator = Owner().GetComponent<ProjectileGenerator>();
  engine::SceneObject* mouth = ObjectVariable(Machine(), VOMIT_SPAWN_POINT);
  // If the generator or the mouth is missing nothing is thrown, but the attack still runs its full
  // time.
  if (generator != nullptr && mouth != nullptr) {
    const engine::Vec3 forward = mouth->GetTransform().Forward();
    // The depth part of the aim is dropped without rescaling, so a forward of (0.6, 0, 0.8) at
    // speed 10 throws at (6, 0).
    generator->Throw(parent(), engine::Vec2{forward.x, forward.y} * speed, &mouth->GetTransform());
  }
  if (m_elapsedTime >= m_totalTime) Finish();
}

// --- SlimeBossGetHitAction ---

void SlimeBossGetHitAction::OnEnter() {
  FlashBonesWithColor(engine::Color{1, 0, 0, 1}, 0.1f, 2);
  if (AudioSingleton* audio = AudioSingleton::instance()) audio->PlaySound(AudioSingletonEnum::SlimeBossGetHit);
  // Finishes on entry, without waiting for the flash or the sound to end.
  Finish();
}

}  // namespace game
