/*
 * Registers the view's two fields with the sink, each under its member's own name.
 */
#include "menus/map/map_scene_view.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void MapSceneView::Fields(engine::FieldSink& f) {
  f.Add("mapPresenterTemplate", mapPresenterTemplate);
  f.Add("mapMusic", mapMusic);
}

}  // namespace game
