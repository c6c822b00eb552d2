/*
 * Keeps the input state of the current frame and of the one before in a single process-wide
 * object, and answers every query from it. BeginFrame moves the held sets into their "last"
 * copies, takes over the new sample and then advances the touches. Presses and releases are not
 * stored but worked out at each query from the two held sets. Touches carry their phase from frame
 * to frame, so they are updated in place by matching device contact ids.
 */
#include "engine/device/input.h"

#include <algorithm>

namespace engine {
namespace {

struct InputState {
  std::bitset<KEY_CODE_COUNT> keys, lastKeys;
  std::uint8_t mouse = 0, lastMouse = 0;
  Vec2 mousePosition;
  bool padConnected = false;
  std::bitset<MAX_PAD_ACTIONS> pad, lastPad;
  std::array<float, MAX_PAD_AXES> axes{};
  // Runs parallel to contactIds: entry i of both describes the same touch, so they must be added
  // to and erased from together.
  std::vector<Touch> touches;           // listed this frame, in order of first contact
  std::vector<std::int64_t> contactIds; // the device's id of each listed touch
};

InputState& State() {
  static InputState state;
  return state;
}

// A key outside the table is read as slot 0, which keeps the bitset index in range.
int KeyIndex(KeyCode key) {
  const int i = int(key);
  return i >= 0 && i < KEY_CODE_COUNT ? i : 0;
}

// The range test comes first, so a negative or large button number reads as not held and is never
// used as a shift count.
bool Bit(std::uint8_t bits, int i) { return i >= 0 && i < MOUSE_BUTTON_COUNT && (bits >> i & 1u) != 0; }

/// The smallest finger id no listed touch uses.
int FreeFingerId(const std::vector<Touch>& touches) {
  // Ids are reused once free: with 0 and 2 listed the result is 1. The loop ends because a finite
  // list cannot use up every id.
  for (int id = 0;; ++id) {
    if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; })) return id;
  }
}

void UpdateTouches(InputState& s, const DeviceSample& sample) {
  // Touches announced as ended or cancelled last frame are gone now.
  for (std::size_t i = s.touches.size(); i-- > 0;) {
    // Walking from the back means an erase shifts only entries already visited.
    const TouchPhase p = s.touches[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      s.touches.erase(s.touches.begin() + std::ptrdiff_t(i));
      s.contactIds.erase(s.contactIds.begin() + std::ptrdiff_t(i));
    }
  }
  if (sample.cancelTouches) {
    // The sample's contacts are ignored in this frame. The cancelled touches stay listed for one
    // frame so that readers see the phase, and the next update removes them.
    for (Touch& t : s.touches) {
      t.phase = TouchPhase::Canceled;
      t.deltaPosition = {};
    }
    return;
  }
  for (std::size_t i = 0; i < s.touches.size(); ++i) {
    Touch& t = s.touches[i];
    auto c = std::find_if(sample.contacts.begin(), sample.contacts.end(),
                          [&](const DeviceSample::Contact& k) { return k.id == s.contactIds[i]; });
    // A contact the device no longer lists keeps its last position, which gives a zero delta and
    // the phase Ended.
    const Vec2 position = c != sample.contacts.end() ? c->position : t.position;
    t.deltaPosition = position - t.position;
    t.position = position;
    // A touch that moved in the frame it lifted is Moved now and Ended next frame (the device
    // no longer lists it), so neither its last movement nor its end is lost.
    const bool moved = t.deltaPosition != Vec2{};
    // Example: a touch at (10,10) that lifts at (14,10) is Moved with delta (4,0). If the next
    // sample lacks the contact, it is Ended at (14,10) with delta (0,0).
    if (c == sample.contacts.end() || (c->lifted && !moved)) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  }
  for (const DeviceSample::Contact& c : sample.contacts) {
    // Ids of touches removed at the top of this update no longer match, so a reused device id
    // starts a new touch. An id listed twice in one sample adds one touch, since the first pass
    // has already stored it.
    if (std::find(s.contactIds.begin(), s.contactIds.end(), c.id) != s.contactIds.end()) continue;
    // New, even when it already lifted: Began now and Ended next frame, so neither phase is lost.
    Touch t;
    // Script ids are used as they are; other device ids are replaced by the smallest free number,
    // so they stay small whatever the device reports.
    t.fingerId = sample.contactIdsAreFingerIds ? int(c.id) : FreeFingerId(s.touches);
    t.position = c.position;
    t.phase = TouchPhase::Began;
    s.touches.push_back(t);
    s.contactIds.push_back(c.id);
  }
}

}  // namespace

