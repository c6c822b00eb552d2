#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The screen after the last level: the first key or button fades out and returns to the title, no
/// earlier than `m_minTime` seconds after the scene loaded and a second after the key. Works in every build.
class RestartOnAnyKey final : public engine::Component {
public:
  static constexpr int TITLE_SCENE = 1;
  static constexpr float AFTER_KEY_SECONDS = 1.0f;

  void Fields(engine::FieldSink& f);
  void Update() override;

  float m_minTime = 3.0f;   // seconds since the scene loaded
  engine::AssetRef<engine::TemplateAsset> m_fadeOutEffect;
  bool m_buttonPressed = false;

private:
  bool m_loading = false;
};

}  // namespace game
