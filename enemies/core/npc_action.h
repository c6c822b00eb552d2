#pragma once

#include <cstdint>
#include <string>

#include "core/characters/character_action.h"
#include "engine/core/math/color.h"
#include "engine/core/scene/ref.h"

namespace game {

class CharacterAnimationController;
class Npc;

/// "graph/state/ActionType.field" for log lines that name where a graph is wrong; for every action of the
/// enemy library, the plain ones too.
std::string ActionWhere(engine::fsm::Action& action, const char* field);

/// Base of every enemy state-machine action. The machine runs on the enemy's movement object, a child of
/// the root that carries the `Npc`; this class finds that enemy, answers what an enemy senses of the hero
/// and its room, and gates the frame work: while the game is paused, or while an enemy that sleeps off
/// screen is out of view, the controller is disabled, the art is frozen and `DoUpdate` does not run.
/// Physics-step and exit hooks are not gated (the physics step is zero during a pause).
///
/// The graph contract of every enemy: the start state has no actions and leaves on "START" (sent at
/// every reset); "death" is a global transition to a death state that ignores globals and completes the
/// death once; "getHit" leads to the hit reactions, if the graph has any. Graphs declare
/// `"requires": {"events": ["START", "death"]}` so the lint rejects one that forgets either.
///
/// Facing: the character animation controller rewrites its own x scale every frame from `facingRight`,
/// so an action that writes an art scale directly also sets `facingRight` to the side it wrote.
class NpcAction : public CharacterAction {
public:
  /// Layers 8, 10, 16 and 28: what blocks an enemy's view of the hero.
  static constexpr std::uint32_t _defaultNpcLayerMask = 268502272u;

  /// The gate, then `DoUpdate` when not paused. Concrete actions override `DoUpdate`, not this.
  void OnUpdate() override;
  /// The per-frame work of a concrete action.
  virtual void DoUpdate() {}

  /// The `Npc` on the parent of the machine's owner, kept once found; none without one.
  Npc* parent();
  /// The enemy's animation controller, kept once found.
  CharacterAnimationController* animations();

  bool facingRight();
  void SetFacingRight(bool right);
  /// Off screen for an enemy that sleeps there, otherwise the game's pause state (none: not paused).
  bool paused();
  /// Whether the art's renderer overlaps the follow camera's box (touching edges do not count).
  bool isVisible();

  bool HitAbove();
  bool HitBelow();
  bool HitLeft();
  bool HitRight();
  bool HitWall();
  bool OnTerrainEdge();

  /// A clear line from the enemy root to the hero; false without a hero.
  bool CanSeePlayer();
  bool WithinSquaredDistanceToPlayer(float squaredDistance, bool requiresLineOfSight);
  bool quibIsRight();
  bool quibIsLeft();
  bool facingQuib();
  void FaceQuib();
  void UpdateAnimationFacing();
  void FaceThePlayer();
  void FaceRoomCenter();
  void FlashBonesWithColor(engine::Color colour, float duration, int iterations);
  void ResetBonesColors();

  /// The enemy root's world position (the machine's owner's parent); the owner's without one.
  engine::Vec2 rootPosition();
  /// Sends `event` when the graph set it, otherwise finishes: how every enemy action ends.
  void End(const engine::fsm::FsmEvent& event);
  /// "graph/state/ActionType" for log lines that name where a graph is wrong.
  std::string Where(const char* field);

private:
  engine::Transform* root();

  engine::Ref<Npc> m_parent;
  engine::Ref<CharacterAnimationController> m_animations;
  bool m_warnedNoParent = false;
  bool m_warnedNoRenderer = false;
};

}  // namespace game
