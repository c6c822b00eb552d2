#pragma once

#include <string>
#include <string_view>

#include "economy/items/icon.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Shows what an icon loader hands over as its own child: the shop and inventory grids, the item
/// descriptions, the tally's loot and the item pickups place icons this way. It owns its loader; loading
/// again, clearing or being destroyed takes the shown icon away first.
class LoaderPlacement final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override;

  /// Clears what is shown, then, with a loader, holds it and starts it.
  void Load(IconLoaderPtr loader);
  /// Asks the inventory service for the icon of `iconId`. Without a loader for it (logged) what is shown
  /// stays; without a service locator (logged) it is cleared.
  void Load(std::string_view iconId);
  /// Loads into the placement on `object`, adding one when it has none. Item pickups use this form.
  static LoaderPlacement& Load(engine::SceneObject& object, IconLoaderPtr loader);
  /// Destroys what is shown and asks the held loader to destroy its copy.
  void Clear();

  /// The object shown, or null.
  engine::SceneObject* loaded() const { return m_loaded.Get(); }
  IconLoader* loader() const { return m_loader.get(); }

  bool m_autoload = false;
  std::string m_autoloadId;

private:
  void OnLoadSucceeded(IconLoader& loader);
  void OnLoadFailed(IconLoader& loader);
  void Forget();

  IconLoaderPtr m_loader;
  engine::Ref<engine::SceneObject> m_loaded;
};

}  // namespace game
