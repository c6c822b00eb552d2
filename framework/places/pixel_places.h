#pragma once

#include <memory>

#include "framework/places/abstract_place.h"

namespace game {

/// The game's places: one per fixed scene of the build list.
class PixelPlaces {
public:
  using PlaceRef = const std::shared_ptr<IndexedScenePlace>&;
  static PlaceRef INIT();            // "init", 0
  static PlaceRef TITLE();           // "title", 1
  static PlaceRef CINEMA();          // "cinema", 2
  static PlaceRef GAMEPLAY();        // "gameplay", 3
  static PlaceRef DEMO_THX();        // built from "End": "end", 4
  static PlaceRef MAP();             // "map", 5
  static PlaceRef ENDING_CINEMA();   // "cinema_end", 6
};

}  // namespace game
