#pragma once

#include <memory>
#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/loaders/loader.h"

namespace engine {
class FieldSink;
}

namespace game {

/// What an icon loader hands over: the root component of a copy of an icon template (its first
/// component, a widget for every shipped icon); the copy's object is what a placement shows.
using IconLoader = Loader<engine::Ref<engine::Component>>;
using IconLoaderPtr = std::unique_ptr<IconLoader>;

/// One entry of the icon list: an item id and the template of its icon (data/templates/icons/ID.json).
struct Icon {
  std::string id;
  engine::AssetRef<engine::TemplateAsset> icon;

  void Fields(engine::FieldSink& f);
};

}  // namespace game
