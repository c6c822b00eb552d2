/*
 * Keeps a row of heart objects in step with the model's health and fades the row in and out. A
 * health event first brings the number of hearts to the maximum (UpdateMaxHearts), then spreads
 * the current health over them in list order (ApplyFill) if the health or the number of hearts has
 * changed. Growth during a pause is put off to DelayedUpdate, which also sets off the hero's
 * celebration. The methods share m_hudHearts, whose entries may refer to destroyed hearts.
 */
#include "menus/hud/life_presenter.h"

#include <algorithm>

#include "core/combat/health_controller.h"
#include "core/combat/i_healed_effect.h"
#include "core/contracts/i_quib.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/animator.h"
#include "engine/ui/grid.h"
#include "engine/ui/tweener_kinds.h"
#include "hero/quib_movement_controller.h"
#include "menus/hud/hero_health.h"
#include "presentation/audio/audio_manager.h"
#include "world/gameplay_manager.h"

namespace game {

namespace {
std::string RealStamp() { return engine::FormatFloat(engine::Time::realTime()); }

bool GameIsPaused() {
  GameplayManager* manager = GameplayManager::instance();
  // Without a manager the game counts as running, so hearts are then added at once.
  return manager != nullptr && manager->pauseData().paused();
}
}  // namespace

void LifePresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_newHeartSfx", m_newHeartSfx);
}

// Leaves out destroyed hearts, so callers need no null checks; such entries still count in the
// size of m_hudHearts.
std::vector<LifeHeart*> LifePresenter::hudHearts() const {
  std::vector<LifeHeart*> out;
  if (!m_hudHearts) return out;
  for (const engine::Ref<LifeHeart>& heart : *m_hudHearts)
    if (LifeHeart* h = heart.Get()) out.push_back(h);
  return out;
}

void LifePresenter::Go() {
  if (m_hudHearts) {
    engine::Log::Warning(RealStamp() + " Why are we attempting to make a new hudHearts when one already exists?");
  } else {
    m_hudHearts.emplace();
  }
  if (ILifeModel* model = GetModel()) HandleHealthChangedEvent(model->currentHealth(), model->maxHealth());
  // Set after the first fill, so the hearts that the first Go makes directly appear without the
  // pop or the sound.
  m_tweenHearts = true;
}

// The maximum passed in is ignored; UpdateMaxHearts reads it from the model.
void LifePresenter::HandleHealthChangedEvent(float currentHealth, float) {
  UpdateMaxHearts();
  // After hearts are added or taken away the same health fills them differently, so the fill is worked
  // out again then too: a heart piece raises the maximum without healing, and its new heart must show
  // empty, whichever path added it.
  if (currentHealth != m_displayedHealth || m_fillStale) {
    m_displayedHealth = currentHealth;
    m_fillStale = false;
    ApplyFill(currentHealth);
  }
  const std::vector<LifeHeart*> hearts = hudHearts();
  if (hearts.empty()) return;
  // The flag goes to the first heart's animator alone. Health of exactly 0 clears it, which is why
  // both bounds are tested.
  if (auto* animator = hearts.front()->Object().GetComponent<engine::Animator>())
    animator->SetInteger("lowHealth", currentHealth > 0.0f && currentHealth <= LOW_HEALTH ? 1 : 0);
}

void LifePresenter::ApplyFill(float health) {
  if (!m_hudHearts) return;
  float remaining = health;
  for (const engine::Ref<LifeHeart>& ref : *m_hudHearts) {
    LifeHeart* heart = ref.Get();
    if (heart == nullptr) continue;
    if (remaining >= 1.0f) {
      heart->SetPctFilled(1.0f);
      remaining -= 1.0f;
    } else if (remaining >= 0.5f) {
      heart->SetPctFilled(0.5f);
      remaining -= 0.5f;
    } else {
      heart->SetPctFilled(0.0f);
    }
  }
}

