/*
 * Keeps an orthographic view on the hero and inside the active room. LateUpdate drives the frame:
 * a refit when its inputs changed, the follow step, the vertical band, the room clamp, the shake
 * and finally the pixel snap. The steps hand their result on in cameraPosition, while the
 * transform gets the shaken or snapped copy, so neither adjustment feeds back into the next follow
 * step. UpdateCameraBounds sets the half sizes that the clamp, the snap and the on-screen tests
 * read. Init has to run first, since it finds the target and turns following on.
 */
#include "world/camera/quib_camera.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/base/kinematics/vector_helper.h"
#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/i_character_controller.h"
#include "engine/core/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/places/pixel_places.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"

namespace game {

namespace {

constexpr float ASPECT = 16.0f / 9.0f;
// 32 x 18 has the same ratio as ASPECT. Rooms that round to these sizes or less are centred on
// that axis instead of scrolled.
constexpr float MAX_VIEW_WIDTH = 32.0f;    // units
constexpr float MAX_VIEW_HEIGHT = 18.0f;
// In viewport terms the band runs from 0.35 to 0.65; in a view 18 units high that is 2.7 units
// either side of the centre.
constexpr float BAND = 0.15f;              // the hero stays within 0.5 +- this of the view height

struct QuibCameraSlot {
  engine::Ref<QuibCamera> camera;
};

/// x limited to [lo, hi], the lower limit winning when both apply.
float LimitLowerWins(float x, float lo, float hi) {
  // Unlike std::clamp, this stays defined when lo exceeds hi: with limits 5 and 3, x = 4 breaks
  // both and gives 5.
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

}  // namespace

void QuibCamera::Fields(engine::FieldSink& f) {
  f.Add("m_cameras", m_cameras);
  f.Add("m_orthoGameplayCameras", m_orthoGameplayCameras);
  f.Add("m_horizontalLeadDistance", m_horizontalLeadDistance);
  f.Add("m_horizontalSpeedProportion", m_horizontalSpeedProportion);
  f.Add("m_followDistance", m_followDistance);
  f.Add("m_shakeAmount", m_shakeAmount);
  f.Add("m_shakePeriod", m_shakePeriod);
  f.Add("m_smoothTime", m_smoothTime);
}

void QuibCamera::Awake() {
  // The handler holds a Ref instead of a bare pointer, so a call after the camera is gone finds
  // null and returns.
  const engine::Ref<QuibCamera> self(*this);
  m_sceneLoaded = engine::Engine::Current().Scenes().sceneLoaded.Connect(
      *this, [self](engine::Scene& scene, int, engine::LoadMode) {
        QuibCamera* camera = self.Get();
        if (camera == nullptr) return;
        const int index = scene.BuildIndex();
        if (index != PixelPlaces::MAP()->sceneIx() && index != PixelPlaces::TITLE()->sceneIx()) return;
        // With the rig inactive LateUpdate stops early; the next Init switches it on again.
        if (engine::SceneObject* rig = camera->m_cameras.Get()) rig->SetActive(false);
      });
}

void QuibCamera::OnDestroy() {
  if (m_listening) EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &QuibCamera::OnRoomChange);
  m_listening = false;
  engine::Engine& engine = engine::Engine::Current();
  // Clear the slot only while it names this camera: another camera's Init may have replaced the
  // entry, which must then stay.
  if (engine.Service<QuibCameraSlot>().camera.Get() == this) {
    engine.Service<QuibCameraSlot>().camera = {};
  }
  IQuibCamera::Uninstall(*this);
}

QuibCamera* QuibCamera::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  QuibCameraSlot& slot = engine->Service<QuibCameraSlot>();
  if (QuibCamera* cached = slot.camera.Get()) return cached;
  QuibCamera* found = engine->Scenes().FindComponent<QuibCamera>();
  // A failed search stores an empty Ref, so the next call searches again; a hit is reused until
  // that camera is gone.
  slot.camera = engine::Ref<QuibCamera>(found);
  return found;
}

engine::Camera* QuibCamera::referenceCamera() const {
  return m_orthoGameplayCameras.empty() ? nullptr : m_orthoGameplayCameras.front().Get();
}

PixelRoom* QuibCamera::activeRoom() const {
  Universe* universe = Universe::instance();
  return universe != nullptr ? universe->activePixelRoom() : nullptr;
}

engine::Transform* QuibCamera::target() const {
  engine::SceneObject* o = m_targetTransform.Get();
  return o != nullptr ? &o->GetTransform() : nullptr;
}

