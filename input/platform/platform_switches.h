#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace engine {
class FieldSink;
}

namespace game {

// Components that adapt a scene object to the platform it runs on. Each acts on the engine's platform
// facts (engine::Application's mobile flag and platform name) as its name says; the console and store
// ones have nothing to do on the platforms this game runs on and only keep their fields.

/// Names of engine::Application::platform() the switches compare with.
inline constexpr const char* ANDROID_PLATFORM = "Android";
inline constexpr const char* IOS_PLATFORM = "iOS";
inline constexpr const char* WIIU_PLATFORM = "WiiU";

/// Destroys its object at creation on a phone or tablet.
class DestroyIfMobile final : public engine::Component {
public:
  void Awake() override;
};

/// Destroys its object at creation unless the platform is Android or iOS.
class DestroyIfNotDroidOrIos final : public engine::Component {
public:
  void Awake() override;
};

/// On a phone or tablet moves its object to m_mobilePosition's world position (when set); removes itself
/// at creation either way.
class RepositionIfMobile final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  engine::Ref<engine::SceneObject> m_mobilePosition;
};

/// Destroys its object at creation unless running on a Wii U.
class DestroyIfNotWiiU final : public engine::Component {
public:
  void Awake() override;
};

/// Destroys its object at creation on a Wii U.
class DestroyIfWiiU final : public engine::Component {
public:
  void Awake() override;
};

/// Destroys its object at creation when the platform is the named one.
class DestroyIfOnPlatform final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  std::string destroyIfOnPlatform;
};

/// Gives its object's sprite renderer m_sprite at creation when the platform is m_platform.
class SwapSpriteIfOnPlatform final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  std::string m_platform;
  engine::SpriteRef m_sprite;
};

/// Destroys its object in the first frame in which any key or button went down.
class DestroyOnTouch final : public engine::Component {
public:
  void Update() override;
};

/// Loads scene 1 (the title) directly in the first frame in which any key or button went down.
class LoadLevel1OnTouch final : public engine::Component {
public:
  void Update() override;
};

class CPSNRequirements final : public engine::Component {};
class CSteamRequirements final : public engine::Component {};

class CCameraRegister final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  bool m_gamepadCamera = false;
};

class CDisplayController final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  std::vector<engine::Ref<engine::Camera>> m_TVOutput;
  std::vector<engine::Ref<engine::Camera>> m_DRCOutput;
  engine::Ref<engine::SceneObject> m_DisplayTemplate;
  engine::Ref<engine::SceneObject> m_DisplayTemplateDRC;
  engine::Ref<engine::SceneObject> m_DisplayTVOnly;
  std::vector<engine::Ref<engine::Camera>> m_Cams;
};

class CDRCToggleButton final : public engine::Component {};
class CHomeButton final : public engine::Component {};

class CShowWithSpecificCamMode final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  engine::Ref<engine::SceneObject> m_DisplayChildObj;
};

class MapWiiGamepad final : public engine::Component {};

}  // namespace game
