#pragma once

#include "engine/core/scene/ref.h"
#include "menus/title/screen_transition.h"

namespace engine {
class FieldSink;
}

namespace game {

class AutoScaleUtility;

/// A square that grows over the whole screen (in) or shrinks away from it (out) in one second of real
/// time, so it also runs while the game is paused.
class SquareIrisTransition final : public ScreenTransition {
public:
  static constexpr float m_totalTime = 1.0f;
  /// The square's side at full size, in the camera's units; its width is this times the aspect.
  static constexpr float FULL_SIZE = 1536.0f;

  void Fields(engine::FieldSink& f);
  /// Idle until a transition starts.
  void Awake() override { SetEnabled(false); }
  void Update() override;

  void TransitionIn() override;
  void TransitionOut() override;

  AutoScaleUtility* createdBox() const { return m_createdBox.Get(); }

  engine::Ref<AutoScaleUtility> spiralBoxTemplate;
  bool m_in = false;

private:
  AutoScaleUtility* MakeBox(engine::SceneObject* parent);
  void Restart(bool in);

  float m_realTimelLastFrame = 0.0f;
  float m_elapsedTime = 0.0f;
  engine::Ref<AutoScaleUtility> m_createdBox;
};

}  // namespace game
