/*
 * Removes only this component at Start; the object it sits on stays in place.
 */
#include "objects/placement/snap_to_grid.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void SnapToGrid::Fields(engine::FieldSink& f) { f.Add("gridSize", gridSize); }

void SnapToGrid::Start() { engine::Destroy(*this); }

}  // namespace game
