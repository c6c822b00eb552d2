#pragma once

#include <cstdint>

#include "engine/core/math/vec3.h"
#include "engine/fsm/action.h"

namespace game {

// Rays and a radius test toward the hero and the terrain, run every frame while their state is active:
// a hit sends the success event, a miss the fail event when one is set (otherwise nothing). They are
// plain actions: they keep looking during a pause and while the enemy sleeps off screen.

/// A ray's direction: the owner's axes with `useTransformOrientation`, else the world's.
enum class RayDirection { up = 0, down = 1, left = 2, right = 3 };
/// The radius test's side; `none` takes the hero on every side.
enum class RadiusCastDirection { up = 0, down = 1, left = 2, right = 3, none = 4 };

/// The hero's hit boxes (layer 9, triggers).
inline constexpr std::uint32_t QUIB_HIT_BOX_MASK = 512u;

/// Looks for the hero's hit boxes along `direction` from `raycastOrigin` (or the owner): one ray with a
/// `height` of 0, else `rayCount` rays spread evenly over the height, lowest first, stopping at the first
/// hit.
class QuibRaycastWithHeightAction : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnUpdate() override;
  /// This frame's look; the skeleton guard's test derives from it.
  virtual bool IsRaycastSuccessful();

  engine::fsm::FsmFloat distance = 8.0f;
  RayDirection direction = RayDirection::up;
  bool useTransformOrientation = true;
  bool isDistanceInfinite = false;
  engine::fsm::FsmFloat height;
  engine::fsm::FsmInt rayCount = 1;
  engine::fsm::FsmObject raycastOrigin;
  engine::fsm::FsmEvent successEvent;
  engine::fsm::FsmEvent failEvent;

protected:
  /// One ray; drawn as a debug line when the run draws them.
  virtual bool CastRay(engine::Vec3 origin, engine::Vec3 direction, float length, std::uint32_t mask);
};

/// One ray from the owner toward the hero's hit boxes.
class QuibRaycastAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnUpdate() override;

  engine::fsm::FsmFloat distance = 8.0f;
  RayDirection direction = RayDirection::up;
  bool useTransformOrientation = true;
  bool isDistanceInfinite = false;
  engine::fsm::FsmEvent successEvent;
  engine::fsm::FsmEvent failEvent;
};

/// The height test against terrain and colliding level objects from the owner. Its fan steps by
/// height / n, so its top ray stays one step below the top of the height; its rays are not drawn.
class TerrainAndCollideDoodadRaycastWithHeightAction : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnUpdate() override;

  engine::fsm::FsmFloat distance = 8.0f;
  RayDirection direction = RayDirection::up;
  bool useTransformOrientation = true;
  bool isDistanceInfinite = false;
  engine::fsm::FsmFloat height;
  engine::fsm::FsmInt rayCount = 1;
  engine::fsm::FsmEvent successEvent;
  engine::fsm::FsmEvent failEvent;

protected:
  virtual bool CastRay(engine::Vec3 origin, engine::Vec3 direction, float length, std::uint32_t mask);
};

/// Whether the hero stands within `radius` of the owner, on the side `direction` names. Success sends
/// `successEvent`, or finishes when it is unset.
class NpcQuibRadiusCastAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnUpdate() override;

  engine::fsm::FsmFloat radius = 8.0f;
  RadiusCastDirection direction = RadiusCastDirection::up;
  bool useTransformOrientation = true;
  engine::fsm::FsmEvent successEvent;
  engine::fsm::FsmEvent failEvent;
};

}  // namespace game
