/*
 * Builds the shared NoModel on the first call to INSTANCE.
 */
#include "framework/mvp/model.h"

namespace game {

const std::shared_ptr<NoModel>& NoModel::INSTANCE() {
  static const std::shared_ptr<NoModel> instance = std::make_shared<NoModel>();
  return instance;
}

}  // namespace game
