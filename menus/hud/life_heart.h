#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvSprite;

/// One heart of a hearts row: a full, a half and an empty picture, each on its own object, of which the
/// fill shows exactly one (1, 0.5 or 0; any other value shows none).
class LifeHeart final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  float pctFilled() const { return m_pctFilled; }
  void SetPctFilled(float pct);
  float alpha() const { return m_alpha; }
  void SetAlpha(float alpha);

  engine::Ref<OvSprite> m_filledHeartSprite;
  engine::Ref<OvSprite> m_halfHeartSprite;
  engine::Ref<OvSprite> m_emptyHeartSprite;

private:
  float m_alpha = 1.0f;
  float m_pctFilled = 0.0f;
};

}  // namespace game
