#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/services/service_ref.h"

namespace game {

class MusicService;
class OvUIProgBar;

/// Lets an options bar set the music volume: at its first frame the bar shows the volume; afterwards a
/// bar that differs from the volume by 0.1 or more sets it (key steps move the bar by 0.2).
class MusicVolumeBar final : public engine::Component {
public:
  void Awake() override;
  void Start() override;
  void Update() override;

private:
  engine::Ref<OvUIProgBar> m_volumeBar;   // the bar on the same object
  ServiceRef<MusicService> m_music;       // from the locator at the first frame
};

}  // namespace game
