#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The backdrop templates a `BackgroundPresenter` picks from, by their root's name, and the one for zones
/// without their own.
class BackgroundView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  const engine::AssetRef<engine::TemplateAsset>& defaultBackgroundTemplate() const { return m_defaultBackgroundTemplate; }
  /// The templates by root name, built on first use; of two with one name the first is kept.
  const std::map<std::string, const engine::TemplateAsset*>& backgroundTemplateDictionary();
  void CreateBackgroundTemplateDictionary();

  engine::AssetRef<engine::TemplateAsset> m_defaultBackgroundTemplate;
  std::vector<engine::AssetRef<engine::TemplateAsset>> m_backgroundTemplates;

private:
  std::map<std::string, const engine::TemplateAsset*> m_dictionary;   // the assets live in the resource cache
  bool m_dictionaryBuilt = false;
};

}  // namespace game
