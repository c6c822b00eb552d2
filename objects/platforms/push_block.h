#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"
#include "hero/i_push_block.h"
#include "objects/platforms/i_weight.h"

namespace engine {
class FieldSink;
}

namespace game {

class BaseController;
class IMovingPlatform;
class OvAudioSource;
class RoomChangeEvent;

/// A block with its own box controller that falls under gravity, rests on ground, is pushed and pulled
/// by the hero's block actions and weighs on what it stands on. Its moving platform, when it has one,
/// carries whoever stands on it by the block's own motion. A placed block goes back to the template pool
/// when it falls 2 units below the active room or the room changes; an enemy's block (`m_isOlmuck`) is
/// never pooled and never goes back.
class PushBlock final : public Doodad, public IPushBlock, public IWeight {
public:
  /// How far above the block's top the weight rays look for the hero, and how far past each side they start.
  static constexpr float WEIGHT_RAY_MARGIN = 0.25f;
  /// How far below the active room a block falls before it returns itself.
  static constexpr float FALL_OUT_DEPTH = 2.0f;

  void Fields(engine::FieldSink& f);

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void DoUpdate() override;

  /// A null parameter list is an empty one: spawned blocks are initialised so.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void Deactivate() override;
  bool supportsPooling() override { return !m_isOlmuck; }

  // --- IPushBlock ---
  engine::Vec2 velocity() const override;
  void SetVelocity(engine::Vec2 value) override;
  void SetQuibIsCurrentlyMoving(bool value) override;
  void SetQuibIsGrabbingMe(bool value) override { quibIsGrabbingMe = value; }
  bool enabled() const override { return IsEnabled(); }
  BaseController* controller() const override { return m_controller.Get(); }

  bool quibIsCurrentlyMoving() const { return m_quibIsCurrentlyMoving; }
  /// 1, or the hero's form + 1 while he stands on the block.
  int weight() override;

  const std::optional<engine::Vec3>& previousPosition() const { return m_previousPosition; }
  bool initialized() const { return m_initialized; }

  engine::Ref<OvAudioSource> m_pushSfx;
  bool m_isOlmuck = false;
  bool quibIsGrabbingMe = false;

private:
  engine::Routine AfterStepLoop();
  void HandleRoomChange(const RoomChangeEvent& e);
  void ReturnItself();
  /// The first hit of the ray that belongs to the hero, as his form + 1; 0 for none.
  int HeroWeightOn(const std::vector<engine::RaycastHit>& hits) const;

  std::optional<engine::Vec3> m_previousPosition;
  engine::Ref<IMovingPlatform> m_movingPlatform;
  bool m_quibIsCurrentlyMoving = false;
  std::int64_t m_initializedFrame = 0;
  engine::Ref<BaseController> m_controller;
  bool m_initialized = false;
  std::vector<engine::RaycastHit> m_weightHits;   // reused by the weight rays
};

}  // namespace game
