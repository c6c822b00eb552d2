#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "economy/items/icon.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

class ItemDatabase;

/// The icon of every item id, listed on the boot scene's "InventoryService" object, and the loaders
/// that copy them. The id "noId" names the icon of every id without one of its own.
class IconDatabase final : public engine::Component {
public:
  static constexpr const char* DEFAULT_ICON_ID = "noId";

  void Fields(engine::FieldSink& f);

  /// Item id to icon template, built from m_iconTemplates on first use in list order (the first entry of
  /// an id wins); the list is dropped then.
  const std::map<std::string, engine::AssetRef<engine::TemplateAsset>, std::less<>>& iconDatabase();
  /// A new loader of the id's icon; for the empty id or an id without an entry, GetDefaultIcon.
  IconLoaderPtr GetIcon(std::string_view itemId);
  /// Warns about an id without item data (or, in development builds, without an icon), unless it names a
  /// "noequipped" placeholder, and gives a loader of the "noId" icon. Without a "noId" entry: one error
  /// naming this object at the first such call, and no loader, so placements keep what they show.
  IconLoaderPtr GetDefaultIcon(std::string_view itemId);
  /// The item tables of the service locator, or null.
  ItemDatabase* itemDatabase() const;

  std::vector<Icon> m_iconTemplates;

private:
  static IconLoaderPtr LoaderOf(const engine::AssetRef<engine::TemplateAsset>& icon);

  std::map<std::string, engine::AssetRef<engine::TemplateAsset>, std::less<>> m_iconDatabase;
  bool m_built = false;
  bool m_reportedNoDefault = false;
};

}  // namespace game
