#pragma once

#include <cstdint>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/timed_transition_base.h"

namespace engine {
class Transform;
}

namespace game {

/// Which position a translation writes: the world position, or the local one.
enum class TranslationSpace : std::int32_t { World = 0, Self = 1 };

/// Moves a transform from one position to another over its duration, at the eased fraction (ease-out
/// by default, so it is three quarters of the way at half time).
class FromToTranslation final : public TimedTransitionBase {
public:
  FromToTranslation(engine::Vec3 from, engine::Vec3 to, engine::Transform* subject,
                    TranslationSpace space = TranslationSpace::World);

  TranslationSpace space() const { return m_space; }
  engine::Vec3 fromPos() const { return m_fromPos; }
  engine::Vec3 toPos() const { return m_toPos; }

protected:
  void SetDisplayPctComplete(float pct) override;

private:
  TranslationSpace m_space = TranslationSpace::World;
  engine::Vec3 m_fromPos{};
  engine::Vec3 m_toPos{};
  engine::Ref<engine::SceneObject> m_subject;   // the object whose transform moves
};

}  // namespace game
