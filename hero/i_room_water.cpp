/*
 * Keeps the current water in a service slot of the running engine and measures the hero's depth in
 * it. Reading and clearing accept that no engine exists, while SetCurrent needs one.
 */
#include "hero/i_room_water.h"

#include "core/characters/movement_controller.h"
#include "core/controllers/base_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "hero/quib.h"

namespace game {

namespace {

/// The current water, kept per Engine.
struct RoomWaterSlot {
  engine::Ref<IRoomWater> water;
};

}  // namespace

IRoomWater* IRoomWater::current() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<RoomWaterSlot>().water.Get() : nullptr;
}

void IRoomWater::SetCurrent(IRoomWater& water) {
  engine::Engine::Current().Service<RoomWaterSlot>().water = engine::Ref<IRoomWater>(water);
}

void IRoomWater::ClearCurrent(const IRoomWater& water) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  engine::Ref<IRoomWater>& slot = engine->Service<RoomWaterSlot>().water;
  if (slot.Peek() == &water) slot.Reset();
}

float IRoomWater::depth() {
  IRoomWater* water = current();
  Quib* hero = Quib::instance();
  if (water == nullptr || hero == nullptr || hero->movementController() == nullptr) return 0.0f;
  BaseController* controller = hero->movementController()->controller();
  if (controller == nullptr) return 0.0f;
  // A surface at 12 with the controller at 10.5 gives 1.5; a hero above the surface gets a
  // negative depth, so callers must not take the result as a distance.
  return water->waterLevel() - controller->position().y;
}

}  // namespace game