void QuibCamera::Init() {
  // The aspect is set before anything is measured, because the half sizes and the fit below depend
  // on it.
  for (const engine::Ref<engine::Camera>& camera : m_orthoGameplayCameras)
    if (engine::Camera* c = camera.Get()) c->SetAspect(ASPECT);
  if (engine::SceneObject* rig = m_cameras.Get()) rig->SetActive(true);
  followQuib = true;
  clampCamera = true;
  engine::Engine::Current().Service<QuibCameraSlot>().camera = engine::Ref<QuibCamera>(*this);
  IQuibCamera::Install(*this);
  // Starting values from the main camera, so the half sizes are usable even if UpdateCameraBounds
  // returns early for want of a room.
  if (engine::Camera* main = engine::Camera::main().Get()) {
    m_halfWidth = main->aspect() * main->orthographicSize();
    m_halfHeight = main->orthographicSize();
  }
  m_totalCameraShakeDuration = 0.0f;
  m_currentCameraShakeDuration = 0.0f;

  IQuib* quib = IQuib::instance();
  if (quib == nullptr) {
    engine::Log::Warning("[" + engine::FormatFloat(GameTime::gameTime()) + " QuibCamera] QuibCamera could not find Quib!",
                         &Object());
    // Leaving here keeps m_initialized false and adds no room listener; the slot and the contract
    // already name this camera.
    SetEnabled(false);
    return;
  }
  m_targetTransform = engine::Ref<engine::SceneObject>(&quib->quibTransform().Object());
  // The flag keeps a second Init from registering the listener twice and tells OnDestroy whether
  // there is one to remove.
  if (!m_listening) {
    EventBus::instance().AddListener<RoomChangeEvent>(*this, &QuibCamera::OnRoomChange);
    m_listening = true;
  }
  UpdateCameraBounds();
  // On the first run m_foundQuib is still false, so the position jumps to the hero instead of
  // easing toward him.
  UpdateCameraPosition();
  m_initialized = true;
}

void QuibCamera::OnRoomChange(const RoomChangeEvent&) { UpdateCameraBounds(); }

engine::Bounds QuibCamera::roomBounds() const {
  const PixelRoom* room = activeRoom();
  return room != nullptr ? room->bounds() : engine::Bounds{};
}

std::optional<QuibCamera::FitInputs> QuibCamera::CurrentFitInputs() const {
  const PixelRoom* room = activeRoom();
  const engine::Camera* main = engine::Camera::main().Get();
  if (room == nullptr || main == nullptr) return std::nullopt;
  // Extents are half sizes, hence the doubling. The camera count is included so that a camera
  // added to the list triggers a refit and gets its size.
  return FitInputs{room->bounds().extents * 2.0f, engine::Screen::width(), engine::Screen::height(), main->aspect(),
                   m_orthoGameplayCameras.size()};
}

void QuibCamera::UpdateCameraBounds() {
  PixelRoom* room = activeRoom();
  engine::Camera* main = engine::Camera::main().Get();
  if (room == nullptr || main == nullptr) return;
  // Recorded with the fit, so LateUpdate refits only once per change.
  m_lastFit = CurrentFitInputs();
  const engine::Bounds b = room->bounds();
  const float w = b.extents.x * 2.0f;
  const float h = b.extents.y * 2.0f;
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  const float a = main->aspect();
  // One screen pixel, in world units, comes off each half size. A 40 x 20 room on a 1920 x 1080
  // screen gives pixelY 0.0167 and halfH 8.983, while the width would allow 11.24, so the height
  // decides. In a 16 x 18 room the width allows only 4.495 and decides instead.
  const float pixelY = std::min(h, MAX_VIEW_HEIGHT) / screenH;
  const float halfH = std::min(h / 2.0f - pixelY, MAX_VIEW_HEIGHT / 2.0f - pixelY);
  const float pixelX = std::min(w, MAX_VIEW_WIDTH) / screenW;
  const float halfFromWidth = (w / 2.0f - pixelX) / a;
  float size = std::min(halfH, halfFromWidth);
  // A room under two screen pixels across leaves no view at all: keep one pixel and say which room.
  const float onePixel = std::max({pixelY, pixelX / a, 1.0f / screenH});
  // The negated comparison is also true for a NaN size, which a plain "less than" would let
  // through.
  if (!(size >= onePixel)) {
    // Only the latest such room is remembered, so repeated refits in it log once.
    if (m_warnedRoom.Get() != room) {
      m_warnedRoom = engine::Ref<PixelRoom>(room);
      engine::Log::Warning("QuibCamera: room " + room->ToString() + " is too small to show (" + engine::FormatFloat(w) +
                               " x " + engine::FormatFloat(h) + " units); the view is kept one pixel high",
                           &Object());
    }
    size = onePixel;
  }
  for (const engine::Ref<engine::Camera>& camera : m_orthoGameplayCameras)
    if (engine::Camera* c = camera.Get(); c != nullptr && c->orthographic()) c->SetOrthographicSize(size);
  m_halfWidth = size * a;
  m_halfHeight = size;
}

