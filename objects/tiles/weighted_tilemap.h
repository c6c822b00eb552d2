#pragma once

#include <string>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "hero/i_weighted_tilemap.h"

namespace engine {
class Collider;
class FieldSink;
class TileMap;
}  // namespace engine

namespace game {

class BaseController;
class ICharacterController;
class IdEvent;
class Quib;

/// A block of tiles hanging between a top and a bottom location. What stands on it weighs it down: the
/// second form slowly, the heaviest form (or a block with the hero on it) ever faster; relieved, it rises
/// back, slowly at first, carrying whoever stands on it. An id event can deactivate the sinking for
/// good, after which it rises whatever stands on it. The hero hanging from its ledge counts too (the
/// ledge hang attaches him by hand).
class WeightedTilemap final : public engine::Component, public IWeightedTilemap {
public:
  /// How far above the map's top the sheet that finds what stands on it lies, and how thin it is.
  static constexpr float TEST_SHEET_GAP = 0.25f;
  static constexpr float TEST_SHEET_HEIGHT = 0.001f;
  /// The fastest it rises, and how close to an end counts as there.
  static constexpr float MAX_RISE_SPEED = 3.0f;
  static constexpr float END_STOP = 1e-4f;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // --- IWeightedTilemap ---
  void AddObject(BaseController& controller) override;
  void RemoveObject(BaseController& controller) override;

  /// The total weight on the map; `thingsToMove` gets the hand-attached controllers first, then those
  /// standing on it.
  int CountWeights(std::vector<BaseController*>& thingsToMove);
  int GetWeightOf(const ICharacterController& controller) const;
  bool IntersectsHorizontally(const ICharacterController& controller) const;
  /// The gameplay manager says paused; none counts as not paused.
  static bool paused();
  void HandleIdEvent(const IdEvent& e);

  float speed() const { return m_speed; }
  bool started() const { return m_started; }
  const engine::Bounds& bounds() const { return m_bounds; }

  engine::Ref<engine::TileMap> m_tileMap;
  engine::Ref<engine::SceneObject> m_topLocation;
  engine::Ref<engine::SceneObject> m_bottomLocation;
  std::string deactivateEventId;
  bool activated = true;

private:
  static int WeightOf(const ICharacterController& controller, const Quib* quib);
  void Recentre();
  /// The speed after one step under `weight`, with `dt` the step's pausable length.
  void UpdateSpeed(int weight, float dt);
  void Rise(const std::vector<BaseController*>& carried);
  void Sink(const std::vector<BaseController*>& carried, float dt);

  std::vector<engine::Collider*> m_thingsWeHit;      // scratch, reused every step
  std::vector<BaseController*> m_thingsToMove;       // scratch, reused every step
  engine::Bounds m_controllerTestBounds{};
  std::vector<engine::Ref<BaseController>> manuallyAttachedObjects;
  engine::Bounds m_bounds{};
  engine::Vec2 m_bottomPosition{};
  engine::Vec2 m_topPosition{};
  float m_speed = 0.0f;
  bool m_started = false;
  bool m_listening = false;
};

}  // namespace game
