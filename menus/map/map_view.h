#pragma once

#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class MapIcon;
class MapPaths;

/// The map presenter's view: the icons under it, the roads, the icon art and the avatar template.
class MapView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  /// Every icon under the view's object in hierarchy order, collected on first use and kept: the first
  /// is where the avatar stands when the save names no icon.
  const std::vector<MapIcon*>& mapIcons();

  engine::Ref<MapPaths> mapPaths;
  engine::AssetRef<engine::TemplateAsset> townIconTemplate;
  engine::AssetRef<engine::TemplateAsset> completedLevelIconTemplate;
  engine::AssetRef<engine::TemplateAsset> perfectedLevelIconTemplate;
  engine::AssetRef<engine::TemplateAsset> uncompletedLevelIconTemplate;
  engine::AssetRef<engine::TemplateAsset> emptyNodeTemplate;
  engine::AssetRef<engine::TemplateAsset> quibAvatarTemplate;

private:
  std::vector<engine::Ref<MapIcon>> m_iconRefs;
  std::vector<MapIcon*> m_icons;   // the live ones of m_iconRefs, refreshed on each read
  bool m_collected = false;
};

}  // namespace game