void QuibCamera::LateUpdate() {
  // The first fit also passes here, as an empty m_lastFit differs from any inputs. Without a room
  // or main camera the old fit stays.
  if (const std::optional<FitInputs> now = CurrentFitInputs(); now && now != m_lastFit) UpdateCameraBounds();
  if (engine::SceneObject* rig = m_cameras.Get(); rig != nullptr && !rig->IsActiveInHierarchy()) return;
  if (GlideOwnsPosition()) return;
  PixelRoom* room = activeRoom();
  engine::Transform* hero = target();
  // Once the hero has left the room the follow position stops advancing, but the clamp and the
  // shake below still run.
  const bool heroInside = room != nullptr && hero != nullptr && room->Contains({hero->Position().x, hero->Position().y}, 0.0f);
  if (heroInside) UpdateCameraPosition();
  if (followQuib && heroInside) {
    // ClampQuib measures the hero through the reference camera, so the transform must be at the
    // new position first.
    GetTransform().SetPosition(cameraPosition);
    ClampQuib();
  }
  if (clampCamera) ClampCameraToRoom();
  if (m_currentCameraShakeDuration > 0.0f) {
    // Counted down after the clamp has used the ratio, so a new shake's first frame has full
    // strength. The branch below clears both times one frame after the count runs out.
    m_currentCameraShakeDuration -= engine::Time::deltaTime();
  } else {
    m_currentCameraShakeDuration = 0.0f;
    m_totalCameraShakeDuration = 0.0f;
  }
  const engine::Bounds b = roomBounds();
  const float x = LimitLowerWins(cameraPosition.x, b.Min().x + m_halfWidth, b.Max().x - m_halfWidth);
  // The shake is added to the transform only; cameraPosition stays steady for the next follow
  // step.
  GetTransform().SetPosition(engine::Vec3{x, cameraPosition.y, cameraPosition.z} + engine::Vec3{m_shakeOffset, 0.0f, 0.0f});
  // The snap starts from cameraPosition, without the shake offset, and would wipe out the shake
  // just applied.
  if (CameraShakeRatio() == 0.0f) RoundToNearestPixel();
}

// Call this once per frame: it updates m_glideRan, and a second call in the frame a glide ends
// would already report false.
bool QuibCamera::GlideOwnsPosition() {
  const auto* glide = Object().GetComponentExact<engine::ui::PositionTweener>();
  const bool running = glide != nullptr && glide->IsEnabled();
  // The frame a glide ends it has just written its end point, which the camera must keep too.
  const bool owns = running || m_glideRan;
  m_glideRan = running;
  if (owns) cameraPosition = GetTransform().Position();
  return owns;
}

