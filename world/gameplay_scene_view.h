#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The gameplay scene's view: what the scene file sets for its presenter, the hero's template and his items'.
class GameplaySceneView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::AssetRef<engine::TemplateAsset> quibTemplate;   // the hero (a Quib)
  /// Optional: what the hero carries for his items (the magnet, the detectors, the orbs), placed under
  /// him at his origin. A template of its own, since the hero's template loads where no item type exists.
  engine::AssetRef<engine::TemplateAsset> quibItemsTemplate;
};

}  // namespace game
