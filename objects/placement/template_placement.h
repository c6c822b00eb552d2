#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Places a copy of a template beside itself once, when it is created, then removes its own object.
class TemplatePlacement final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::AssetRef<engine::TemplateAsset> m_templateToInstantiate;
};

}  // namespace game
