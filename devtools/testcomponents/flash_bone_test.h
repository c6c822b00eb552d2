#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/math/color.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}
namespace engine::bone {
class BoneRig;
}

namespace game {

/// For a test scene: a copy of `animTemplate` runs "run" and, every five seconds, takes the start colour
/// and flashes every bone from the start colour and weight to the ending ones, so the flash can be judged.
class FlashBoneTest final : public engine::Component {
public:
  static constexpr float FLASH_EVERY = 5.0f;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  engine::AssetRef<engine::TemplateAsset> animTemplate;
  engine::Color startColor{1.0f, 0.0f, 0.0f, 1.0f};
  float startBlendingWeight = 0.5f;
  engine::Color endingColor{0.5f, 0.5f, 0.5f, 1.0f};
  float endBlendingWeight = 0.9f;
  float duration = 1.5f;
  int iterations = 14;
  bool resetOnFinish = true;

private:
  engine::Ref<engine::bone::BoneRig> m_rig;
  float m_nextFlashTime = 0.0f;
};

}  // namespace game
