#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "world/contracts/i_loot_items.h"

namespace engine {
class FieldSink;
}

namespace game {

/// One entry of the icon list: an item id and the template of its icon (data/templates/icons/ID.json).
struct Icon {
  std::string id;
  engine::AssetRef<engine::TemplateAsset> icon;

  void Fields(engine::FieldSink& f);
};

}  // namespace game
