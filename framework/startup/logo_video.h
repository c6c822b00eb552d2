#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class SceneObject;
class VideoPlayer;
}  // namespace engine

namespace game {

class AppStartup;

/// Plays the logo clip of the boot scene and starts the application when the clip ends; any button
/// (Run alone excepted) skips to the clip's end. Without a player it starts the application at once.
class LogoVideo final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  void SetPlayer(engine::VideoPlayer* player);
  void SetAppStartup(AppStartup* startup);

private:
  void OnClipEnd();

  engine::Ref<engine::VideoPlayer> m_videoPlayer;
  engine::Ref<AppStartup> m_appStartup;
  engine::Ref<engine::SceneObject> m_lumaObject;     // read by nothing
  engine::Ref<engine::SceneObject> m_chromaObject;   // read by nothing
  std::string m_moviePath;                           // read by nothing
};

}  // namespace game
