#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/signal.h"
#include "framework/places/app_controller.h"

namespace game::test {

/// Records the places asked for instead of loading scenes.
struct PlaceRecorder final : engine::Component, AppControllerSpi {
  engine::Signal<bool>& ApplicationPause() override { return pause; }
  float loadProgress() const override { return 0.0f; }
  PlacePtr currentPlace() const override { return {}; }
  bool GoToPlace(PlacePtr place) override {
    // A null place still adds an entry, the text "null".
    places.push_back(place ? place->placeName() : std::string("null"));
    return true;
  }
  // The entry is written before this returns, so no frame has to pass before reading it.
  bool GoToPlaceAsync(PlacePtr place) override { return GoToPlace(std::move(place)); }
  bool HasPlace(const PlacePtr&) override { return true; }
  void GoToPlaceWithoutTransitions(PlacePtr place) override { GoToPlace(std::move(place)); }
  void StartApp() override {}
  void ChangeActiveController(PlaceController*) override {}
  engine::Signal<bool> pause;
  std::vector<std::string> places;
};

}  // namespace game::test
