#include "core/contracts/i_universe.h"

#include "core/base/find_in_scenes.h"

namespace game {

IUniverse* IUniverse::instance() {
  static engine::Ref<IUniverse> s_instance;
  return FindInScenes(s_instance);
}

}  // namespace game
