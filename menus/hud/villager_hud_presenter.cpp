/*
 * Keeps two numbers, the count last reported and the count on the label, and walks the second
 * toward the first. The model's listener only records the new target; Update does the stepping and
 * rewrites the label. Hide runs separately as a routine that fades the label and the view's
 * sprites together.
 */
#include "menus/hud/villager_hud_presenter.h"

#include <string>

#include "core/base/game_time.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/utils/interpolate.h"
#include "presentation/ui/ov_sprite.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
std::string RealStamp() { return engine::FormatFloat(engine::Time::realTime()); }
}  // namespace

void VillagerHudPresenter::Go() {
  IVillagerHudModel* model = GetModel();
  // Both numbers start equal, so the opening count appears at once instead of climbing from 0.
  m_newVillagerQuantity = m_displayedVillagerQuantity = model != nullptr ? model->rescuedVillagers() : 0;
  ShowCount();
}

void VillagerHudPresenter::ShowCount() {
  VillagerHudView* view = GetView();
  IVillagerHudModel* model = GetModel();
  if (view == nullptr || model == nullptr) return;
  if (OvUITxt* label = view->m_villagerHudLabel.Get())
    label->SetText(std::to_string(m_displayedVillagerQuantity) + "/" + std::to_string(model->totalVillagers()));
}

void VillagerHudPresenter::HandleVillagerRescued(int count) { m_newVillagerQuantity = count; }

void VillagerHudPresenter::Update() {
  if (m_newVillagerQuantity == m_displayedVillagerQuantity) return;
  // Going from 2 to 5 shows 3, 4 and 5 over three frames; a lower target counts down the same way.
  m_displayedVillagerQuantity += m_newVillagerQuantity > m_displayedVillagerQuantity ? 1 : -1;
  ShowCount();
}

void VillagerHudPresenter::Hide(bool hide) {
  if (!hide && !Object().IsActiveInHierarchy()) return;
  // Ends a fade still in progress, which would otherwise write its own alpha against the new one.
  // The new fade starts from the alpha reached so far, so reversing midway does not jump.
  StopAllRoutines();
  StartRoutine(FadeTo(hide ? 0.0f : 1.0f));
}

float VillagerHudPresenter::Alpha() {
  VillagerHudView* view = GetView();
  OvUITxt* label = view != nullptr ? view->m_villagerHudLabel.Get() : nullptr;
  // The label's alpha stands for the whole group: sprites with another alpha snap to it at the
  // first step of a fade.
  return label != nullptr ? label->tintColor().a : 0.0f;
}

void VillagerHudPresenter::SetAlpha(float alpha) {
  VillagerHudView* view = GetView();
  if (view == nullptr) return;
  if (OvUITxt* label = view->m_villagerHudLabel.Get()) {
    // Changes a copy of the tint so that only alpha differs and the label's colour is kept.
    engine::Color colour = label->tintColor();
    colour.a = alpha;
    label->SetTintColor(colour);
  }
  for (const engine::Ref<OvSprite>& sprite : view->m_spritesToFade)
    if (OvSprite* s = sprite.Get()) s->SetAlpha(alpha);
}

engine::Routine VillagerHudPresenter::FadeTo(float to) {
  const float from = Alpha();
  float elapsed = 0.0f;
  while (elapsed < FADE_SECONDS) {
    // Fading from 1 to 0, a quarter of the way through FADE_SECONDS gives 1 + (-1 * 0.25) = 0.75.
    SetAlpha(Interpolate::Linear(from, to - from, elapsed, FADE_SECONDS));
    co_await engine::EndOfFrame();
    elapsed += GameTime::deltaTime();
  }
  // The loop ends once elapsed reaches or passes the duration, so this write lands the exact
  // target.
  SetAlpha(to);
}

void VillagerHudPresenter::DoBind() {
  if (m_bound) {
    engine::Log::Warning("{" + RealStamp() + "} VillagerHudPresenter is already bound.");
    return;
  }
  if (IVillagerHudModel* model = GetModel())
    model->AddRescuedVillagerCountChangedListener(
        IVillagerHudModel::CountListener::Of(*this, &VillagerHudPresenter::HandleVillagerRescued));
  m_bound = true;
}

void VillagerHudPresenter::DoUnbind() {
  // Only warns: the listener removal and the base unbind below still run.
  if (!m_bound) engine::Log::Warning("{" + RealStamp() + "} VillagerHudPresenter is not bound.");
  if (IVillagerHudModel* model = GetModel())
    model->RemoveRescuedVillagerCountChangedListener(ListenerKey::Of(*this, &VillagerHudPresenter::HandleVillagerRescued));
  m_bound = false;
  Base::DoUnbind();
}

}  // namespace game
