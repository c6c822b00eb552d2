/*
 * Builds the fixed scene places once and hands out references to the shared pointers that hold
 * them. The accessors all read one function-local static table, so it is made on the first call to
 * any of them and the references stay valid until static destruction at program exit. Unlike
 * per-engine services, the places are shared by the whole process.
 */
#include "framework/places/pixel_places.h"

namespace game {

namespace {

struct Table {
  // The number is the scene's index in the build list, so it must change whenever that list is
  // reordered.
  std::shared_ptr<IndexedScenePlace> init = std::make_shared<IndexedScenePlace>("init", 0);
  std::shared_ptr<IndexedScenePlace> title = std::make_shared<IndexedScenePlace>("title", 1);
  std::shared_ptr<IndexedScenePlace> cinema = std::make_shared<IndexedScenePlace>("cinema", 2);
  std::shared_ptr<IndexedScenePlace> gameplay = std::make_shared<IndexedScenePlace>("gameplay", 3);
  std::shared_ptr<IndexedScenePlace> demoThx = std::make_shared<IndexedScenePlace>("End", 4);
  std::shared_ptr<IndexedScenePlace> map = std::make_shared<IndexedScenePlace>("map", 5);
  std::shared_ptr<IndexedScenePlace> endingCinema = std::make_shared<IndexedScenePlace>("cinema_end", 6);
};

const Table& Places() {
  static const Table table;
  return table;
}

}  // namespace

PixelPlaces::PlaceRef PixelPlaces::INIT() { return Places().init; }
PixelPlaces::PlaceRef PixelPlaces::TITLE() { return Places().title; }
PixelPlaces::PlaceRef PixelPlaces::CINEMA() { return Places().cinema; }
PixelPlaces::PlaceRef PixelPlaces::GAMEPLAY() { return Places().gameplay; }
PixelPlaces::PlaceRef PixelPlaces::DEMO_THX() { return Places().demoThx; }
PixelPlaces::PlaceRef PixelPlaces::MAP() { return Places().map; }
PixelPlaces::PlaceRef PixelPlaces::ENDING_CINEMA() { return Places().endingCinema; }

}  // namespace game
