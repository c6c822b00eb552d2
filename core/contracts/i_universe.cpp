#include "core/contracts/i_universe.h"

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"

namespace game {

IUniverse* IUniverse::instance() {
  static engine::Ref<IUniverse> s_instance;
  if (IUniverse* universe = s_instance.Get()) return universe;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  IUniverse* found = engine->Scenes().FindComponent<IUniverse>();
  s_instance = engine::Ref<IUniverse>(found);
  return found;
}

}  // namespace game
