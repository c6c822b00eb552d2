#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "presentation/contracts/i_quib_camera.h"

namespace engine {
class FieldSink;
}

namespace game {

class PixelRoom;
class RoomChangeEvent;
class Universe;

/// The gameplay camera rig's controller. It sizes the orthographic gameplay cameras so the view never
/// shows outside the active room (at most 32 x 18 units, 16:9), follows the hero with a lead in his
/// facing direction and a smoothed vertical motion, keeps him in the middle band of the view, clamps to
/// the room, centres on rooms no larger than the largest view, shakes on request, and snaps to the
/// screen's pixels. Its view box is the whole game's on-screen test; it is the follow camera the layers below
/// reach through IQuibCamera.
class QuibCamera final : public engine::Component, public IQuibCamera {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnDestroy() override;
  /// After every frame update: refit, follow, keep the hero in the band, clamp, shake and snap.
  void LateUpdate() override;

  /// Once per level start, after the universe's Init: 16:9 cameras, the rig on, the hero found (else a
  /// warning and the camera switches itself off), the view fitted to the room and snapped onto the hero.
  void Init();

  /// The camera of the open scenes, searched for once when none is remembered.
  static QuibCamera* instance();

  /// The view's world box, recomputed at most once per frame; the last box without a main camera.
  engine::Bounds cameraBounds() override;
  void SetFollowQuib(bool follow) override { followQuib = follow; }
  /// Strict tests against the view box, optionally grown by `padding` on every side.
  bool IsInsideCameraBounds(const engine::Bounds& box, float padding = 0.0f);
  bool IsInsideCameraBounds(engine::Vec3 point, float padding = 0.0f);
  /// The active room's bounds; an empty box at the origin without universe or room.
  engine::Bounds roomBounds() const;

  /// Starts a timed shake of `seconds`, counted down on engine time (it runs during pauses).
  void ShakeCameraForDuration(float seconds);
  /// 0 without a room; remaining / full time during a timed shake; else 1 while the room shakes; else 0.
  float CameraShakeRatio() const;
  /// A hook of the tally's flash; nothing to do.
  void EndGameFlash() {}

  /// Fits the cameras to the active room: at the start, at every room change, and from the late update
  /// whenever the room's size, the screen or the camera's aspect differ from the last fit.
  void UpdateCameraBounds();
  /// Advances the follow position: at most once per physics step per axis.
  void UpdateCameraPosition();

  engine::Ref<engine::SceneObject> m_cameras;                  // the rig object
  std::vector<engine::Ref<engine::Camera>> m_orthoGameplayCameras;   // the first is the reference camera
  float m_horizontalLeadDistance = 0.0f;   // units
  float m_horizontalSpeedProportion = 0.0f;
  float m_followDistance = 100.0f;         // units in front of the hero on the depth axis
  float m_shakeAmount = 0.4f;              // units
  float m_shakePeriod = 0.075f;            // seconds
  float m_smoothTime = 0.5f;               // vertical smoothing per second

  bool followQuib = false;
  bool clampCamera = false;
  engine::Vec3 cameraPosition{};           // followed position before clamp, shake and snapping
  engine::Vec3 offsetFromQuib{};           // x: the current lead

  float halfWidth() const { return m_halfWidth; }
  float halfHeight() const { return m_halfHeight; }
  bool initialized() const { return m_initialized; }

private:
  /// What a fit is computed from; equal inputs give the same view, so the late update skips the refit.
  struct FitInputs {
    engine::Vec3 roomSize{};
    int screenWidth = 0;
    int screenHeight = 0;
    float aspect = 0.0f;
    std::size_t cameras = 0;
    bool operator==(const FitInputs&) const = default;
  };

  void OnRoomChange(const RoomChangeEvent& e);
  /// While a story glide (a position tweener on this object) runs, and in the frame it ends, the glide
  /// moves the camera: the camera takes its position from the transform and moves nothing itself, so it
  /// stays where the glide left it.
  bool GlideOwnsPosition();
  /// The fit's inputs now; empty without an active room or main camera (nothing to fit then).
  std::optional<FitInputs> CurrentFitInputs() const;
  void ClampQuib();
  void ClampCameraToRoom();
  void RoundToNearestPixel();
  engine::Camera* referenceCamera() const;
  PixelRoom* activeRoom() const;
  engine::Transform* target() const;

  float m_shakeOffset = 0.0f;
  engine::Bounds m_cameraBounds{};
  std::int64_t m_lastFrameCameraBoundsUpdated = -1;
  float m_halfWidth = 0.0f;
  float m_halfHeight = 0.0f;
  engine::Ref<engine::SceneObject> m_targetTransform;
  engine::Vec2 m_targetTransformLastFrame{};
  int m_lastFixedUpdateFrameCount = 0;
  int m_lastHorizontalFixedUpdateFrameCount = 0;
  float m_totalCameraShakeDuration = 0.0f;
  float m_currentCameraShakeDuration = 0.0f;
  bool m_foundQuib = false;
  bool m_glideRan = false;
  bool m_initialized = false;
  bool m_listening = false;
  engine::Ref<PixelRoom> m_warnedRoom;     // the degenerate room already warned about
  std::optional<FitInputs> m_lastFit;      // the inputs of the view's current fit
  engine::ScopedConnection m_sceneLoaded;
};

}  // namespace game
