/*
 * Lists the view's two template references for the field sink, each under its own name.
 */
#include "world/gameplay_scene_view.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void GameplaySceneView::Fields(engine::FieldSink& f) {
  f.Add("quibTemplate", quibTemplate);
  f.Add("quibItemsTemplate", quibItemsTemplate);
}

}  // namespace game
