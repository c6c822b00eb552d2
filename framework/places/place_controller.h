#pragma once

#include "framework/mvp/presenter.h"
#include "framework/places/place.h"

namespace game {

/// A controller the app controller can make active: the running scene's presenter.
class PlaceController {
public:
  virtual ~PlaceController() = default;
  virtual bool GoToPlace(PlacePtr place) = 0;
  virtual bool HasPlace(const PlacePtr& place) = 0;
  virtual PlacePtr currentPlace() const = 0;
  /// The presenter side the app controller resets, binds, starts and unbinds.
  virtual Presenter& AsPresenter() = 0;
};

}  // namespace game
