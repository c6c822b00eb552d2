#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
namespace ui {
class Grid;
}
}  // namespace engine

namespace game {

class ItemDescription;

/// The item list: a grid of rows made from the row template, and the description panel beside it.
class ItemListView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<ItemDescription> m_itemDescription;   // optional
  engine::Ref<engine::ui::Grid> m_itemGrid;
  engine::AssetRef<engine::TemplateAsset> m_listItemTemplate;   // its root carries an ItemListItem
};

}  // namespace game