void QuibCamera::UpdateCameraPosition() {
  engine::Transform* hero = target();
  if (hero == nullptr) return;
  const engine::Vec3 p = hero->Position();
  if (followQuib) {
    // Starting last frame's position at the hero makes the first measured movement zero.
    if (!m_foundQuib) {
      m_targetTransformLastFrame = {p.x, p.y};
      cameraPosition = p;
      m_foundQuib = true;
    }
    const int fixedFrame = GameTime::fixedFrameCount();
    // Frames drawn between two physics steps leave x alone; several steps within one frame count
    // as one.
    if (fixedFrame > m_lastHorizontalFixedUpdateFrameCount) {
      IQuib* quib = IQuib::instance();
      const ICharacterController* controller = quib != nullptr ? quib->characterController() : nullptr;
      const MovementController* movement = quib != nullptr ? quib->movementController() : nullptr;
      const float vx = controller != nullptr ? controller->velocity().x : 0.0f;
      const float v = vx * (m_horizontalSpeedProportion * GameTime::deltaTime());
      const float d = p.x - m_targetTransformLastFrame.x;
      // The smaller of the movement expected from the speed and the movement really made. A hero
      // running against a wall has d = 0, so the lead holds still, as it does when he turns on the
      // spot.
      const float t = std::fabs(d) < std::fabs(v) ? std::fabs(d) : std::fabs(v);
      const bool facingRight = movement != nullptr && movement->facingRight;
      const float targetLead = facingRight ? m_horizontalLeadDistance : -m_horizontalLeadDistance;
      // t is the share of the way to the target lead: from 0 toward 2 with t = 0.1 the lead
      // becomes 0.2, then 0.38. A t above 1 would overshoot, which the clamp below limits.
      float lead = offsetFromQuib.x - t * (offsetFromQuib.x - targetLead);
      lead = std::clamp(lead, -std::fabs(m_horizontalLeadDistance), std::fabs(m_horizontalLeadDistance));
      offsetFromQuib.x = lead;
      cameraPosition.x = p.x + lead;
      m_lastHorizontalFixedUpdateFrameCount = fixedFrame;
    }
    if (fixedFrame > m_lastFixedUpdateFrameCount) {
      // Closes a share of the gap: with m_smoothTime 0.5 and a 0.02 s frame, a gap of 4 units
      // shrinks by 0.04. ClampQuib catches faster falls and jumps.
      cameraPosition.y = cameraPosition.y - (cameraPosition.y - p.y) * m_smoothTime * engine::Time::deltaTime();
      m_lastFixedUpdateFrameCount = fixedFrame;
    }
    cameraPosition.z = p.z - m_followDistance;
  }
  // Kept current even while not following, so that resuming does not see the whole distance
  // covered meanwhile as one movement.
  m_targetTransformLastFrame = {p.x, p.y};
}

void QuibCamera::ClampQuib() {
  engine::Camera* reference = referenceCamera();
  engine::Transform* hero = target();
  if (reference == nullptr || hero == nullptr) return;
  const engine::Vec3 p = hero->Position();
  const float a = reference->WorldToViewportPoint(p).y - 0.5f;
  if (std::fabs(a) <= BAND) return;
  // Moves the camera by just what puts the hero on the band's edge. At viewport height 0.75 in an
  // 18 unit view he is 0.1 above the edge, so the camera rises 1.8 units.
  if (a > 0.0f) cameraPosition.y += p.y - reference->ViewportToWorldPoint({0.0f, 0.5f + BAND, 0.0f}).y;
  else cameraPosition.y -= reference->ViewportToWorldPoint({0.0f, 0.5f - BAND, 0.0f}).y - p.y;
  GetTransform().SetPosition(cameraPosition);
}

void QuibCamera::ClampCameraToRoom() {
  engine::Transform* hero = target();
  if (!clampCamera || !followQuib || hero == nullptr) return;
  float x = cameraPosition.x;
  float y = cameraPosition.y;
  const float z = hero->Position().z - m_followDistance;
  PixelRoom* room = activeRoom();
  const engine::Bounds b = roomBounds();
  const float ratio = CameraShakeRatio();
  if (room != nullptr && (room->shakeCamera() || ratio > 0.0f) && m_shakeAmount != 0.0f && m_shakePeriod != 0.0f) {
    // A triangle wave over game time: s counts half periods and r wraps it to 0..2. With a period
    // of 0.075 s, an amount of 0.4 and ratio 1, the offset is 0 at 0 s, 0.4 at 0.0375 s and 0
    // again at 0.075 s.
    const float s = 2.0f * GameTime::gameTime() / m_shakePeriod;
    const float r = std::clamp(s - 2.0f * std::floor(s / 2.0f), 0.0f, 2.0f);
    m_shakeOffset = ratio * m_shakeAmount * (1.0f - std::fabs(r - 1.0f));
    // At the right limit, shake inwards. The follow may have put x past the limit since the last clamp,
    // so the test is made on x as the clamp below will leave it.
    const float right = b.Max().x - m_halfWidth;
    if (x == right || (std::nearbyint(b.extents.x * 2.0f) > MAX_VIEW_WIDTH &&
                       LimitLowerWins(x, b.Min().x + m_halfWidth, right) == right))
      m_shakeOffset = -m_shakeOffset;
  }
  const float w = b.extents.x * 2.0f;
  const float h = b.extents.y * 2.0f;
  // Rounding lets a room 32.3 units wide count as 32 and be centred, instead of scrolling by a
  // fraction of a unit.
  if (std::nearbyint(w) <= MAX_VIEW_WIDTH) x = b.center.x;
  else x = LimitLowerWins(x, b.Min().x + m_halfWidth, b.Max().x - m_halfWidth);
  if (std::nearbyint(h) <= MAX_VIEW_HEIGHT) y = b.center.y;
  else y = LimitLowerWins(y, b.Min().y + m_halfHeight, b.Max().y - m_halfHeight);
  cameraPosition = {x, y, z};
}

