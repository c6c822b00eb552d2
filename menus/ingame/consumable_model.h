#pragma once

#include <memory>
#include <utility>

#include "framework/mvp/model.h"

namespace game {

class Consumable;

/// The consumable the consumable-used panel describes.
class ConsumableModel final : public Model {
public:
  explicit ConsumableModel(std::shared_ptr<Consumable> consumable = nullptr) : item(std::move(consumable)) {}

  std::shared_ptr<Consumable> item;
};

}  // namespace game
