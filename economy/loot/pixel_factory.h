#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec2.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

class TemplatePoolable;

/// One denomination of coin pieces and the looks a piece of that value may take.
struct PixelLootValues {
  std::int32_t coinValue = 0;
  std::vector<engine::AssetRef<engine::TemplateAsset>> pixelLootTemplates;
  void Fields(engine::FieldSink& f);
};

/// Pays a coin total out as pooled pieces of the available denominations, one piece every 0.05 s of
/// engine time (so a payout goes on while the game is paused), on the loot manager's object. Pieces are
/// made on first use, not preloaded at the start of a level: making and pooling bodies up front reorders
/// the physics world's contacts, which moves the hero off narrow ledges in existing routes.
class PixelFactory final : public engine::Component {
public:
  static constexpr std::int32_t MAX_PIXELS_TO_DROP = std::numeric_limits<std::int32_t>::max();
  static constexpr float SECONDS_BETWEEN_PIECES = 0.05f;

  void Fields(engine::FieldSink& f);
  /// Works out the smallest and largest denominations; without a piece worth 1 a total is often left
  /// partly unpaid, which is logged.
  void Awake() override;

  /// Starts paying `quantity` coins out at the position.
  void MakePixels(std::int32_t quantity, engine::Vec2 worldPosition);
  engine::Routine MakePixelsOverTime(std::int32_t quantity, engine::Vec2 worldPosition);
  /// A random denomination that fits in `totalToAward`; 0 when none does.
  std::int32_t PickAValue(std::int32_t totalToAward, std::int32_t pixelsMadeSoFar) const;
  /// One of the looks of a piece worth `coinValue`, or null.
  TemplatePoolable* GetTemplateKey(std::int32_t coinValue) const;

  std::int32_t smallestAwardableAmount() const { return m_smallestAwardableAmount; }
  std::int32_t largestAwardableAmount() const { return m_largestAwardableAmount; }

  std::vector<PixelLootValues> m_pixelLootTemplates;

private:
  std::int32_t m_smallestAwardableAmount = 0;
  std::int32_t m_largestAwardableAmount = 0;
};

}  // namespace game
