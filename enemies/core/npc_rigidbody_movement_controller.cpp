/*
 * Places an enemy's movement object and turns hits into a reaction. Init runs the base set-up,
 * centres the object on its parent and corrects its layer; later, HitTaken looks up the enemy
 * through npc() and either sends an event to the movement state machine or calls
 * FlashBonesWithColor. DrawGizmos only stores two axes, which Update draws while debug drawing is
 * enabled.
 */
#include "enemies/core/npc_rigidbody_movement_controller.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/characters/character_animation_controller.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/find_character.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_character_controller_movement_controller.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/settings/project_settings.h"
#include "engine/fsm/fsm.h"
#include "engine/render/debug_draw.h"

namespace game {
namespace {

// Without a current engine there are no project settings to ask, so the warning shows the bare
// layer number.
std::string LayerName(int layer) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<engine::ProjectSettings>().LayerName(layer) : std::to_string(layer);
}

}  // namespace

void NPCRigidbodyMovementController::Fields(engine::FieldSink& f) {
  MovementController::Fields(f);
  f.Add("m_rigidbodyController", m_rigidbodyController);
}

Npc* NPCRigidbodyMovementController::npc() const {
  // The flag goes up before the search, so a search that finds nothing is not repeated; once the
  // held enemy is gone this returns null without looking again.
  if (m_character.Get() == nullptr && !m_characterSearched) {
    m_characterSearched = true;
    if (Npc* found = FindCharacter(GetTransform())) m_character = engine::Ref<Npc>(found);
  }
  return m_character.Get();
}

ICharacter* NPCRigidbodyMovementController::character() const { return npc(); }

void NPCRigidbodyMovementController::Init() {
  MovementController::Init();
  // A zero local position puts the object exactly on its parent, whatever offset the template gave
  // it.
  GetTransform().SetLocalPosition({0, 0, 0});
  constexpr int layer = QuibLayers::_enemyCharacterControllers;
  if (Object().Layer() == layer) return;
  // The warning must come before SetLayer, since it prints the layer the object is still on.
  engine::Log::Warning(RealTimeText() + " " + Name() + " has it's MovementController on layer " +
                           LayerName(Object().Layer()) + " when it should be on layer " + LayerName(layer) +
                           ". Changing layers.",
                       &Object());
  Object().SetLayer(layer);
}

void NPCRigidbodyMovementController::HitTaken(engine::Vec2 /*direction*/) {
  const Npc* enemy = npc();
  if (enemy == nullptr) return;
  engine::Fsm* machine = movementFsm();
  if (machine == nullptr) {
    WarnNoMovementMachine(*enemy, *this);
  } else if (machine->HasState("getHit")) {
    machine->SendEvent("getHit");
  } else {
    FlashBonesWithColor({1, 0, 0, 1}, 0.1f, 2);
  }
}

void NPCRigidbodyMovementController::FlashBonesWithColor(engine::Color colour, float duration, int iterations) {
  // The enemy root is the parent of the machine's owner; its art hangs somewhere below it.
  engine::Transform* root = GetTransform().Parent();
  if (root == nullptr) return;
  const auto* animation = root->Object().GetComponentInChildren<CharacterAnimationController>();
  engine::bone::BoneRig* rig = animation != nullptr ? animation->boneAnim() : nullptr;
  if (rig == nullptr) return;
  rig->FlashAllBones(colour, 0.8f, engine::Color{0, 0, 0, 1}, 0.5f, duration, iterations, true);
}

void NPCRigidbodyMovementController::DrawGizmos(engine::Vec2 right, engine::Vec2 up) {
  // Normalised, both axes draw one unit long: a right of (3, 4) becomes (0.6, 0.8), so from (10,
  // 2) the red line ends at (10.6, 2.8).
  rightGizmos = right.Normalized();
  upGizmos = up.Normalized();
  showGizmos = true;
}

void NPCRigidbodyMovementController::Update() {
  if (!showGizmos || !engine::DebugDraw::Enabled()) return;
  const engine::Vec3 from = GetTransform().Position();
  engine::DebugDraw::Line(from, from + engine::Vec3{upGizmos.x, upGizmos.y, 0}, engine::Color{0, 1, 0, 1});
  engine::DebugDraw::Line(from, from + engine::Vec3{rightGizmos.x, rightGizmos.y, 0}, engine::Color{1, 0, 0, 1});
}

}  // namespace game
