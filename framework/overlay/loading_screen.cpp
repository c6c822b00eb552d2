/*
 * Offers two loading screens behind one facade: one instantiates a template under its object, the
 * other builds a tinted quad and a camera to draw it. LoadingScreen::impl returns the current
 * Engine's screen and builds the template one when none is live. Fades of the camera screen become
 * transitions that are given its Display method, while the template screen answers them with a
 * warning and a step that does nothing.
 */
#include "framework/overlay/loading_screen.h"

#include <limits>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/notifications/notification.h"
#include "framework/notifications/notification_bus.h"
#include "framework/overlay/overlay_quad.h"
#include "framework/overlay/screen_overlay.h"
#include "framework/transitions/instant_action_transition.h"
#include "framework/utils/ov_utils.h"

namespace game {

namespace {

// Held by handle, so a destroyed screen reads as none and the next LoadingScreen::impl call builds
// another.
struct LoadingScreenState {
  engine::Ref<LoadingScreenSpi> impl;
};

// One empty action, so callers of the template screen's PrepareFade methods still get a real
// transition to start rather than null.
TransitionPtr NothingStep() {
  return std::make_shared<InstantActionTransition>(std::vector<InstantActionTransition::Action>{[] {}});
}

}  // namespace

// --- the template loading screen ---

void SceneObjectLoadingScreenSpiImpl::CreateLoadingScreen() {
  if (m_tried) return;
  // Set before loading, so a missing template is looked for and logged once, not on every call.
  // m_created is set only when a copy was made.
  m_tried = true;
  GetTransform().SetPosition(WORLD_POS);
  Object().MarkPersistent();
  engine::AssetRef<engine::TemplateAsset> resource = engine::Resources::Load<engine::TemplateAsset>(LOADING_SCREEN_RESOURCE);
  // A resource that failed to load and a copy that could not be made both end as null and share
  // the error below.
  engine::SceneObject* copy = resource ? engine::Instantiate(resource) : nullptr;
  if (copy == nullptr) {
    engine::Log::Error(Object().Name() + ": no loading screen template at resource '" +
                       std::string(LOADING_SCREEN_RESOURCE) + "'; the loading screen stays empty");
    return;
  }
  OvUtils::PlaceUnder(copy->GetTransform(), GetTransform());
  m_loadingScreen = engine::Ref<engine::SceneObject>(copy);
  m_created = true;
}

// Destroys the screen's own object, this component included, so the screen must not be used
// afterwards.
void SceneObjectLoadingScreenSpiImpl::DestroyLoadingScreen() { engine::Destroy(Object()); }
void SceneObjectLoadingScreenSpiImpl::FadeIn(float) { engine::Log::Warning("LoadingScreen FadeIn Not implemented"); }
void SceneObjectLoadingScreenSpiImpl::FadeOut(float) { engine::Log::Warning("LoadingScreen FadeOut Not implemented"); }

TransitionPtr SceneObjectLoadingScreenSpiImpl::PrepareFadeIn(float) {
  engine::Log::Warning("LoadingScreen PrepareFadeIn Not implemented");
  return NothingStep();
}

TransitionPtr SceneObjectLoadingScreenSpiImpl::PrepareFadeOut(float) {
  engine::Log::Warning("LoadingScreen PrepareFadeOut Not implemented");
  return NothingStep();
}

// Switches the whole object, whereas the camera screen switches only its renderer and camera.
void SceneObjectLoadingScreenSpiImpl::Display(bool display) { Object().SetActive(display); }

// --- the camera and texture loading screen ---

void CameraAndTextureLoadingScreenSpiImpl::CreateLoadingScreen() {
  if (m_created) return;
  GetTransform().SetPosition(worldPos);
  // The quad and the camera are each built only when their handle is not alive, so one that is
  // already set is kept as it is.
  if (!m_screenOverlay.IsAlive()) {
    engine::TextureRef texture = engine::Texture::Load("LoadingScreen");
    // Without a "LoadingScreen" texture the quad is filled with overlayColor instead, so the
    // screen can still cover the view.
    if (!texture) texture = OverlayQuad::SolidTexture(overlayColor);
    engine::MeshRenderer& quad =
        OverlayQuad::MakeChild(Object(), "LoadingScreenImg", engine::FullTypeNameOf(*this), texture);
    quad.Object().SetLayer(overlayLayer);
    quad.GetTransform().SetLocalScale(engine::Vec3{aspectRatio, 1.0f, 1.0f});
    m_screenOverlay = engine::Ref<engine::MeshRenderer>(quad);
    SetTintColor(OVERLAY_ON);
  }
  if (!m_overlayCamera.IsAlive()) {
    engine::Camera& camera = Object().AddComponent<engine::Camera>();
    // Near 0 and far 0.1 leave a slab 0.1 units deep; the quad has to stay inside it or it is
    // clipped away.
    camera.SetNearClipPlane(0.0f);
    camera.SetFarClipPlane(0.1f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    // The largest finite float, so no other camera can be given a higher finite depth.
    camera.SetDepth(std::numeric_limits<float>::max());
    // Clears depth but not colour, so what was drawn before stays visible wherever the quad does
    // not cover it.
    camera.SetClearFlags(engine::CameraClearFlags::DepthOnly);
    Object().SetLayer(overlayLayer);
    // The mask has the overlay layer's bit alone: layer 5 gives 1 << 5 = 32. Layer 0 leaves the
    // camera's mask unchanged. The layer must lie within 0 to 31 for the shift to be valid.
    if (overlayLayer != 0) camera.SetCullingMask(1u << static_cast<unsigned>(overlayLayer));
    m_overlayCamera = engine::Ref<engine::Camera>(camera);
  }
  Object().MarkPersistent();
  m_created = true;
}

void CameraAndTextureLoadingScreenSpiImpl::DestroyLoadingScreen() { engine::Destroy(Object()); }

// Builds the same transition as PrepareFadeIn and starts it at once; use the Prepare form to start
// it later.
void CameraAndTextureLoadingScreenSpiImpl::FadeIn(float duration) { PrepareFadeIn(duration)->StartTransition(); }
void CameraAndTextureLoadingScreenSpiImpl::FadeOut(float duration) { PrepareFadeOut(duration)->StartTransition(); }

TransitionPtr CameraAndTextureLoadingScreenSpiImpl::PrepareFadeIn(float duration) {
  // In and out refer to the loading screen, not the scene behind it: fading in runs the tint from
  // OVERLAY_OFF to OVERLAY_ON and passes true for the display at the end, fading out does the
  // reverse with false.
  return Fade(OVERLAY_OFF, OVERLAY_ON, duration, true);
}

TransitionPtr CameraAndTextureLoadingScreenSpiImpl::PrepareFadeOut(float duration) {
  return Fade(OVERLAY_ON, OVERLAY_OFF, duration, false);
}

TransitionPtr CameraAndTextureLoadingScreenSpiImpl::Fade(engine::Color from, engine::Color to, float duration,
                                                        bool displayWhenDone) {
  return OverlayFadeTransition::Of(*this, &CameraAndTextureLoadingScreenSpiImpl::Display, from, to, duration,
                                   displayWhenDone);
}

void CameraAndTextureLoadingScreenSpiImpl::Display(bool display) {
  // Both handles are tested, so this does nothing before CreateLoadingScreen has run. The object
  // itself stays active.
  if (engine::MeshRenderer* q = m_screenOverlay.Get()) q->SetEnabled(display);
  if (engine::Camera* c = m_overlayCamera.Get()) c->SetEnabled(display);
}

engine::Color CameraAndTextureLoadingScreenSpiImpl::TintColor() const {
  return OverlayQuad::Tint(m_screenOverlay.Get(), OVERLAY_OFF);
}

void CameraAndTextureLoadingScreenSpiImpl::SetTintColor(engine::Color color) {
  OverlayQuad::SetTint(m_screenOverlay.Get(), color);
}

// --- the facade and the top camera ---

LoadingScreenSpi& LoadingScreen::impl() {
  LoadingScreenState& state = engine::Engine::Current().Service<LoadingScreenState>();
  if (LoadingScreenSpi* live = state.impl.Get()) return *live;
  engine::SceneObject& object = engine::SceneObject::Create("LoadingScreen");
  SceneObjectLoadingScreenSpiImpl& made = object.AddComponent<SceneObjectLoadingScreenSpiImpl>();
  // Runs before the screen is handed out. If the template is missing, the caller still gets a
  // usable reference to an empty screen, and that one is kept.
  made.CreateLoadingScreen();
  state.impl = engine::Ref<LoadingScreenSpi>(&made);
  return made;
}

void LoadingScreen::SetImpl(LoadingScreenSpi* impl) {
  // The earlier screen's object is not destroyed here; a caller that no longer wants it has to do
  // that. Null makes the next impl call build the template screen.
  engine::Engine::Current().Service<LoadingScreenState>().impl = engine::Ref<LoadingScreenSpi>(impl);
}

void ScreenOverlayCamera::Start() {
  if (engine::Camera* camera = GetComponent<engine::Camera>()) {
    // The body is stored as a camera handle, not a component handle, so a receiver must ask for
    // that kind. Without a camera on the object nothing is sent.
    NotificationBus::SendWithBody(AppNotifications::BECOME_TOP_CAMERA, engine::Ref<engine::Camera>(camera));
  }
}

}  // namespace game
