#pragma once

#include <SDL.h>

#include <initializer_list>

#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/device/key_code.h"
#include "engine/device/sdl_input_intake.h"

namespace engine::test {

/// SDL events built by hand, as the window's event pump would hand them to the intake.
inline SDL_Event Key(KeyCode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_Scancode(key);
  return e;
}
inline SDL_Event MouseButton(Uint8 sdlButton, bool down, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = sdlButton;
  e.button.x = x;
  e.button.y = y;
  return e;
}
inline SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
/// A finger at normalised (x, y), y down as SDL has it.
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
inline SDL_Event Focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

/// One frame: the events arrive, then the input stage samples them.
inline void RunFrame(SdlInputIntake& intake, DeviceSample& sample, std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) intake.HandleEvent(e);
  intake.Sample(sample);
  Input::BeginFrame(sample);
}

}  // namespace engine::test
