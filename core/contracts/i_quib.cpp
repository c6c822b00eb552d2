#include "core/contracts/i_quib.h"

#include "core/characters/movement_controller.h"
#include "core/controllers/base_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_manager.h"

namespace game {

IQuib* IQuib::instance() {
  static engine::Ref<IQuib> s_instance;
  if (IQuib* quib = s_instance.Get()) return quib;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  IQuib* found = engine->Scenes().FindComponent<IQuib>();
  s_instance = engine::Ref<IQuib>(found);
  return found;
}

ICharacterController* IQuib::characterController() const {
  const MovementController* m = movementController();
  return m != nullptr ? m->controller() : nullptr;
}

}  // namespace game
