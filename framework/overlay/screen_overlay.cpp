/*
 * Keeps a tinted quad in front of a camera and fades it by interpolating the tint.
 * ScreenOverlay::impl finds or creates the overlay held by the current engine; StartService builds
 * the quad, places it at the main camera and listens for later top cameras, which go through
 * SetupForCamera. Fades are transition objects that call back into SetTintColor and
 * DisplayOverlay, so they hold no quad of their own. StartService has to run before tint or
 * display calls have an effect, since these need m_quad.
 */
#include "framework/overlay/screen_overlay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/notifications/notification.h"
#include "framework/notifications/notification_bus.h"
#include "framework/overlay/overlay_quad.h"

namespace game {

namespace {

struct ScreenOverlayState {
  engine::Ref<ScreenOverlaySpi> impl;
};

// Values of p outside 0 to 1 stick to the nearer end. From OVERLAY_OFF to OVERLAY_ON at 0.25, red,
// green and blue stay 0.5 and alpha becomes 0.25.
engine::Color ClampedLerp(engine::Color a, engine::Color b, float p) {
  p = std::clamp(p, 0.0f, 1.0f);
  return engine::Color(a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p);
}

}  // namespace

void OverlayFadeTransition::DoStartTransition(float) {
  if (m_show) m_show(true);
}

void OverlayFadeTransition::SetDisplayPctComplete(float pct) {
  if (m_apply) m_apply(ClampedLerp(m_from, m_to, pct));
}

void OverlayFadeTransition::DoComplete() {
  if (m_show) m_show(m_showAtEnd);
}

void SimpleTextureScreenOverlay::Fields(engine::FieldSink& f) {
  f.Add("overlayResourceTextures", m_overlayResourceTextures);
  f.Add("m_overlayColor", m_overlayColor);
}

void SimpleTextureScreenOverlay::StartService() {
  // Both Awake and ScreenOverlay::impl call this, so a repeat must not build a second quad or add
  // the handler twice.
  if (m_started) return;
  engine::TextureRef texture;
  for (const std::string& name : m_overlayResourceTextures) {
    // The first texture that loads wins; a solid one in m_overlayColor takes its place when none
    // does or the list is empty.
    if ((texture = engine::Texture::Load(name))) break;
  }
  if (!texture) texture = OverlayQuad::SolidTexture(m_overlayColor);
  engine::MeshRenderer& quad =
      OverlayQuad::MakeChild(Object(), "ScreenOverlay", engine::FullTypeNameOf(*this), texture);
  m_quad = engine::Ref<engine::MeshRenderer>(quad);
  SetTintColor(OVERLAY_ON);
  if (engine::Camera* camera = engine::Camera::main().Get()) {
    SetupForCamera(camera);
  } else {
    // No camera to stand in front of: hidden until a "becometopcamera" brings one.
    quad.SetEnabled(false);
    m_awaitingCamera = true;
  }
  Object().MarkPersistent();
  NotificationBus::AddHandler(AppNotifications::BECOME_TOP_CAMERA, *this, &SimpleTextureScreenOverlay::OnNewTopCamera);
  m_listening = true;
  m_started = true;
}

void SimpleTextureScreenOverlay::StopService() {
  if (!m_listening) return;
  NotificationBus::RemoveHandler(AppNotifications::BECOME_TOP_CAMERA, *this, &SimpleTextureScreenOverlay::OnNewTopCamera);
  m_listening = false;
}

void SimpleTextureScreenOverlay::OnNewTopCamera(const Notification& n) {
  // A body of another type is ignored, and SetupForCamera drops a null camera.
  if (const auto* camera = std::get_if<engine::Ref<engine::Camera>>(&n.body().Get())) SetupForCamera(camera->Get());
}

void SimpleTextureScreenOverlay::SetupForCamera(engine::Camera* camera) {
  if (camera == nullptr) return;
  engine::Transform& ct = camera->GetTransform();
  const engine::Vec3 forward = ct.Forward();
  engine::Transform& t = GetTransform();
  // The 5 % margin keeps the quad just beyond the near plane, where it is not clipped: a near
  // distance of 0.3 puts it at 0.315.
  t.SetPosition(ct.Position() + forward * (camera->nearClipPlane() * 1.05f));
  t.SetRotation(ct.Rotation());
  if (camera->orthographic()) {
    const float size = camera->orthographicSize();
    // The quad reaches 1 unit each way from its centre, so size 5 and aspect 1.5 stretch it to 15
    // by 10 units.
    t.SetLocalScale(engine::Vec3{size * camera->aspect(), size, 1.0f});
  }
  // Recursive because the renderer sits on a child object, not on this one.
  Object().SetLayerRecursively(camera->Object().Layer(), true);
  if (m_awaitingCamera) {
    // Cleared so that later camera changes do not show an overlay that has been hidden since.
    m_awaitingCamera = false;
    DisplayOverlay(true);
  }
}

void SimpleTextureScreenOverlay::DisplayOverlay(bool display) {
  if (engine::MeshRenderer* q = m_quad.Get()) q->SetEnabled(display);
}

bool SimpleTextureScreenOverlay::IsHidden() const {
  engine::MeshRenderer* q = m_quad.Get();
  return q == nullptr || !q->enabled();
}

engine::Color SimpleTextureScreenOverlay::TintColor() const { return OverlayQuad::Tint(m_quad.Get(), OVERLAY_OFF); }

void SimpleTextureScreenOverlay::SetTintColor(engine::Color color) { OverlayQuad::SetTint(m_quad.Get(), color); }

std::shared_ptr<TimedTransitionBase> SimpleTextureScreenOverlay::Fade(engine::Color from, engine::Color to,
                                                                      float duration) {
  // The quad is hidden after either fade; callers set the steady state with DisplayOverlay.
  return OverlayFadeTransition::Of(*this, &SimpleTextureScreenOverlay::DisplayOverlay, from, to, duration, false);
}

std::shared_ptr<TimedTransitionBase> SimpleTextureScreenOverlay::PrepareFadeIn(float duration) {
  return Fade(OVERLAY_OFF, OVERLAY_ON, duration);
}

std::shared_ptr<TimedTransitionBase> SimpleTextureScreenOverlay::PrepareFadeOut(float duration) {
  return Fade(OVERLAY_ON, OVERLAY_OFF, duration);
}

ScreenOverlaySpi& ScreenOverlay::impl() {
  ScreenOverlayState& state = engine::Engine::Current().Service<ScreenOverlayState>();
  if (ScreenOverlaySpi* live = state.impl.Get()) return *live;
  engine::SceneObject& object = engine::SceneObject::Create("ScreenOverlay");
  SimpleTextureScreenOverlay& made = object.AddComponent<SimpleTextureScreenOverlay>();
  made.StartService();
  state.impl = engine::Ref<ScreenOverlaySpi>(&made);
  return made;
}

void ScreenOverlay::SetImpl(ScreenOverlaySpi* impl) {
  // Only swaps the reference: the new overlay is not started here and the previous one is not
  // stopped.
  engine::Engine::Current().Service<ScreenOverlayState>().impl = engine::Ref<ScreenOverlaySpi>(impl);
}

}  // namespace game
