#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The map scene's view: its music.
class MapSceneView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::AssetRef<engine::TemplateAsset> mapPresenterTemplate;   // kept with the view; the scene holds the presenter
  engine::AudioClip mapMusic;                                      // may be empty
};

}  // namespace game
