#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Camera;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace engine::ui {

/// What a pointer is over: the object hit, the world point, and the camera that saw it.
struct PointerHit {
  SceneObject* object = nullptr;
  Vec3 point{};
  Camera* camera = nullptr;
};

/// Makes the camera on its object deliver pointer events (mouse and touches) for what it sees, through
/// its eventMask and culling mask. Once per frame, at the very start of Update (its execution order is
/// the lowest), the first PointerEvents to run picks and notifies for every pointer:
///
/// - Picking: the cameras with PointerEvents in descending depth; for each, every collider the camera
///   ray through the pointer meets (layer in the camera's filter); hits whose object carries a widget
///   rank by (panel sorting order, panel depth, widget depth), highest first, and before hits without a
///   widget, which rank nearest first; hits cut away by their panel's clipping are ignored. The first
///   camera with a hit wins.
/// - Hover (mouse only) when the object under it changes; press true on button down or touch began,
///   false on release to the object pressed; click when released over that object (a cancelled touch
///   clicks nothing); double-click on a second click of it within 0.25 s of real time; drag while
///   pressed and moving.
/// - Keys: Tab, the arrows, Return, KeypadEnter, Escape, Space and Backspace going down are sent as
///   OnKey to `selectedObject` (the object last pressed, or set by code) while it is active.
class PointerEvents final : public Component {
public:
  /// Execution order of PointerEvents: before every other component's Update.
  static constexpr int EXECUTION_ORDER = -32000;
  /// Real seconds within which a second click is a double-click.
  static constexpr float DOUBLE_CLICK_TIME = 0.25f;

  void Fields(FieldSink& f);
  void Update() override;

  /// The object keys go to: the last pressed, or set by code.
  static SceneObject* selectedObject();
  static void SetSelectedObject(SceneObject* object);

  /// Picks what is under a screen point through the cameras with PointerEvents; false when nothing.
  static bool Pick(Vec2 screen, PointerHit& hit);

  /// While a press or drag is being delivered: the pointer's screen point and the camera that picked
  /// the object (sliders read where along them the pointer is). False outside such a call.
  static bool CurrentEvent(Vec2& screen, Camera*& camera);

  /// The camera on this object, or null.
  Camera* GetCamera() const;
};

}  // namespace engine::ui
