#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Anim;
class OvAnim;

/// Plays random clips of an animation one after another, each for its length in real time: it runs
/// through pauses and time scale and does not wait for the clip itself (a clip of length 0 is replaced at
/// the next frame). An empty clip list or a missing animation warns once and disables the component.
class AutoplayAnimation final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  Anim* anim() const;

  engine::Ref<OvAnim> m_anim;               // authored
  std::vector<std::string> m_clipsToPlay;   // authored; at least one

private:
  void PlayNext();

  float m_realTimeLastFrame = 0.0f;   // real seconds since start at the previous frame
  float m_elapsedTime = 0.0f;         // real seconds in the current clip
  float m_totalTime = 0.0f;           // length of the current clip
};

}  // namespace game
