#include "economy/save/save_data_container.h"

namespace game {

SaveDataContainer SaveDataContainer::DeepCopy(const SaveDataContainer& source) {
  SaveDataContainer copy = source;   // every member is a value: the copy shares nothing
  copy.returnLevelId.reset();
  return copy;
}

}  // namespace game
