/*
 * Breaks a coin total into randomly chosen denominations and releases pooled pieces for them over
 * time. Awake has to run first: it derives the smallest value, which ends a payout, and the
 * largest, which bounds the choice. MakePixels then starts a routine that asks PickAValue for a
 * value, GetTemplateKey for one of its looks and the pool for a piece, until the remainder is too
 * small to pay.
 */
#include "economy/loot/pixel_factory.h"

#include <algorithm>
#include <string>

#include "core/base/pool/template_pool.h"
#include "core/base/pool/template_poolable.h"
#include "economy/loot/pixel_loot.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"

namespace game {

namespace {

// An unset asset, a template without a root and a root without the component all give null, for
// which MakePixelsOverTime makes no piece.
TemplatePoolable* PoolableOf(const engine::AssetRef<engine::TemplateAsset>& asset) {
  const engine::TemplateAsset* templ = asset.Get();
  engine::SceneObject* root = templ != nullptr ? templ->Root() : nullptr;
  return root != nullptr ? root->GetComponent<TemplatePoolable>() : nullptr;
}

}  // namespace

void PixelLootValues::Fields(engine::FieldSink& f) {
  f.Add("coinValue", coinValue);
  f.Add("pixelLootTemplates", pixelLootTemplates);
}

void PixelFactory::Fields(engine::FieldSink& f) { f.Add("m_pixelLootTemplates", m_pixelLootTemplates); }

void PixelFactory::Awake() {
  // Starting from the opposite extremes lets the first entry replace both: values 1, 5 and 20 end
  // as 1 and 20.
  m_smallestAwardableAmount = std::numeric_limits<std::int32_t>::max();
  m_largestAwardableAmount = std::numeric_limits<std::int32_t>::min();
  bool hasOne = false;
  for (const PixelLootValues& values : m_pixelLootTemplates) {
    m_smallestAwardableAmount = std::min(m_smallestAwardableAmount, values.coinValue);
    m_largestAwardableAmount = std::max(m_largestAwardableAmount, values.coinValue);
    hasOne = hasOne || values.coinValue == 1;
  }
  if (!hasOne) {
    // Every coin entry of a loot table counts one coin: without a piece worth 1, small drops vanish.
    engine::Log::Error("PixelFactory: no denomination is worth 1 coin; totals that the others cannot make are "
                       "partly lost",
                       &Object());
  }
}

void PixelFactory::MakePixels(std::int32_t quantity, engine::Vec2 worldPosition) {
  StartRoutine(MakePixelsOverTime(quantity, worldPosition));
}

engine::Routine PixelFactory::MakePixelsOverTime(std::int32_t quantity, engine::Vec2 worldPosition) {
  std::int32_t made = 0;
  std::int32_t remaining = quantity;
  // With values 5 and 10, a quantity of 12 is paid as 10 or as 5 and 5; the remaining 2 is below 5
  // and ends the loop.
  while (remaining >= m_smallestAwardableAmount) {
    const std::int32_t value = PickAValue(remaining, made);
    ++made;
    // A value of zero would leave the remainder as it was and the loop without an end.
    if (value <= 0) co_return;
    if (TemplatePoolable* templ = GetTemplateKey(value)) {
      const engine::Vec3 at{worldPosition.x, worldPosition.y, 0.0f};
      TemplatePoolable* piece = TemplatePool::Get(templ, at, engine::Quat{});
      if (auto* pixel = dynamic_cast<PixelLoot*>(piece)) {
        // The position must be set before ReadyForTheWorld, which reads it back from the
        // transform. That reset leaves coinValue alone, so a reused piece needs its new worth set
        // here.
        pixel->GetTransform().SetPosition(at);
        pixel->ReadyForTheWorld();
        pixel->coinValue = value;
      }
    }
    remaining -= value;
    co_await engine::Seconds(SECONDS_BETWEEN_PIECES);
  }
}

// With 7 to award, a largest value of 5 and no piece made yet, the lower bound is 7 - 5 *
// 2147483646 = -10737418223, so the upper limit alone decides.
std::int32_t PixelFactory::PickAValue(std::int32_t totalToAward, std::int32_t pixelsMadeSoFar) const {
  // 64-bit: the lower bound's product overflows 32 bits for any real denomination.
  const std::int64_t lowest = static_cast<std::int64_t>(totalToAward) -
                              static_cast<std::int64_t>(m_largestAwardableAmount) *
                                  (static_cast<std::int64_t>(MAX_PIXELS_TO_DROP) - pixelsMadeSoFar - 1);
  std::vector<std::int32_t> eligible;
  for (const PixelLootValues& values : m_pixelLootTemplates) {
    if (values.coinValue <= totalToAward && values.coinValue >= lowest) eligible.push_back(values.coinValue);
  }
  if (eligible.empty()) return 0;
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, static_cast<int>(eligible.size()));
  return eligible[static_cast<std::size_t>(pick)];
}

// The first entry with this value decides, even when its list of looks is empty.
TemplatePoolable* PixelFactory::GetTemplateKey(std::int32_t coinValue) const {
  for (const PixelLootValues& values : m_pixelLootTemplates) {
    if (values.coinValue != coinValue) continue;
    if (values.pixelLootTemplates.empty()) return nullptr;
    const int pick = engine::Engine::Current().Service<engine::Random>().Range(
        0, static_cast<int>(values.pixelLootTemplates.size()));
    return PoolableOf(values.pixelLootTemplates[static_cast<std::size_t>(pick)]);
  }
  return nullptr;
}

}  // namespace game
