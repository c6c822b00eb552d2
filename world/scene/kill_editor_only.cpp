/*
 * Looks objects up by tag and requests their destruction.
 */
#include "world/scene/kill_editor_only.h"

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void KillEditorOnly::Kill() {
  for (engine::SceneObject* o : engine::Engine::Current().Scenes().FindAllWithTag("EditorOnly")) {
    // Kill runs several times a frame, so objects already on their way out are passed over.
    if (o != &Object() && !o->IsDestroyRequested()) engine::Destroy(*o);
  }
}

}  // namespace game
