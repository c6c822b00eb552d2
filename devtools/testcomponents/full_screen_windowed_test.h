#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For a test scene: F11 switches between full screen and a window, and a resized window is pulled
/// back to 16:9 from whichever side the player dragged. Kept across scene loads.
class FullScreenWindowedTest final : public engine::Component {
public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  /// The 16:9 window for a width change: (width, nearest of width / 16 * 9, halves to even).
  static Size ForWidth(int width);
  /// The 16:9 window for a height change: (floor(height / 9 * 16), height).
  static Size ForHeight(int height);

  void Fields(engine::FieldSink&) {}
  void Awake() override;
  void Start() override;
  void Update() override;

private:
  int m_widthLastFrame = 0;
  int m_heightLastFrame = 0;
};

}  // namespace game
