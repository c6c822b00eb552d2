#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/loaders/loader.h"

namespace game {

/// What an icon loader hands over: the root component of a copy of an icon template (its first
/// component, a widget for every shipped icon); the copy's object is what a placement shows.
using IconLoader = Loader<engine::Ref<engine::Component>>;
using IconLoaderPtr = std::unique_ptr<IconLoader>;

/// An item as the level-end tally reveals it: a new loader of its icon (null without an inventory).
/// The economy's items implement it.
class ILootItem {
public:
  virtual ~ILootItem() = default;
  virtual IconLoaderPtr icon() const = 0;
};

/// A consumable found in the level: as many reveals as it has units.
class ILootConsumable : public virtual ILootItem {
public:
  virtual std::int32_t lootQuantity() const = 0;
};

/// Where the tally shows a revealed item's icon. The economy's LoaderPlacement implements it.
class IIconPlacement {
public:
  virtual ~IIconPlacement() = default;
  /// Shows what `loader` hands over in place of what was shown; a null loader clears it.
  virtual void Load(IconLoaderPtr loader) = 0;
};

}  // namespace game
