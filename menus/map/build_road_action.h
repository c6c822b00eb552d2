#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "menus/map/base_map_action.h"

namespace engine {
class LineRenderer;
}

namespace game {

/// Draws the new road from the last open level to the next one, way-point by way-point, at a steady
/// pace; each way-point pops in with a sound as the road reaches it, and the new level opens with an
/// effect and a sound at the end. Finishes at once when no road is left to build.
class BuildRoadAction final : public BaseMapAction {
public:
  /// Map units per second the road grows.
  static constexpr float ROAD_SPEED = 45.0f;
  /// Squared distance under which the road has reached its next icon.
  static constexpr float ARRIVED_SQUARED = 0.001f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  engine::fsm::FsmObject m_levelUnlockEffectTemplate;   // an OvAnim, object or template file
  engine::fsm::FsmObject m_roadBuildingSoundSource;     // an object with a looping OvAudioSource
  engine::fsm::FsmObject m_unlockSoundClip;
  engine::fsm::FsmObject m_emptyNodeSoundClip;

private:
  void ReachNextIcon();
  void PlayUnlockEffect();

  engine::Ref<MapIcon> m_start;
  engine::Ref<MapIcon> m_end;
  engine::Ref<MapIcon> m_next;
  engine::Ref<engine::LineRenderer> m_segment;   // the one being drawn
  engine::Vec3 m_roadEnd{};
};

}  // namespace game
