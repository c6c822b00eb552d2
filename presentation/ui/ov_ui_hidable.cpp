/*
 * Keeps no flag of its own; the object's active state is the answer.
 */
#include "presentation/ui/ov_ui_hidable.h"

#include "engine/core/scene/scene_object.h"

namespace game {

bool OvUIHidable::isHidden() { return !Object().ActiveSelf(); }

void OvUIHidable::Hide(bool tf) { Object().SetActive(!tf); }

}  // namespace game
