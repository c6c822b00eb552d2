#pragma once

#include <vector>

#include "core/contracts/i_universe.h"
#include "core/controllers/box.h"
#include "core/doodads/doodad.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class BoxCollider;
class Collider;
class FieldSink;
class Rigidbody;
}  // namespace engine

namespace game {

class FixedUpdateService;
class ICharacterController;
class MovingPlatformCarry;

/// The level object that carries the hero. It does not move itself: whatever moves it (a state machine,
/// an animation, a path, a block) reports each displacement with `MoveCharacters`. A hero that touches it
/// becomes its rider; while it has one it takes part in the physics-step phases, dropping him in the
/// early phase once he no longer touches it and carrying him in the late phase (see MovingPlatformCarry
/// for the rule). Only the hero rides: an enemy's contact is ignored.
class MovingPlatform final : public Doodad, public IMovingPlatform {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- IMovingPlatform ---
  void HandleHit(engine::SceneObject& character) override;
  const IBox& box() const override;
  void MoveCharacters(engine::Vec2 displacement) override;

  const std::vector<engine::Ref<engine::SceneObject>>& charactersOnPlatform() const { return m_charactersOnPlatform; }
  engine::Vec2 lastMove() const { return m_lastMove; }
  void SetLastMove(engine::Vec2 value) { m_lastMove = value; }
  bool notConvex() const { return m_notConvex; }
  void SetNotConvex(bool value);
  bool boundToFixedUpdate() const { return m_boundToFixedUpdate; }

  /// Raised after every addition or removal of a rider.
  Delegate<> CharactersOnPlatformChanged{"MovingPlatform.CharactersOnPlatformChanged"};
  void DispatchCharactersOnPlatformChanged() { CharactersOnPlatformChanged.Invoke(); }

  void BindToFixedUpdateService();
  void UnbindFromFixedUpdateService();
  void EarlyFixedUpdate();
  void LateFixedUpdate();

  bool CharacterIsTouchingMe(const ICharacterController& controller);
  bool HitOnSide(const ICharacterController& controller);
  bool BackupMovingPlatformCheck(const ICharacterController& controller);
  void ValidateRigidbody();

  bool m_ignoreSides = false;
  bool m_notConvex = false;

  /// How far past the hero's side the probe that keeps a side rider reaches.
  static constexpr float SIDE_PROBE_DISTANCE = 0.025f;

private:
  bool BottomProbeHitsMe(const ICharacterController& controller);
  bool HeroRides() const;
  static MovingPlatformCarry& Carry();

  mutable Box m_box;
  std::vector<engine::Ref<engine::SceneObject>> m_charactersOnPlatform;
  bool m_started = false;
  engine::Vec2 m_lastMove{};
  bool m_boundToFixedUpdate = false;
  engine::Ref<FixedUpdateService> m_fixedUpdateService;
  engine::Ref<engine::BoxCollider> m_boxCollider;
  engine::Ref<engine::Collider> m_cachedCollider;
  engine::Ref<engine::Rigidbody> m_cachedRigidbody;
  engine::Vec2 m_colliderSize{};
};

}  // namespace game
