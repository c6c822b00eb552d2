#include "input/touch/touch_screen.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/device/input.h"

namespace game {

namespace {

struct StandInState {
  bool active = false;
  std::vector<engine::Touch> touches;
  bool pointerHeld = false;
  engine::Vec3 pointer;
};

const StandInState* StandInOrNull() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (e == nullptr) return nullptr;
  const StandInState& s = e->Service<StandInState>();
  return s.active ? &s : nullptr;
}

}  // namespace

// Returns a reference to the live list, not a snapshot: a later StandIn call replaces what it
// holds.
const std::vector<engine::Touch>& TouchScreen::Touches() {
  if (const StandInState* s = StandInOrNull()) return s->touches;
  return engine::Input::touches();
}

std::optional<engine::Touch> TouchScreen::FindTouch(int fingerId) {
  if (const StandInState* s = StandInOrNull()) {
    for (const engine::Touch& t : s->touches)
      if (t.fingerId == fingerId) return t;
    return std::nullopt;
  }
  return engine::Input::FindTouch(fingerId);
}

bool TouchScreen::PointerHeld() {
  if (const StandInState* s = StandInOrNull()) return s->pointerHeld;
  return engine::Input::GetMouseButton(0);
}

engine::Vec3 TouchScreen::PointerPosition() {
  if (const StandInState* s = StandInOrNull()) return s->pointer;
  return engine::Input::mousePosition();
}

void TouchScreen::StandIn(std::vector<engine::Touch> touches, bool pointerHeld, engine::Vec3 pointer) {
  StandInState& s = engine::Engine::Current().Service<StandInState>();
  // Nothing here clears this flag again; another call just replaces all three values.
  s.active = true;
  s.touches = std::move(touches);
  s.pointerHeld = pointerHeld;
  s.pointer = pointer;
}

}  // namespace game