void Input::BeginFrame(const DeviceSample& sample) {
  InputState& s = State();
  // Each "last" set must be saved before its held set is overwritten, or no press or release would
  // ever show.
  s.lastKeys = s.keys;
  s.keys = sample.keys;
  s.lastMouse = s.mouse;
  s.mouse = sample.mouseButtons;
  s.mousePosition = sample.mousePosition;
  s.lastPad = s.pad;
  s.padConnected = sample.padConnected;
  // Losing the controller empties the held set, so its buttons count as released whatever the
  // sample still carries.
  s.pad = sample.padConnected ? sample.padActions : std::bitset<MAX_PAD_ACTIONS>{};
  if (sample.padConnected) {
    s.axes = sample.padAxes;
  } else {
    s.axes.fill(0.0f);
  }
  UpdateTouches(s, sample);
}

// The last sets are cleared as well, so a key still held in the next sample reads as newly
// pressed.
void Input::Reset() { State() = InputState{}; }

bool Input::GetKey(KeyCode key) { return State().keys[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) {
  const InputState& s = State();
  const int i = KeyIndex(key);
  return s.keys[i] && !s.lastKeys[i];
}
bool Input::GetKeyUp(KeyCode key) {
  const InputState& s = State();
  const int i = KeyIndex(key);
  return !s.keys[i] && s.lastKeys[i];
}

bool Input::anyKey() {
  const InputState& s = State();
  return s.keys.any() || s.mouse != 0 || s.pad.any();
}

bool Input::anyKeyDown() {
  const InputState& s = State();
  // A bit survives only when held now and not before: mouse bits 3 after 1 leave 2, so the second
  // button counts as a press.
  return (s.keys & ~s.lastKeys).any() || (s.mouse & ~s.lastMouse) != 0 || (s.pad & ~s.lastPad).any();
}

Vec3 Input::mousePosition() {
  const Vec2 p = State().mousePosition;
  return {p.x, p.y, 0.0f};
}
bool Input::GetMouseButton(int button) { return Bit(State().mouse, button); }
bool Input::GetMouseButtonDown(int button) { return Bit(State().mouse, button) && !Bit(State().lastMouse, button); }
bool Input::GetMouseButtonUp(int button) { return !Bit(State().mouse, button) && Bit(State().lastMouse, button); }

int Input::touchCount() { return int(State().touches.size()); }

const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  const auto& touches = State().touches;
  // The reference points into the live list, so it should not be kept past the next BeginFrame or
  // Reset.
  return index >= 0 && index < int(touches.size()) ? touches[std::size_t(index)] : none;
}

std::optional<Touch> Input::FindTouch(int fingerId) {
  for (const Touch& t : State().touches) {
    if (t.fingerId == fingerId) return t;
  }
  return std::nullopt;
}

const std::vector<Touch>& Input::touches() { return State().touches; }

bool Input::padConnected() { return State().padConnected; }
bool Input::PadAction(int action) { return action >= 0 && action < MAX_PAD_ACTIONS && State().pad[std::size_t(action)]; }
bool Input::PadActionDown(int action) {
  // PadAction rejects an index out of range first, and the short circuit keeps that index away
  // from lastPad.
  return PadAction(action) && !State().lastPad[std::size_t(action)];
}
float Input::PadAxis(int axis) { return axis >= 0 && axis < MAX_PAD_AXES ? State().axes[std::size_t(axis)] : 0.0f; }

const std::bitset<KEY_CODE_COUNT>& Input::heldKeys() { return State().keys; }
const std::bitset<KEY_CODE_COUNT>& Input::lastHeldKeys() { return State().lastKeys; }
std::uint8_t Input::heldMouseButtons() { return State().mouse; }
std::uint8_t Input::lastHeldMouseButtons() { return State().lastMouse; }
const std::bitset<MAX_PAD_ACTIONS>& Input::heldPadActions() { return State().pad; }
const std::array<float, MAX_PAD_AXES>& Input::padAxes() { return State().axes; }

}  // namespace engine
