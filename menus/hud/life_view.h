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

/// The hearts row's view: the template of one heart and the grid that lays the hearts out.
class LifeView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::AssetRef<engine::TemplateAsset> m_hudHeartTemplate;
  engine::Ref<engine::ui::Grid> m_heartGrid;
};

}  // namespace game
