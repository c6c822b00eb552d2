#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Camera;
class FieldSink;
}  // namespace engine

namespace game {

class OvUITxt;

/// An older loading text, "Loading" with an ellipsis that grows every quarter second, seen through its
/// own camera. Scene events call Show; until then the camera is off.
class Loading final : public engine::Component {
public:
  /// Seconds each step of the ellipsis shows.
  static constexpr float STEP = 0.25f;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  /// Keeps the text across scene loads, turns its camera on and starts the ellipsis.
  void Show();

  engine::Ref<engine::Camera> m_camera;
  engine::Ref<OvUITxt> m_loadingLabel;

private:
  engine::Routine Ellipsis();
};

}  // namespace game
