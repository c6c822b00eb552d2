/*
 * Formats the state held by Input as one text line per frame and appends it to a file. One builder
 * produces the text for both the file writer and the static line function, so the two cannot
 * differ. Everything is read from Input and the current mapping at the moment of the call, so a
 * line is right only after that frame's sample has been taken.
 */
#include "engine/device/input_log.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/log/log.h"
#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "engine/device/scripted_device.h"

namespace engine {
namespace {

// The caller's test decides which keys are listed, so one loop serves held, down and up. It starts
// at 1, leaving out slot 0, which Input also uses for keys outside its table. A picked key 7
// without a name would appear as "#7".
template <class Pick>
void AppendKeys(std::string& out, const char* label, Pick pick) {
  out += ' ';
  out += label;
  out += '[';
  bool first = true;
  for (int k = 1; k < KEY_CODE_COUNT; ++k) {
    if (!pick(std::size_t(k))) continue;
    if (!first) out += ',';
    first = false;
    const std::string_view name = KeyName(KeyCode(k));
    if (name.empty()) {
      fmt::format_to(std::back_inserter(out), "#{}", k);
    } else {
      out += name;
    }
  }
  out += ']';
}

void AppendButtons(std::string& out, std::uint8_t bits) {
  bool first = true;
  for (int b = 0; b < MOUSE_BUTTON_COUNT; ++b) {
    if ((bits >> b & 1u) == 0) continue;
    if (!first) out += ',';
    first = false;
    out += MouseButtonName(b);
  }
}

void AppendLine(std::string& out, std::int64_t frame, double dt) {
  // The buffer is emptied, not replaced, so a caller that passes the same string each frame can
  // reuse its storage.
  out.clear();
  const auto& held = Input::heldKeys();
  const auto& last = Input::lastHeldKeys();
  // Frame 12 with a delta of 1/60 starts the line with "12 dt=0.016667".
  fmt::format_to(std::back_inserter(out), "{} dt={:.6f}", frame, dt);
  AppendKeys(out, "keys", [&](std::size_t k) { return held[k]; });
  AppendKeys(out, "down", [&](std::size_t k) { return held[k] && !last[k]; });
  AppendKeys(out, "up", [&](std::size_t k) { return !held[k] && last[k]; });
  const Vec3 mouse = Input::mousePosition();
  fmt::format_to(std::back_inserter(out), " mouse=({:.3f},{:.3f})[", mouse.x, mouse.y);
  AppendButtons(out, Input::heldMouseButtons());
  out += "] touches[";
  bool first = true;
  for (const Touch& t : Input::touches()) {
    if (!first) out += ' ';
    first = false;
    fmt::format_to(std::back_inserter(out), "{}:{}({:.3f},{:.3f})d({:.3f},{:.3f})", t.fingerId,
                   TouchPhaseName(t.phase), t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y);
  }
  out += "] pad[";
  const InputMap& map = InputMap::Current();
  first = true;
  if (Input::padConnected()) {
    for (std::size_t a = 0; a < map.actions().size(); ++a) {
      // The position in the mapping's list is also the action's bit in Input, so both must come
      // from the same mapping.
      if (!Input::PadAction(int(a))) continue;
      if (!first) out += ',';
      first = false;
      out += map.actions()[a].name;
    }
  }
  out += "] axes[";
  // Axes are listed even without a controller, where they read 0.0000, so the set of columns
  // depends on the mapping alone.
  for (std::size_t a = 0; a < map.axes().size(); ++a) {
    if (a > 0) out += ',';
    fmt::format_to(std::back_inserter(out), "{}={:.4f}", map.axes()[a].name, Input::PadAxis(int(a)));
  }
  out += ']';
}

}  // namespace

InputLog::InputLog(const std::filesystem::path& file) {
  // Binary mode keeps '\n' as a single byte on every platform; an existing file is overwritten.
  m_out = std::fopen(file.string().c_str(), "wb");
  if (m_out == nullptr) Log::Error("input log '" + file.string() + "' cannot be opened for writing");
}

InputLog::~InputLog() { Close(); }

void InputLog::Write(std::int64_t frame, double unscaledDelta) {
  // After a failed open or a Close, writing does nothing, so callers need not check first.
  if (m_out == nullptr) return;
  AppendLine(m_line, frame, unscaledDelta);
  m_line += '\n';
  std::fwrite(m_line.data(), 1, m_line.size(), m_out);
}

void InputLog::Close() {
  if (m_out != nullptr) std::fclose(m_out);
  // Clearing the pointer lets the destructor follow an explicit Close without closing the file
  // twice.
  m_out = nullptr;
}

std::string InputLog::Line(std::int64_t frame, double unscaledDelta) {
  std::string line;
  AppendLine(line, frame, unscaledDelta);
  return line;
}

}  // namespace engine
