#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/device/key_code.h"

namespace engine {

inline constexpr int MOUSE_BUTTON_COUNT = 3;     // left 0, right 1, middle 2
inline constexpr int MAX_PAD_ACTIONS = 64;       // named buttons of the action mapping
inline constexpr int MAX_PAD_AXES = 16;          // named axes of the action mapping

/// Everything the devices hold in one frame, before presses, releases and touch phases are
/// worked out. Filled once per frame by the SDL event intake or by a scripted input file.
/// "Held" includes anything that went down at any moment of the frame, so a tap shorter than
/// a frame is still held for that frame.
struct DeviceSample {
  struct Contact {
    std::int64_t id = 0;       // SDL's finger id, or the script's touch id
    Vec2 position;             // screen pixels, origin bottom left
    bool lifted = false;       // went up during this frame
  };

  std::bitset<KEY_CODE_COUNT> keys;
  std::uint8_t mouseButtons = 0;               // bit i: mouse button i
  Vec2 mousePosition;                          // screen pixels, origin bottom left
  bool padConnected = false;                   // player 0 has a controller (real or scripted)
  std::bitset<MAX_PAD_ACTIONS> padActions;     // by action index of the InputMap
  std::array<float, MAX_PAD_AXES> padAxes{};   // by axis index of the InputMap
  std::vector<Contact> contacts;               // touching now, or lifted during this frame
  bool contactIdsAreFingerIds = false;         // scripts name their fingers; SDL's ids are mapped
  bool cancelTouches = false;                  // focus was lost: every touch is cancelled

  /// Empties the sample, keeping the contacts' buffer.
  void Clear();
};

}  // namespace engine
