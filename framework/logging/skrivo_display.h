#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
namespace ui {
class Label;
}
}  // namespace engine

namespace game {

/// An on-screen console: on a UI text label, it shows every line Skrivo writes, newest first, each cut to
/// maxLengthPerMessage characters and the whole kept to 5000 characters (counted in code points, so a
/// UTF-8 character is never split). Its canvas is kept across scene loads.
class SkrivoDisplay final : public engine::Component {
public:
  static constexpr int MAX_TOTAL_LENGTH = 5000;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The handler of Skrivo's LogEvent.
  void OnLogLine(const std::string& line);

  int maxLengthPerMessage = 250;
  std::string pastLogs;

  /// The first `count` code points of UTF-8 `text` (all of it when shorter).
  static std::string_view FirstCodePoints(std::string_view text, int count);

private:
  engine::Ref<engine::ui::Label> m_attachedText;
};

}  // namespace game
