#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/device/device_sample.h"
#include "engine/device/key_code.h"
#include "engine/device/touch.h"

namespace engine {

/// The devices as every component sees them in this frame: keys, mouse, touches and player 0's
/// controller actions. Sampled once per frame before anything else runs, so every "went down
/// this frame" is the same for every reader. Presses and releases come from comparing a
/// frame's held state with the last one's; touches keep their finger id for their life and are
/// always announced as Ended or Canceled before they disappear. A touch that goes down and up
/// within one frame is Began in it and Ended in the next; one that moves and lifts within one
/// frame is Moved in it and Ended in the next.
class Input {
public:
  /// Starts a frame from what the devices hold now. Called once per frame by the input stage.
  static void BeginFrame(const DeviceSample& sample);
  /// Forgets everything (nothing held, no touches): a new run or a new test.
  static void Reset();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Any key, mouse button or controller button held; went down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  /// Screen pixels, origin bottom left, y up; z is 0.
  static Vec3 mousePosition();
  static bool GetMouseButton(int button);       // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int touchCount();
  /// The i-th touch, in order of first contact; a default touch for an index out of range.
  static const Touch& GetTouch(int index);
  /// The touch with that finger id, or nothing when no touch of that id is listed.
  static std::optional<Touch> FindTouch(int fingerId);
  static const std::vector<Touch>& touches();

  /// Player 0's controller, by action and axis index of the InputMap.
  static bool padConnected();
  static bool PadAction(int action);
  static bool PadActionDown(int action);
  static float PadAxis(int axis);

  /// The held sets of this frame, for the recorder and the input log.
  static const std::bitset<KEY_CODE_COUNT>& heldKeys();
  static const std::bitset<KEY_CODE_COUNT>& lastHeldKeys();
  static std::uint8_t heldMouseButtons();
  static std::uint8_t lastHeldMouseButtons();
  static const std::bitset<MAX_PAD_ACTIONS>& heldPadActions();
  static const std::array<float, MAX_PAD_AXES>& padAxes();
};

}  // namespace engine
