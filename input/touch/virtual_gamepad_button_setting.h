#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math/vec3.h"

namespace game {

/// Where one on-screen control sits and how big it is, relative to its parent.
struct VirtualGamepadButtonSetting {
  engine::Vec3 localScale = engine::Vec3::One();
  engine::Vec3 localPosition;

  VirtualGamepadButtonSetting() = default;
  VirtualGamepadButtonSetting(engine::Vec3 position, engine::Vec3 scale) : localScale(scale), localPosition(position) {}
};

/// Control object name to its setting.
using VirtualGamepadButtonLayout = std::map<std::string, VirtualGamepadButtonSetting>;

/// The smallest and largest scale a control may have, in the editor and when a stored layout is read.
inline constexpr float MINIMUM_BUTTON_SCALE = 0.85f;
inline constexpr float MAXIMUM_BUTTON_SCALE = 3.0f;

/// {"NAME": {"localScale": {"x", "y", "z"}, "localPosition": {"x", "y", "z"}}, ...}, members in that order.
std::string WriteButtonLayout(const VirtualGamepadButtonLayout& layout);

/// The pose a named control has in the scene, or nothing when no control has that name.
using ControlScenePose = std::function<std::optional<VirtualGamepadButtonSetting>(const std::string& name)>;

/// Reads a stored layout; text that does not parse, or is not an object, is logged as an error naming
/// `preferenceKey` and gives nothing. Only "x", "y" and "z" of each vector are read. A stored value can
/// have been edited or damaged, and a control scaled to nothing or moved off the screen cannot be reached
/// to put it back: so scales are clamped to the editor's range, and a missing or non-numeric member keeps
/// the control's scene value (scale 1 and position 0 for a name no control has), with one warning per
/// control naming the preference.
std::optional<VirtualGamepadButtonLayout> ReadButtonLayout(std::string_view text, std::string_view preferenceKey,
                                                           const ControlScenePose& scenePose);

}  // namespace game
