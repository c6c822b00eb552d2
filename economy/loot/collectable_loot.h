#pragma once

#include <string>

#include "economy/loot/base_loot.h"
#include "engine/core/routine/routine.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// An item pickup dropped by the loot manager: shows its item's icon, and when the hero touches it gives
/// the item (food and heart pieces act at once) and rises away; left lying it shrinks away. Pooled.
class CollectableLoot final : public BaseLoot {
public:
  static constexpr float COLLECTABLE_AFTER = 0.25f;
  static constexpr float RISE_HEIGHT = 1.75f;
  static constexpr float RISE_SECONDS = 1.0f;
  static constexpr float SHRINK_SECONDS = 0.25f;
  static constexpr float SHRUNK_SCALE = 0.01f;

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void Update() override;

  /// Readies the pickup for `lootId` where it stands.
  void Init(const std::string& lootId);
  /// Gives the item once the pickup is collectable.
  void Award();

  const std::string& itemId() const { return m_itemId; }
  bool touched() const { return m_touched; }
  bool awarded() const { return m_awarded; }

  float m_minDisappearTime = 4.0f;
  float m_maxDisappearTime = 6.0f;

protected:
  bool IgnoresLanding() const override { return m_awarded; }

private:
  engine::Routine Lifetime(float seconds);

  std::string m_itemId;
  bool m_touched = false;
  bool m_awarded = false;
  float m_collectableGameTime = 0.0f;
  bool m_isDisappearing = false;
  float m_deleteTime = -1.0f;
};

}  // namespace game
