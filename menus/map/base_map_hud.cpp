/*
 * Fills the widgets common to the map HUDs and swaps the place name between two labels. `Init`
 * sets the hearts and coins once, while each later name goes through `SetLevelName`, where
 * `m_currentlyShowingA` decides which label leaves and which enters. The visibility of the bars is
 * kept in the animator's parameters, not in fields here. Widgets are optional: each reference is
 * checked before use.
 */
#include "menus/map/base_map_hud.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/render/animator.h"
#include "engine/ui/number_format.h"
#include "engine/ui/tweener.h"
#include "menus/hud/life_models.h"
#include "menus/hud/life_presenter.h"
#include "menus/hud/villager_counter.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/scrim.h"

namespace game {

void BaseMapHud::Fields(engine::FieldSink& f) {
  f.Add("m_levelLabelA", m_levelLabelA);
  f.Add("m_levelLabelB", m_levelLabelB);
  f.Add("m_levelLabelTweenerA", m_levelLabelTweenerA);
  f.Add("m_levelLabelTweenerB", m_levelLabelTweenerB);
  f.Add("m_villagerCounter", m_villagerCounter);
  f.Add("m_hearts", m_hearts);
  f.Add("m_pixelsLabel", m_pixelsLabel);
  f.Add("m_behindOptionsScrim", m_behindOptionsScrim);
  f.Add("m_hudAnimator", m_hudAnimator);
}

void BaseMapHud::Init(int hearts, int pixels) {
  if (LifePresenter* presenter = m_hearts.Get()) {
    // The presenter is handed a raw pointer, so this member has to keep the model alive for as
    // long as the presenter uses it.
    m_heartsModel = std::make_shared<MapHudLifeModel>(hearts);
    presenter->GoWith(m_heartsModel.get());
  }
  if (OvUITxt* label = m_pixelsLabel.Get()) label->SetText(engine::ui::FormatNumber(pixels, 0));
  if (Scrim* scrim = m_behindOptionsScrim.Get()) scrim->SetAlphaNow(0.0f);
}

void BaseMapHud::Display(std::string_view name) {
  SetLevelName(name);
  if (VillagerCounter* counter = m_villagerCounter.Get()) counter->Hide(true);
}

void BaseMapHud::SetLevelName(std::string_view name) {
  // With A showing, A's tweener plays backwards while B takes the new text and plays forwards; the
  // next change does the opposite.
  OvUITxt* current = (m_currentlyShowingA ? m_levelLabelA : m_levelLabelB).Get();
  OvUITxt* other = (m_currentlyShowingA ? m_levelLabelB : m_levelLabelA).Get();
  // An unchanged name stays put rather than sliding out and in again.
  if (current != nullptr && current->text() == name) return;
  if (engine::ui::Tweener* out = (m_currentlyShowingA ? m_levelLabelTweenerA : m_levelLabelTweenerB).Get())
    out->PlayReverse();
  if (other != nullptr) other->SetText(name);
  if (engine::ui::Tweener* in = (m_currentlyShowingA ? m_levelLabelTweenerB : m_levelLabelTweenerA).Get())
    in->PlayForward();
  // Flipped even when a label or tweener is missing, so `currentLabel()` follows the last swap.
  m_currentlyShowingA = !m_currentlyShowingA;
}

// Without an animator every parameter reads as false, and `SetBool` drops the value.
bool BaseMapHud::GetBool(const char* name) const {
  engine::Animator* animator = m_hudAnimator.Get();
  return animator != nullptr && animator->GetBool(name);
}

void BaseMapHud::SetBool(const char* name, bool value) {
  if (engine::Animator* animator = m_hudAnimator.Get()) animator->SetBool(name, value);
}

}  // namespace game
