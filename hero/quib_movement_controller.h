#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/movement_controller.h"
#include "engine/core/math/vec2.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"
#include "hero/push_block_finder.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class IPushBlock;
class Quib;
class StatusEffectController;

/// The hero's movement component, on a child of the hero next to his movement state machine. The
/// machine's actions choose the hero's motion and write it as `baseVelocity`; each physics step this
/// component writes it, plus the status effects' extra velocity, into the hero's box controller. It is
/// also the one place the rest of the game pushes the hero's machine (the forcing events), keeps the
/// reasons that block player input, computes walk and run speed, blends the push of a wall jump, queues
/// bounce heights for the next jump and times the drop through jump-through tiles.
class QuibMovementController final : public MovementController {
public:
  /// Game seconds after a Down press during which jump-through tiles let the hero drop.
  static constexpr float FALL_THROUGH_WINDOW = 0.2f;
  /// Where Down + Jump looks for a jump-through tile below: the terrain, and the two layers a tile
  /// switches between (8 while it lets the hero pass, 28 while it holds him).
  static constexpr int JUMP_THROUGH_MASK = (1 << 8) | (1 << 10) | (1 << 28);

  void Fields(engine::FieldSink& f);

  /// The hero (Quib::instance).
  ICharacter* character() const override;
  /// The hero's box controller on his root object.
  BaseController* controller() const override;
  void Awake() override;
  /// Called twice by the hero's set-up: the first call sets up and leaves the machine disabled, flagged to
  /// restart; the second enables, restarts and starts it.
  void Init() override;
  /// Writes the knock-back direction into "quibVelocity" and sends "getHit".
  void HitTaken(engine::Vec2 direction) override;
  void Update() override;
  void FixedUpdate() override;
  /// The state trace: one information line "Quib state: <path> form <level> at (<x>, <y>)" each time the
  /// machine's state path or the hero's form differs from the last line. The path is the main machine's
  /// state, then "/" and each running sub-machine's state. Sampled once a frame, so a state left in the
  /// tick it was entered never shows.
  void LateUpdate() override;
  /// The main machine's state followed by each running sub-machine's ("Swim/A2Swim"); empty before the
  /// machine has a state.
  std::string StatePath() const;

  // --- velocity ---
  engine::Vec2 velocity() const { return baseVelocity + extraVelocity(); }
  /// Zero while a live ledge anchor is set, else the status effects' applied extra velocity.
  engine::Vec2 extraVelocity() const;
  /// The cached level speed times the status effects' speed modifier.
  float movementSpeed() const;
  float gravityModifier() const;
  /// Caches the current level's speed (the ground states refresh it; a change of form alone does not).
  void UpdateMovementSpeed();
  float GetWalkSpeed(bool useInput) const;
  /// Input allowed, the form has "run", Run held with Left or Right.
  bool runInput() const;

  // --- wall jump ---
  bool wallJumping() const;
  /// The push fading from its initial value to 0 over the window; 0 (with a log line) outside it.
  float wallJumpHorizontalVelocityModifier() const;

  // --- jump-through tiles ---
  bool canJumpDown();
  bool shouldFallThrough() const { return m_fallThroughElapsedTime < FALL_THROUGH_WINDOW; }

  // --- input blocking ---
  bool allowInput() const { return m_deactivateInputIds.empty(); }
  /// `inputDesired` false lists `key` (once); true removes it. Empty and null keys are the same key.
  void InputActive(std::string_view key, bool inputDesired);
  const std::vector<std::string>& deactivateInputIds() const { return m_deactivateInputIds; }

  // --- the machine's variables ---
  bool quibIsWallSliding() const;
  bool quibIsAttackingHorizontally() const;
  /// The main machine's active state is "Swim".
  bool nonBruiserQuibIsSwimming() const;
  /// A pushable block right in front of the hero, on the side he faces.
  bool facingPushBlock() const { return GetPushBlock() != nullptr; }
  /// That block, or none (also before the first set-up made the finder).
  IPushBlock* GetPushBlock() const;

  // --- forcing the machine ---
  void Idle();
  /// "forceIdle", no walk shift, no velocity.
  void Respawn();
  /// Queues `bounceDistance` as the next jump's height and sends "forceJump"; nothing while dying.
  void Bounce(float bounceDistance, bool overrideJumpPress);
  void BounceNoSound(float bounceDistance);
  void ForceMove(bool moveRight);
  void BitStreamed();
  void Celebrate();
  void EnterWater();
  void ExitWater();
  /// Snaps to ground at the next room change, pausing the world around it.
  void GoToGroundAtRoomChange();

  /// The ledge the hero hangs on, or none; a destroyed anchor reads as none.
  engine::SceneObject* ledgeGrabAnchor() const { return m_ledgeGrabAnchor.Get(); }
  void SetLedgeGrabAnchor(engine::SceneObject* anchor);

  /// The block the grab took hold of, kept for the push and the pull until the next grab. A destroyed
  /// block, or one back in its pool (inactive), reads as none.
  IPushBlock* grabbedBlock() const;
  void SetGrabbedBlock(IPushBlock* block);

  engine::Ref<BaseController> m_characterController;   // the hero's box controller (root object)
  engine::Vec2 baseVelocity{};
  float lastGameTimeTouchingGround = 0.0f;
  float lastGameTimeNotTouchingGround = 0.0f;
  float horizontalVelocityShift = 0.0f;   // added to every walk speed; nothing sets it
  float lastGameTimeWallSliding = 0.0f;
  bool detachFromWallSlide = false;
  bool disableNextJumpSfx = false;
  float customNextJumpHeight = 0.0f;
  bool customJumpHeightQueued = false;
  bool overrideJumpPress = false;
  float wallJumpInitialHorizontalVelocityModifier = 0.0f;
  float wallJumpStartGameTime = 0.0f;
  float wallJumpEndGameTime = std::numeric_limits<float>::lowest();
  bool isJumpingUp = false;

  bool initialized() const { return m_initialized; }
  float m_currentMovementSpeed = 0.0f;   // the level's speed as last cached

private:
  /// The hero this controller moves: the Quib on an ancestor, found once and kept.
  Quib* Hero() const;
  StatusEffectController* Effects() const;
  /// Sends `event` to the main machine, when there is one.
  void Send(const char* event);
  bool BoolVariable(const char* name) const;
  void OnActiveRoomChanged();
  engine::Routine SnapAfterRoomChange();

  engine::Ref<engine::SceneObject> m_ledgeGrabAnchor;
  engine::Ref<IPushBlock> m_grabbedBlock;
  std::optional<PushBlockFinder> m_pushBlockFinder;   // made by the first set-up
  mutable engine::Ref<Quib> m_hero;   // none until the first search finds him
  std::vector<engine::RaycastHit> m_cachedBottomHits;
  std::vector<std::string> m_deactivateInputIds;
  float m_fallThroughElapsedTime = 0.31f;
  bool m_initialized = false;
  bool m_waitingForRoomChange = false;
  std::string m_tracedPath;   // what the last state-trace line said
  int m_tracedLevel = 0;
};

}  // namespace game
