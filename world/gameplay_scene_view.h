#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The gameplay scene's view: what the scene file sets for its presenter, the hero's template.
class GameplaySceneView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::AssetRef<engine::TemplateAsset> quibTemplate;   // the hero (a Quib)
};

}  // namespace game
