/*
 * Builds a replayable script from a run by run-length encoding. Each captured state is compared
 * with the last stretch and either lengthens it or opens a new one. Frame deltas are encoded in a
 * list of their own, so a changing delta does not split an input stretch. Writing serialises all
 * that has been captured so far and leaves the lists untouched, so it can be repeated during the
 * run.
 */
#include "engine/device/input_recorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/util/atomic_file.h"
#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "engine/device/scripted_device.h"

namespace engine {

InputRecorder::InputRecorder(std::filesystem::path file) : m_file(std::move(file)) {}

void InputRecorder::Capture(std::int64_t frame, double unscaledDelta) {
  m_now.keys.clear();
  const auto& held = Input::heldKeys();
  // Ascending order makes equal sets of held keys give equal vectors, which the stretch comparison
  // needs.
  for (int k = 1; k < KEY_CODE_COUNT; ++k) {
    if (held[std::size_t(k)]) m_now.keys.push_back(KeyCode(k));
  }
  const Vec3 mouse = Input::mousePosition();
  m_now.mouse = {mouse.x, mouse.y};
  m_now.mouseButtons = Input::heldMouseButtons();
  m_now.touches.clear();
  for (const Touch& t : Input::touches()) {
    // A touch that ends is simply absent from the next entry; the replay announces it Ended.
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) m_now.touches.push_back({t.fingerId, t.position});
  }
  m_now.pad = Input::heldPadActions();
  m_now.axes = Input::padAxes();

  // The frames must also be adjacent: the same state on frames 5, 6 and 8 gives stretches 5..6 and
  // 8..8, so nothing is claimed for frame 7.
  if (!m_stretches.empty() && m_stretches.back().to == frame - 1 && m_stretches.back().state == m_now) {
    m_stretches.back().to = frame;
  } else {
    m_stretches.push_back({frame, frame, m_now});
  }
  // Compared exactly, without a tolerance, so the recorded doubles stay the ones the run used.
  if (!m_deltas.empty() && m_deltas.back().to == frame - 1 && m_deltas.back().seconds == unscaledDelta) {
    m_deltas.back().to = frame;
  } else {
    m_deltas.push_back({frame, frame, unscaledDelta});
  }
  m_lastFrame = frame;
  // A failed write loses nothing held in memory; the next one contains these frames too.
  if (frame % WRITE_EVERY == 0) Write();
}

bool InputRecorder::Write() const {
  // Pad bits and axis slots are indices into this mapping, so it must be the one that was current
  // during capture.
  const InputMap& map = InputMap::Current();
  nlohmann::json frames = nlohmann::json::array();
  for (const Stretch& s : m_stretches) {
    nlohmann::json e = {{"from", s.from}, {"to", s.to}};
    if (!s.state.keys.empty()) {
      nlohmann::json keys = nlohmann::json::array();
      for (KeyCode k : s.state.keys) keys.push_back(std::string(KeyName(k)));
      e["keys"] = std::move(keys);
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b) {
      // A mask of 5 (binary 101) gives "left" and "middle".
      if ((s.state.mouseButtons >> b & 1u) != 0) buttons.push_back(MouseButtonName(b));
    }
    // Written even with no button down, because a replay leaves the mouse where it was when an
    // entry has no position.
    e["mouse"] = {{"x", double(s.state.mouse.x)}, {"y", double(s.state.mouse.y)}, {"buttons", std::move(buttons)}};
    if (!s.state.touches.empty()) {
      nlohmann::json touches = nlohmann::json::array();
      for (const FingerAt& t : s.state.touches) {
        touches.push_back({{"id", t.fingerId}, {"x", double(t.position.x)}, {"y", double(t.position.y)}});
      }
      e["touches"] = std::move(touches);
    }
    nlohmann::json pad = nlohmann::json::array();
    for (std::size_t a = 0; a < map.actions().size(); ++a) {
      if (s.state.pad[a]) pad.push_back(map.actions()[a].name);
    }
    if (!pad.empty()) e["pad"] = std::move(pad);
    nlohmann::json axes = nlohmann::json::object();
    for (std::size_t a = 0; a < map.axes().size(); ++a) {
      if (s.state.axes[a] != 0.0f) axes[map.axes()[a].name] = double(s.state.axes[a]);
    }
    if (!axes.empty()) e["axes"] = std::move(axes);
    frames.push_back(std::move(e));
  }
  nlohmann::json deltas = nlohmann::json::array();
  for (const DeltaRun& d : m_deltas) deltas.push_back({d.from, d.to, d.seconds});
  nlohmann::json doc = {{"frames", std::move(frames)}, {"frameDeltas", std::move(deltas)}};
  if (m_screen) doc["screen"] = {m_screen->first, m_screen->second};
  // Left out while the last captured frame is still 0.
  if (m_lastFrame > 0) doc["quitAt"] = m_lastFrame;
  const std::string text = doc.dump(1) + "\n";
  if (!WriteFileAtomically(m_file, text)) {
    Log::Error("input recording '" + m_file.string() + "' could not be written");
    return false;
  }
  return true;
}

}  // namespace engine
