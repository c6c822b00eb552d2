#pragma once

#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/places/place_controller.h"

namespace game {

/// Finds the controller that owns a place.
class PlacePresenterRegistry {
public:
  virtual ~PlacePresenterRegistry() = default;
  virtual void RegisterPresenter(PlaceController* controller) = 0;
  virtual void UnregisterPresenter(PlaceController* controller) = 0;
  /// The first controller, in registration order, whose HasPlace holds; null when none.
  virtual PlaceController* GetPresenterForPlace(const PlacePtr& place) = 0;
};

/// A registry filled on first use with every place controller of the open scenes; dead ones are skipped.
class ScenePlacePresenterRegistry final : public PlacePresenterRegistry {
public:
  void RegisterPresenter(PlaceController* controller) override;
  void UnregisterPresenter(PlaceController* controller) override;
  PlaceController* GetPresenterForPlace(const PlacePtr& place) override;

private:
  void Collect();

  bool m_collected = false;
  std::vector<engine::Ref<PlaceController>> m_placePresenters;
};

}  // namespace game
