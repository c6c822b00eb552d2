#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/anim/ov_anim.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Places an animation template under itself when it wakes and forwards every operation to the placed
/// instance, while answering its own transform. Pauses reach the instance twice (through the placer and
/// directly); back-ends take repeats.
class AnimPlacer final : public OvAnim {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  Anim* anim() override { return m_anim.Get(); }

  engine::Ref<OvAnim> m_animTemplate;   // authored; cleared once placed

private:
  engine::Ref<OvAnim> m_anim;           // the placed instance; null before waking
};

}  // namespace game
