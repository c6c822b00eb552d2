#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// What the menu manager can open: the menu templates, each named by its root object, and the sound of
/// the pause menu opening.
class GuiView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  /// The templates by their root object's name, built on the first read; unset entries are left out.
  const std::map<std::string, const engine::TemplateAsset*, std::less<>>& presenterTemplates();

  std::vector<engine::AssetRef<engine::TemplateAsset>> m_guiTemplates;
  engine::AudioClip m_menuPauseSfx;   // may be unset

private:
  std::map<std::string, const engine::TemplateAsset*, std::less<>> m_presenterTemplates;
  bool m_templatesBuilt = false;
};

}  // namespace game
