#pragma once

#include <memory>

#include "engine/core/math/vec3.h"
#include "presentation/transitions/from_to_translation.h"
#include "presentation/transitions/ov_transition_base.h"

namespace game {

/// A transition component that moves its own object between two positions (local in Self space, world
/// in World space). Its duration, delay and easing are set on it through the timed operations.
class FromToTranslationComp final : public OvTimedTransition {
public:
  void Fields(engine::FieldSink& f);

  std::shared_ptr<TimedTransitionBase> timedTransitionDelegate() override;

  void SetPositions(engine::Vec3 from, engine::Vec3 to) {
    m_fromPos = from;
    m_toPos = to;
  }
  void SetSpace(TranslationSpace space) { m_space = space; }

private:
  engine::Vec3 m_fromPos{};
  engine::Vec3 m_toPos{};
  TranslationSpace m_space = TranslationSpace::Self;
  std::shared_ptr<FromToTranslation> m_transition;
};

}  // namespace game
