/*
 * Shows a heart as one of three sprites and keeps the fill and alpha it was last given. The fill
 * switches sprite objects on and off, while the alpha goes to all three, so a sprite shown later
 * already has the current fade.
 */
#include "menus/hud/life_heart.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/ui/ov_sprite.h"

namespace game {

namespace {
void ShowIf(const engine::Ref<OvSprite>& sprite, bool shown) {
  if (OvSprite* s = sprite.Get()) s->Object().SetActive(shown);
}
void Fade(const engine::Ref<OvSprite>& sprite, float alpha) {
  if (OvSprite* s = sprite.Get()) s->SetAlpha(alpha);
}
}  // namespace

void LifeHeart::Fields(engine::FieldSink& f) {
  f.Add("m_filledHeartSprite", m_filledHeartSprite);
  f.Add("m_halfHeartSprite", m_halfHeartSprite);
  f.Add("m_emptyHeartSprite", m_emptyHeartSprite);
}

// Applies the stored fill, which is 0 unless SetPctFilled ran earlier, so a heart starts out
// empty.
void LifeHeart::Awake() { SetPctFilled(m_pctFilled); }

void LifeHeart::SetPctFilled(float pct) {
  m_pctFilled = pct;
  // Exact comparison works because 0, 0.5 and 1 have exact float forms; LifePresenter passes just
  // these.
  ShowIf(m_filledHeartSprite, pct == 1.0f);
  ShowIf(m_halfHeartSprite, pct == 0.5f);
  ShowIf(m_emptyHeartSprite, pct == 0.0f);
}

void LifeHeart::SetAlpha(float alpha) {
  m_alpha = alpha;
  Fade(m_filledHeartSprite, alpha);
  Fade(m_halfHeartSprite, alpha);
  Fade(m_emptyHeartSprite, alpha);
}

}  // namespace game
