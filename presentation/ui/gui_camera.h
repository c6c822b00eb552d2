#pragma once

#include <optional>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {
class Camera;
class FieldSink;
}  // namespace engine

namespace game {

/// Told to every component of a camera's object when the camera becomes an interface camera. No receiver
/// is required.
class BecomeUICameraReceiver {
public:
  virtual ~BecomeUICameraReceiver() = default;
  virtual void OnBecomeUICamera(engine::Camera& camera) = 0;
};

/// The orthographic camera of an interface layer: on screens narrower than its reference aspect it widens
/// its view so the whole authored width stays visible, and it converts points between a world camera and
/// itself. A size it raised is never lowered again.
class GUICamera final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  /// Records the authored size on the first call, then widens the view for a narrow screen.
  void BecomeUICamera();
  /// The view's width and height in world units.
  engine::Vec2 screenDimsWorldUnits() const;
  /// Its camera's world point of a viewport point, at depth `guiDepth`.
  engine::Vec3 ViewportToGUI(engine::Vec2 vpPos, float guiDepth) const;
  /// The point on the interface layer at the screen spot where `worldCam` sees `pos`.
  engine::Vec3 TranslateToGUI(engine::Vec3 pos, const engine::Camera& worldCam, float guiDepth) const;
  /// The point `worldCam` sees, at depth `worldDepth`, where this camera sees `pos`.
  engine::Vec3 TranslateToWorld(engine::Vec3 pos, const engine::Camera& worldCam, float worldDepth) const;

  engine::Camera* camera() const;
  std::optional<float> configuredSize() const { return m_configuredSize; }

  bool m_becomeUICameraOnAwake = true;
  float m_referenceAspect = 1.5f;        // width over height the layer was authored for
  bool m_adjustUIWidth = false;

private:
  std::optional<float> m_configuredSize;   // the authored orthographic size, recorded once
};

}  // namespace game