bool LifePresenter::UpdateMaxHearts() {
  ILifeModel* model = GetModel();
  if (model == nullptr) return false;
  if (!m_hudHearts) m_hudHearts.emplace();
  std::vector<engine::Ref<LifeHeart>>& hearts = *m_hudHearts;
  const float max = model->maxHealth();
  // Only growth waits for the pause to end; a lower maximum is applied even while paused.
  if (max > static_cast<float>(hearts.size()) && GameIsPaused()) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) + " Model.maxHealth: " + engine::FormatFloat(max) +
                      ", hudHearts.Count: " + std::to_string(hearts.size()) +
                      ", hudHearts.GetHashCode(): " + std::to_string(InstanceId()));
    StartRoutine(DelayedUpdate());
    return false;
  }
  const std::size_t before = hearts.size();
  // Runs from the end so that erasing does not shift the indices still to visit. With 5 hearts and
  // a maximum of 3, indices 4 and 3 go and index 2 stays.
  for (int index = static_cast<int>(hearts.size()) - 1; index >= 0 && max <= static_cast<float>(index); --index) {
    if (LifeHeart* heart = hearts[static_cast<std::size_t>(index)].Get()) engine::Destroy(heart->Object());
    hearts.erase(hearts.begin() + index);
  }
  LifeView* view = GetView();
  engine::ui::Grid* grid = view != nullptr ? view->m_heartGrid.Get() : nullptr;
  // A fractional maximum rounds up: 3.5 makes a fourth heart, and the loop above would keep it.
  while (static_cast<float>(hearts.size()) < max) {
    engine::SceneObject* made = view != nullptr ? engine::Instantiate(view->m_hudHeartTemplate) : nullptr;
    LifeHeart* heart = made != nullptr ? made->GetComponent<LifeHeart>() : nullptr;
    if (heart == nullptr) {
      // Nothing to show a heart with: stop rather than try again for ever.
      if (made != nullptr) engine::Destroy(*made);
      break;
    }
    hearts.emplace_back(*heart);
    if (grid != nullptr) made->GetTransform().SetParent(&grid->GetTransform(), false);
    // Reset after parenting, so the values are relative to the grid and do not come from the
    // template.
    made->GetTransform().SetLocalPosition({});
    made->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    made->SetLayerRecursively(Object().Layer(), true);
    // Provisional: the stale flag set below makes HandleHealthChangedEvent work out the real fill.
    heart->SetPctFilled(1.0f);
    if (m_tweenHearts) {
      // Replaces the full size set above, which stays in force when there is no pop.
      made->GetTransform().SetLocalScale({POP_IN_START_SCALE, POP_IN_START_SCALE, POP_IN_START_SCALE});
      engine::ui::ScaleTweener& pop = engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(*made, POP_IN_SECONDS, {1.0f, 1.0f, 1.0f});
      pop.SetMethod(engine::ui::TweenMethod::BounceIn);
      if (m_newHeartSfx) AudioManager::PlayOneShot(m_newHeartSfx);
    }
    if (grid != nullptr) grid->Reposition();
  }
  // Remembered as well as returned, because DelayedUpdate calls this just before
  // HandleHealthChangedEvent, whose own call then finds no change in the number.
  if (hearts.size() != before) m_fillStale = true;
  return hearts.size() != before;
}

engine::Routine LifePresenter::DelayedUpdate() {
  while (true) {
    // Looked up again after each wait, since the manager may have gone; without one the update is
    // dropped.
    GameplayManager* manager = GameplayManager::instance();
    if (manager == nullptr) co_return;
    if (!manager->pauseData().paused()) break;
    co_await engine::EndOfFrame();
  }
  m_tweenHearts = true;
  UpdateMaxHearts();
  HealthController* health = HeroHealthController();
  if (health == nullptr) co_return;
  HandleHealthChangedEvent(health->currentHealth(), health->maxHealth());
  IQuib* hero = IQuib::instance();
  if (hero == nullptr) co_return;
  // Another kind of movement controller skips the celebration, but the healed effect below still
  // plays.
  if (auto* movement = dynamic_cast<QuibMovementController*>(hero->movementController())) movement->Celebrate();
  if (IHealedEffect* vfx = hero->characterVfx()) vfx->Healed();
}

void LifePresenter::Hide(bool hide) {
  // Both fades are stopped so that two routines never write the alpha against each other. The
  // hidden flag changes at once, not when the fade ends.
  StopRoutine(HIDE_ROUTINE);
  StopRoutine(SHOW_ROUTINE);
  m_isHidden = hide;
  if (hide) StartRoutine(Fade(0.0f), HIDE_ROUTINE);
  else StartRoutine(Fade(1.0f), SHOW_ROUTINE);
}

void LifePresenter::SetAlpha(float alpha) {
  // Collects the living hearts anew on each call, so hearts added or destroyed in mid-fade are
  // handled.
  for (LifeHeart* heart : hudHearts()) heart->SetAlpha(alpha);
}

engine::Routine LifePresenter::Fade(float to) {
  const std::vector<LifeHeart*> hearts = hudHearts();
  // Starting from the present alpha lets a reversed fade carry on from where the last one stopped.
  const float from = hearts.empty() ? 0.0f : hearts.front()->alpha();
  float elapsed = 0.0f;
  while (elapsed < FADE_SECONDS) {
    // Fading from 1 to 0, a quarter of the way through gives 1 + (0 - 1) * 0.25 = 0.75.
    SetAlpha(from + (to - from) * (elapsed / FADE_SECONDS));
    co_await engine::EndOfFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The last frame can step past FADE_SECONDS, so the exact end value is set here.
  SetAlpha(to);
}

void LifePresenter::DoBind() {
  // A second listener entry would outlast a single removal, so a repeated bind is refused.
  if (m_bound) {
    engine::Log::Warning("{" + RealStamp() + "} LifePresenter is not binding because it is already bound.");
    return;
  }
  if (ILifeModel* model = GetModel())
    model->AddHealthChangedListener(ILifeModel::HealthListener::Of(*this, &LifePresenter::HandleHealthChangedEvent));
  m_bound = true;
}

void LifePresenter::DoUnbind() {
  if (!m_bound) engine::Log::Warning("{" + RealStamp() + "} LifePresenter is attempting to unbind even though it is not bound.");
  // The key is rebuilt from the same target and method as in DoBind, which is how the entry is
  // found.
  if (ILifeModel* model = GetModel())
    model->RemoveHealthChangedListener(ListenerKey::Of(*this, &LifePresenter::HandleHealthChangedEvent));
  m_bound = false;
  Base::DoUnbind();
}

}  // namespace game
