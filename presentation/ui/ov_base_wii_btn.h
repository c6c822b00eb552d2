#pragma once

#include <string>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/stored_btn.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A touch-screen button back-end that needs no widget toolkit: it tests the pointer against a shape in
/// world space, seen through the camera that renders the button, in the frame the primary mouse button
/// goes down. One press gives at most one click. Its other values are stored and change nothing drawn.
/// A button whose control is disabled does not click.
class BaseWiiBtn : public StoredBtn {
public:
  BaseWiiBtn(engine::Transform& transform, engine::Camera* camera);

  /// The set camera, else the first on the button's object or its ancestors (kept once found).
  engine::Camera* camera();
  /// Stores `camera`; none leaves the camera as it was.
  void SetCamera(engine::Camera* camera);
  /// The per-frame step: a press that went down this frame inside the shape clicks.
  void Step();
  /// Clicked, then GotClicked with this back-end as sender; nothing while the control is disabled.
  void DispatchClick();
  /// Whether a world point (x and y) is on the button.
  virtual bool IsInButton(engine::Vec2 p) = 0;

  void Click() override { DispatchClick(); }
  void Hide(bool tf) override;
  void Unclip() override;
  void SetSize(float w, float h) override;
  void Init() override;

protected:
  /// The centre of the shape: the button's world position plus `offset`, x and y.
  engine::Vec2 Centre(engine::Vec2 offset) const;

private:
  engine::Ref<engine::Camera> m_camera;
};

/// The button facade of the touch-screen buttons: its back-end is made when it wakes (or at the first
/// read of `button`) and runs its step every frame.
class OvBaseWiiBtn : public OvUIBtn {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override { baseWiiBtn(); }
  void Update() override { baseWiiBtn().Step(); }

  /// Sets this component's camera (none clears it) and passes it on to the back-end, which keeps its own
  /// when given none.
  void SetCamera(engine::Camera* camera);
  virtual BaseWiiBtn& baseWiiBtn() = 0;

  engine::Ref<engine::Camera> m_camera;   // optional

protected:
  /// The component's camera, else the first on the object or its ancestors, kept in m_camera.
  engine::Camera* CameraForBackend();
};

}  // namespace game