void QuibCamera::RoundToNearestPixel() {
  engine::Camera* reference = referenceCamera();
  if (reference == nullptr) return;
  const engine::Rect viewport = reference->rect();
  // World units per screen pixel: a half width of 16 on a 1920 pixel screen with a full-width
  // viewport gives 16 / 960 = 0.0167.
  const float gridX = m_halfWidth / (static_cast<float>(engine::Screen::width()) * 0.5f * viewport.width);
  const float gridY = m_halfHeight / (static_cast<float>(engine::Screen::height()) * 0.5f * viewport.height);
  const engine::Vec3 snapped = VectorHelper::SnapTo(cameraPosition, {gridX, gridY, 0.00001f}, {});
  float x = snapped.x;
  float y = snapped.y;
  const engine::Bounds b = roomBounds();
  const float w = b.extents.x * 2.0f;
  const float h = b.extents.y * 2.0f;
  if (std::nearbyint(w) <= MAX_VIEW_WIDTH) x = b.center.x;
  else if (b.Max().x < x + m_halfWidth) x -= gridX;
  else if (b.Min().x > x - m_halfWidth) x += gridX;
  if (std::nearbyint(h) <= MAX_VIEW_HEIGHT) y = b.center.y;
  else if (b.Max().y < y + m_halfHeight) y -= gridY;
  else if (b.Min().y > y - m_halfHeight) y += gridY;
  GetTransform().SetPosition({x, y, snapped.z});
}

engine::Bounds QuibCamera::cameraBounds() {
  const std::int64_t frame = engine::Time::frameCount();
  engine::Camera* main = engine::Camera::main().Get();
  engine::Camera* reference = referenceCamera();
  // The first successful call in a frame fixes the box for that frame, even if the camera moves
  // later. With a camera missing the frame is not recorded, so a later call tries again.
  if (frame != m_lastFrameCameraBoundsUpdated && main != nullptr && reference != nullptr) {
    m_lastFrameCameraBoundsUpdated = frame;
    m_cameraBounds = engine::Bounds(reference->GetTransform().Position(),
                                    {2.0f * m_halfWidth, 2.0f * m_halfHeight, main->farClipPlane() - main->nearClipPlane()});
  }
  return m_cameraBounds;
}

bool QuibCamera::IsInsideCameraBounds(const engine::Bounds& box, float padding) {
  const engine::Bounds view = cameraBounds();
  const engine::Vec3 lo = view.Min() - engine::Vec3{padding, padding, 0.0f};
  const engine::Vec3 hi = view.Max() + engine::Vec3{padding, padding, 0.0f};
  // An overlap test on x and y only; touching edges do not count. With the view's right edge at 16
  // and padding 1, a box starting at 17 is outside and one at 16.9 inside.
  return box.Max().x > lo.x && box.Min().x < hi.x && box.Max().y > lo.y && box.Min().y < hi.y;
}

bool QuibCamera::IsInsideCameraBounds(engine::Vec3 point, float padding) {
  const engine::Bounds view = cameraBounds();
  return view.Min().x - padding < point.x && point.x < view.Max().x + padding && view.Min().y - padding < point.y &&
         point.y < view.Max().y + padding;
}

void QuibCamera::ShakeCameraForDuration(float seconds) {
  // Equal values start the ratio at 1; a new call replaces a shake still running, and zero seconds
  // ends it.
  m_totalCameraShakeDuration = seconds;
  m_currentCameraShakeDuration = seconds;
}

float QuibCamera::CameraShakeRatio() const {
  const PixelRoom* room = activeRoom();
  if (room == nullptr) return 0.0f;
  // A timed shake takes precedence over the room's constant one and fades evenly: 0.5 s left of 2
  // s gives 0.25.
  if (m_currentCameraShakeDuration > 0.0f && m_totalCameraShakeDuration > 0.0f)
    return m_currentCameraShakeDuration / m_totalCameraShakeDuration;
  return room->shakeCamera() ? 1.0f : 0.0f;
}

}  // namespace game
