/*
 * Turns the fraction handed over by the timed base into a position on the straight line between
 * two points and writes it to the subject's transform. The subject is held as a reference to its
 * scene object and resolved at each write, so a missing or destroyed subject makes the write a
 * no-op.
 */
#include "presentation/transitions/from_to_translation.h"

#include <algorithm>

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace game {

// A null subject is accepted; the transition then has nothing to move.
FromToTranslation::FromToTranslation(engine::Vec3 from, engine::Vec3 to, engine::Transform* subject,
                                     TranslationSpace space)
    : m_space(space), m_fromPos(from), m_toPos(to),
      m_subject(subject != nullptr ? &subject->Object() : nullptr) {}

void FromToTranslation::SetDisplayPctComplete(float pct) {
  engine::SceneObject* subject = m_subject.Get();
  if (subject == nullptr) return;
  // Keeps an easing that overshoots from leaving the segment: from x 2 to x 10, a fraction of 0.75
  // gives 8, and 1.2 gives 10, not 11.6.
  const float p = std::clamp(pct, 0.0f, 1.0f);
  const engine::Vec3 position = m_fromPos + (m_toPos - m_fromPos) * p;
  if (m_space == TranslationSpace::Self) subject->GetTransform().SetLocalPosition(position);
  else subject->GetTransform().SetPosition(position);
}

}  // namespace game
