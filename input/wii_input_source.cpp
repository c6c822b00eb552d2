/*
 * Destroys the whole object on waking, not just this component.
 */
#include "input/wii_input_source.h"

#include "engine/core/scene/scene_object.h"

namespace game {

void WiiInputSource::Awake() { engine::Destroy(Object()); }

}  // namespace game
