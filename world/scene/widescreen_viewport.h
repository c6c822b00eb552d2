#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"

namespace game {

/// Keeps its camera at 16:9 inside a window of any shape: the view's width per height is fixed and the
/// viewport becomes a letterbox (a window taller than 16:9) or a pillarbox (a wider one). Refitted at the
/// first frame and whenever the window's focus changes, not on every resize.
class WidescreenViewport final : public engine::Component {
public:
  /// Takes its object's camera; without one it removes itself.
  void Awake() override;
  void Start() override;
  void OnAppFocus(bool focused) override;

  static constexpr float WIDTH_PER_HEIGHT = 16.0f / 9.0f;

private:
  void Refit();

  engine::Ref<engine::Camera> m_cachedCamera;
};

}  // namespace game
