#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine {


/// Where the game is heard from: spatial sources are measured to it. One per scene; the
/// first enabled one counts and a second one logs a warning and is ignored. The global
/// volume and pause live here too, because every voice passes through the listener.
class AudioListener final : public Component {
public:
  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The listener in use: the first enabled one, or null.
  static AudioListener* Find();

  /// Global volume 0..1 (clamped), default 1.
  static float volume() { return s_volume; }
  static void SetVolume(float volume);
  /// While set, every voice holds where it is; cleared, they go on from there.
  static bool pause() { return s_pause; }
  static void SetPause(bool pause) { s_pause = pause; }

  /// World position of the listener in use, or the origin when there is none.
  static Vec3 ListeningPosition();

private:
  static inline float s_volume = 1.0f;
  static inline bool s_pause = false;
};

}  // namespace engine
