/*
 * Converts a button layout between its map and the JSON text kept in the preferences. Reading
 * starts each control from its scene pose and overwrites whatever members are usable, so one bad
 * number costs only itself. Scales are then clamped, and a control that needed any repair is still
 * returned, with a warning.
 */
#include "input/touch/virtual_gamepad_button_setting.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/json_text.h"

namespace game {

namespace {

nlohmann::ordered_json VectorJson(engine::Vec3 v) {
  nlohmann::ordered_json o;
  o["x"] = v.x;
  o["y"] = v.y;
  o["z"] = v.z;
  return o;
}

/// Overwrites the members of `v` that `json` holds as finite numbers; false when any was missing or bad.
bool ReadVector(const nlohmann::json& entry, const char* member, engine::Vec3& v) {
  const auto it = entry.find(member);
  if (it == entry.end() || !it->is_object()) return false;
  bool whole = true;
  const char* names[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    const auto c = it->find(names[i]);
    if (c == it->end() || !c->is_number() || !std::isfinite(c->get<double>())) {
      whole = false;
      // Carries on with the other components: if only y is text, x and z are still taken and y
      // keeps the value it came in with.
      continue;
    }
    v[i] = c->get<float>();
  }
  return whole;
}

}  // namespace

std::string WriteButtonLayout(const VirtualGamepadButtonLayout& layout) {
  // Created as an object explicitly, because a default json value is null and an empty layout
  // would be written as "null", which ReadButtonLayout rejects.
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [name, setting] : layout) {
    nlohmann::ordered_json entry;
    entry["localScale"] = VectorJson(setting.localScale);
    entry["localPosition"] = VectorJson(setting.localPosition);
    root[name] = std::move(entry);
  }
  return root.dump();
}

std::optional<VirtualGamepadButtonLayout> ReadButtonLayout(std::string_view text, std::string_view preferenceKey,
                                                           const ControlScenePose& scenePose) {
  const std::string source = "preference " + std::string(preferenceKey);
  const std::optional<nlohmann::json> root = engine::ParseJsonText(text, source);
  if (!root) return std::nullopt;
  if (!root->is_object()) {
    engine::Log::Error(source + ": the button layout must be an object of control names");
    return std::nullopt;
  }
  VirtualGamepadButtonLayout layout;
  for (auto it = root->begin(); it != root->end(); ++it) {
    const std::string& name = it.key();
    VirtualGamepadButtonSetting setting = scenePose ? scenePose(name).value_or(VirtualGamepadButtonSetting{})
                                                    : VirtualGamepadButtonSetting{};
    bool whole = it->is_object();
    if (whole) {
      // ReadVector stands before "&& whole" so that it runs even after a failure; the other way
      // round, a bad scale would keep the position from being read.
      whole = ReadVector(*it, "localScale", setting.localScale) && whole;
      whole = ReadVector(*it, "localPosition", setting.localPosition) && whole;
    }
    // Covers scales taken from the scene too: 0.1 becomes 0.85, 5 becomes 3, and either one
    // triggers the warning.
    for (int i = 0; i < 3; ++i) {
      const float clamped = std::clamp(setting.localScale[i], MINIMUM_BUTTON_SCALE, MAXIMUM_BUTTON_SCALE);
      if (clamped != setting.localScale[i]) whole = false;
      setting.localScale[i] = clamped;
    }
    if (!whole)
      engine::Log::Warning(source + ": control '" + name +
                           "' has a missing, non-numeric or out-of-range value; it keeps its scene value for it"
                           " and a scale between 0.85 and 3");
    layout[name] = setting;
  }
  return layout;
}

}  // namespace game
