/*
 * Shows the model's coin count as a rolling number and fades the whole display in and out.
 * OnInventoryChanged only records a new target, a starting value and a time; Update does the
 * rolling and rewrites the label. Fading runs apart from this in routines: Show and Hide each stop
 * the running ones first, so a single fade controls the alpha. The view, the label and the sprites
 * may each be missing, and are then skipped.
 */
#include "menus/hud/currency_hud_presenter.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/ui/number_format.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/utils/interpolate.h"
#include "menus/hud/hud_fade.h"
#include "presentation/ui/ov_sprite.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
std::string RealStamp() { return engine::FormatFloat(engine::Time::realTime()); }
/// Halves go to the even neighbour (an eased 2.5 shows 2), as the count always did.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

void CurrencyHudPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_quantityUpdateTime", m_quantityUpdateTime);
}

void CurrencyHudPresenter::Go() {
  const int quantity = GetModel() != nullptr ? GetModel()->currentPixelQuantity() : 0;
  // With all three counts equal Update has nothing to roll, so the first number appears at once.
  m_newCoinQuantity = m_displayedCoinQuantity = m_originalQuantity = quantity;
  ShowNumber();
  Show();
}

void CurrencyHudPresenter::ShowNumber() {
  CurrencyHudView* view = GetView();
  if (view == nullptr) return;
  if (OvUITxt* label = view->m_coinQuantity.Get()) label->SetText(engine::ui::FormatNumber(m_displayedCoinQuantity, 0));
}

void CurrencyHudPresenter::OnInventoryChanged(const InventoryEvent&) {
  ICurrencyHudModel* model = GetModel();
  if (model == nullptr) {
    engine::Log::Warning(RealStamp() + " CurrencyHudPresenter is missing a Model.");
    return;
  }
  const int quantity = model->currentPixelQuantity();
  // The event does not say what changed; an unchanged coin count must not restart the roll's clock
  // and slow it down.
  if (quantity == m_newCoinQuantity) return;
  m_lastQuantityChangeTime = engine::Time::time();
  m_originalQuantity = m_displayedCoinQuantity;   // a roll under way goes on from where it stands
  // If a roll from 0 to 100 stands at 60 when the total becomes 150, the next roll runs from 60 to
  // 150 over a full m_quantityUpdateTime.
  m_newCoinQuantity = quantity;
}

void CurrencyHudPresenter::Update() {
  if (m_newCoinQuantity == m_displayedCoinQuantity) return;
  const float eased = Interpolate::EaseOutSine(static_cast<float>(m_originalQuantity),
                                               static_cast<float>(m_newCoinQuantity - m_originalQuantity),
                                               engine::Time::time() - m_lastQuantityChangeTime, m_quantityUpdateTime);
  const int easedCount = RoundHalfEven(eased);
  const int stepped = m_displayedCoinQuantity + (m_newCoinQuantity > m_displayedCoinQuantity ? 1 : -1);
  // Takes whichever candidate is nearer the target, the eased value on a tie. Showing 3 on the way
  // to 10, an eased 3 loses to the single step 4, while an eased 6 wins over it. The single step
  // guarantees progress where the curve flattens and rounds to the same number again.
  m_displayedCoinQuantity =
      std::abs(m_newCoinQuantity - stepped) < std::abs(m_newCoinQuantity - easedCount) ? stepped : easedCount;
  ShowNumber();
}

// The label's alpha stands for the whole display, and without a label a fade starts from 0. The
// const_cast is there to call GetView from a const method.
float CurrencyHudPresenter::Alpha() const {
  CurrencyHudView* view = const_cast<CurrencyHudPresenter*>(this)->GetView();
  OvUITxt* label = view != nullptr ? view->m_coinQuantity.Get() : nullptr;
  return label != nullptr ? label->tintColor().a : 0.0f;
}

void CurrencyHudPresenter::SetAlpha(float alpha) {
  CurrencyHudView* view = GetView();
  if (view == nullptr) return;
  if (OvUITxt* label = view->m_coinQuantity.Get()) {
    engine::Color colour = label->tintColor();
    colour.a = alpha;
    label->SetTintColor(colour);
  }
  for (const engine::Ref<OvSprite>& sprite : view->m_spritesToFade)
    if (OvSprite* s = sprite.Get()) s->SetAlpha(alpha);
}

void CurrencyHudPresenter::SetObjectsActive(bool active) {
  CurrencyHudView* view = GetView();
  if (view == nullptr) return;
  if (OvUITxt* label = view->m_coinQuantity.Get()) label->Object().SetActive(active);
  for (const engine::Ref<OvSprite>& sprite : view->m_spritesToFade)
    if (OvSprite* s = sprite.Get()) s->Object().SetActive(active);
}

void CurrencyHudPresenter::Show() {
  StopAllRoutines();
  m_isHidden = false;
  // The presenter is passed as a parameter because a coroutine keeps its parameters in its own
  // frame, whereas a capture would die with this temporary lambda at the end of the statement.
  StartRoutine([](CurrencyHudPresenter* self) -> engine::Routine {
    co_await engine::EndOfFrame();
    // The objects must be active again before the fade, since a finished Hide has switched them
    // off.
    self->SetObjectsActive(true);
    co_await self->FadeTo(1.0f, false);
  }(this));
}

void CurrencyHudPresenter::Hide(bool hide) {
  if (!hide) {
    Show();
    return;
  }
  StopAllRoutines();
  m_isHidden = true;
  StartRoutine(FadeTo(0.0f, true));
}

engine::Routine CurrencyHudPresenter::FadeTo(float to, bool deactivateAtEnd) {
  // Starting from the current alpha lets a fade that interrupts another continue without a jump;
  // it still takes the full FADE_SECONDS, even from 0.4 to 0.
  const float from = Alpha();
  float elapsed = 0.0f;
  while (elapsed < FADE_SECONDS) {
    SetAlpha(Interpolate::Linear(from, to - from, elapsed, FADE_SECONDS));
    co_await engine::EndOfFrame();
    elapsed += HudFadeDelta();
  }
  // The loop ends before writing the final value, so the exact target is set here, and only then
  // may the objects be switched off.
  SetAlpha(to);
  if (deactivateAtEnd) SetObjectsActive(false);
}

void CurrencyHudPresenter::DoBind() {
  // A second bind returns early, so the listener is not added twice and a change is not handled
  // twice.
  if (m_bound) {
    engine::Log::Warning("{" + RealStamp() + "} CurrencyHudPresenter is already bound.");
    return;
  }
  EventBus::instance().AddListener<InventoryEvent>(*this, &CurrencyHudPresenter::OnInventoryChanged);
  m_bound = true;
}

void CurrencyHudPresenter::DoUnbind() {
  // An unbind without a bind is only logged; the removal and the base class's unbind still run.
  if (!m_bound) engine::Log::Warning("{" + RealStamp() + "} CurrencyHudPresenter is not bound.");
  EventBus::instance().RemoveListener<InventoryEvent>(*this, &CurrencyHudPresenter::OnInventoryChanged);
  m_bound = false;
  Base::DoUnbind();
}

}  // namespace game
