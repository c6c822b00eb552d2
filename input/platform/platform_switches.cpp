/*
 * Adapts scene objects to the platform and to the first key press. The switches that test the
 * platform do so once, in Awake, and then destroy, move or re-sprite their object, so a scene can
 * hold the variants of several platforms side by side. Two others poll for a key press in Update,
 * and the last three classes only hand their fields to the sink.
 */
#include "input/platform/platform_switches.h"

#include "engine/core/app/application.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/render_field_kinds.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
bool On(const char* platform) { return engine::Application::platform() == platform; }
}  // namespace

void DestroyIfMobile::Awake() {
  if (engine::Application::isMobile()) engine::Destroy(Object());
}

// The object goes only when both tests fail: on iOS the Android test fails but the iOS one holds,
// so it stays.
void DestroyIfNotDroidOrIos::Awake() {
  if (!On(ANDROID_PLATFORM) && !On(IOS_PLATFORM)) engine::Destroy(Object());
}

void RepositionIfMobile::Fields(engine::FieldSink& f) { f.Add("m_mobilePosition", m_mobilePosition); }

void RepositionIfMobile::Awake() {
  // The position is copied once, so later moves of the target are not followed.
  if (engine::Application::isMobile())
    if (engine::SceneObject* target = m_mobilePosition.Get())
      GetTransform().SetPosition(target->GetTransform().Position());
  // Passing this instead of Object() removes the component alone; the object it may have moved
  // stays.
  engine::Destroy(this);
}

void DestroyIfNotWiiU::Awake() {
  if (!On(WIIU_PLATFORM)) engine::Destroy(Object());
}

void DestroyIfWiiU::Awake() {
  if (On(WIIU_PLATFORM)) engine::Destroy(Object());
}

void DestroyIfOnPlatform::Fields(engine::FieldSink& f) { f.Add("destroyIfOnPlatform", destroyIfOnPlatform); }

void DestroyIfOnPlatform::Awake() {
  // The match is exact, case included: "android" does not match "Android".
  if (engine::Application::platform() == destroyIfOnPlatform) engine::Destroy(Object());
}

void SwapSpriteIfOnPlatform::Fields(engine::FieldSink& f) {
  f.Add("m_platform", m_platform);
  f.Add("m_sprite", m_sprite);
}

void SwapSpriteIfOnPlatform::Awake() {
  if (engine::Application::platform() != m_platform) return;
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(m_sprite);
}

void DestroyOnTouch::Update() {
  if (engine::Input::anyKeyDown()) engine::Destroy(Object());
}

void LoadLevel1OnTouch::Update() {
  if (engine::Input::anyKeyDown()) engine::SceneManager::Current().LoadScene(1);
}

void CCameraRegister::Fields(engine::FieldSink& f) { f.Add("m_gamepadCamera", m_gamepadCamera); }

void CDisplayController::Fields(engine::FieldSink& f) {
  f.Add("m_TVOutput", m_TVOutput);
  f.Add("m_DRCOutput", m_DRCOutput);
  f.Add("m_DisplayTemplate", m_DisplayTemplate);
  f.Add("m_DisplayTemplateDRC", m_DisplayTemplateDRC);
  f.Add("m_DisplayTVOnly", m_DisplayTVOnly);
  f.Add("m_Cams", m_Cams);
}

void CShowWithSpecificCamMode::Fields(engine::FieldSink& f) { f.Add("m_DisplayChildObj", m_DisplayChildObj); }

}  // namespace game
