#pragma once

namespace game {

/// Which toolkit notification counts as a click on a widget button or checkbox (authored as the int
/// field "trigger"). Only Click, Press, Release and DoubleClick ever click.
enum class WidgetTrigger : int { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4, OnDoubleClick = 5 };

/// Whether the authored `trigger` names `kind`.
constexpr bool TriggerIs(int trigger, WidgetTrigger kind) { return trigger == static_cast<int>(kind); }

/// The trigger a press notification stands for: OnPress going down, OnRelease coming up.
constexpr WidgetTrigger PressTrigger(bool isPressed) { return isPressed ? WidgetTrigger::OnPress : WidgetTrigger::OnRelease; }

}  // namespace game
