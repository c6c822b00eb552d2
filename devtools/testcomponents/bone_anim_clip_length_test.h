#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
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

/// For a test scene: shows whether a bone clip ends on its last frame. At its first frame it places a
/// copy of `m_templateToTest` under itself; setting `m_startTest` (by hand, while the scene runs) plays
/// `m_clipName` on it, and once the clip's length has gone by the frame it stands on is logged.
class BoneAnimClipLengthTest final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  engine::AssetRef<engine::TemplateAsset> m_templateToTest;
  std::string m_clipName;
  bool m_startTest = false;
  float m_endTime = 0.0f;
  bool m_testRunning = false;
  engine::Ref<engine::bone::BoneRig> m_animInstance;
};

}  // namespace game
