/*
 * Decides when the HUD is visible, driven by place changes, the level's end, shop events, scene
 * loads and the cinematic signal. Start hides the widgets and subscribes. Entering the gameplay
 * place starts a routine that waits for the hero and hands over a fresh model; Go then passes that
 * model to the hearts and coins and shows the widgets. Leaving the place, ending the level or
 * loading another scene hides them again. ShowBlackBars saves the widgets' state when the bars
 * appear and restores from it when they go, so its calls with true and false need to alternate.
 */
#include "menus/hud/gameplay_hud_presenter.h"

#include <memory>

#include "core/contracts/i_quib.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/places/pixel_places.h"
#include "input/touch/virtual_gamepad.h"
#include "menus/gui/mobile_pause_button.h"
#include "menus/hud/black_bar_manager.h"
#include "menus/hud/currency_hud_presenter.h"
#include "menus/hud/life_presenter.h"
#include "menus/hud/villager_counter.h"
#include "presentation/ui/ov_sprite.h"
#include "world/gameplay_scene_presenter.h"

namespace game {

namespace {
std::string RealStamp() { return engine::FormatFloat(engine::Time::realTime()); }
int GameplaySceneIndex() { return PixelPlaces::GAMEPLAY()->sceneIx(); }
// Just these two names count as shops; OnGuiEvent ignores GUI events with other names.
bool IsShop(const std::string& name) { return name == GuiEvent::Names::Merchant || name == GuiEvent::Names::Blacksmith; }
}  // namespace

void GameplayHUDPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_villagers", m_villagers);
  f.Add("m_blackBarManager", m_blackBarManager);
  f.Add("m_mobilePauseButtonSprite", m_mobilePauseButtonSprite);
  f.Add("m_mobilePauseButton", m_mobilePauseButton);
}

void GameplayHUDPresenter::Start() {
  // Made inside the gameplay scene itself (a level started straight from it), the HUD stays as it is.
  if (engine::Engine::Current().Scenes().ActiveSceneIndex() == GameplaySceneIndex()) return;
  HideWidgets();
  // Guards against subscribing twice if Start runs again; the hiding above is repeated in that
  // case.
  if (m_listening) return;
  EventBus& bus = EventBus::instance();
  bus.AddListener<PlaceChangedEvent>(*this, &GameplayHUDPresenter::OnPlaceChanged);
  bus.AddListener<LevelEndReachedEvent>(*this, &GameplayHUDPresenter::OnLevelEnd);
  bus.AddListener<GuiEvent>(*this, &GameplayHUDPresenter::OnGuiEvent);
  m_listening = true;
  // The handler captures a Ref, not a raw pointer, so it does nothing once the presenter is gone.
  const engine::Ref<GameplayHUDPresenter> self(*this);
  m_sceneLoaded = engine::Engine::Current().Scenes().sceneLoaded.Connect(
      *this, [self](engine::Scene& scene, int, engine::LoadMode mode) {
        // A level's own scene comes in beside the gameplay scene: only a scene that replaces the open
        // ones leaves gameplay.
        if (mode == engine::LoadMode::Additive) return;
        if (GameplayHUDPresenter* hud = self.Get()) hud->OnSceneLoaded(scene.BuildIndex());
      });
}

void GameplayHUDPresenter::OnDestroy() {
  // Set only when Start has subscribed, so a HUD that left Start early has nothing to take off the
  // bus.
  if (m_listening) {
    EventBus& bus = EventBus::instance();
    bus.RemoveListener<PlaceChangedEvent>(*this, &GameplayHUDPresenter::OnPlaceChanged);
    bus.RemoveListener<LevelEndReachedEvent>(*this, &GameplayHUDPresenter::OnLevelEnd);
    bus.RemoveListener<GuiEvent>(*this, &GameplayHUDPresenter::OnGuiEvent);
    m_listening = false;
  }
  // This subscription is made in Go, independently of m_listening, so it is removed even when
  // Start returned early.
  if (GameplayScenePresenter* scene = m_cinematicSource.Get())
    scene->ShowingCinematic().Remove(*this, &GameplayHUDPresenter::ShowBlackBars);
  Base::OnDestroy();
}

void GameplayHUDPresenter::OnPlaceChanged(const PlaceChangedEvent& e) {
  const std::shared_ptr<Place>& place = e.place();
  // A null place falls through and is treated like leaving gameplay.
  if (place != nullptr && place->IsSamePlace(PixelPlaces::GAMEPLAY().get())) {
    StartRoutine(WaitForTheHero());
    return;
  }
  HideWidgets();
  SetBarsVisible(false);
}

// Looks before it waits, so with a hero already present the model is handed over without a
// NextFrame wait.
engine::Routine GameplayHUDPresenter::WaitForTheHero() {
  while (IQuib::instance() == nullptr) co_await engine::NextFrame();
  // A new model for each level: the last level's hero and statistics are never read again.
  GoWith(std::make_shared<GameplayHUDModel>());
}

void GameplayHUDPresenter::Go() {
  GameplayHUDModel* model = GetModel();
  GameplayHUDView* view = GetView();
  LifePresenter* hearts = view != nullptr ? view->m_lifePresenter.Get() : nullptr;
  CurrencyHudPresenter* coins = view != nullptr ? view->m_currencyPresenter.Get() : nullptr;
  if (hearts != nullptr) {
    // Unbinding comes before GoWith because LifePresenter takes its listener off through the model
    // it holds at that moment; once the new model is in place, the old one can no longer be
    // reached from there.
    hearts->Unbind();
    hearts->GoWith(model);
  }
  if (coins != nullptr) {
    coins->Unbind();
    coins->GoWith(model);
  }
  if (hearts != nullptr) hearts->Hide(false);
  if (coins != nullptr) coins->Hide(false);
  if (VillagerCounter* villagers = m_villagers.Get()) {
    villagers->Init();
    villagers->Unbind();
    villagers->Bind();
    villagers->UpdateVillagerAnimators();
    // Without a model the counter is hidden; in a town showVillagers gives false, which hides it
    // too.
    villagers->Hide(model == nullptr || !model->showVillagers());
  }
  if (m_mobilePauseButton.Get() != nullptr && m_mobilePauseButtonSprite.Get() != nullptr) {
    // OnLevelEnd switches the sprite's object off, so restoring the alpha alone would not bring
    // the button back.
    m_mobilePauseButtonSprite->Object().SetActive(true);
    SetPauseSpriteAlpha(1.0f);
    SetPauseColliderEnabled(true);
  }
  // A level can end while its bars are up, without ShowBlackBars(false) having run, so the gamepad
  // is told again here.
  TellGamepadCinematic(false);
  // Subscribed exactly once, to this level's scene presenter.
  if (GameplayScenePresenter* old = m_cinematicSource.Get()) old->ShowingCinematic().Remove(*this, &GameplayHUDPresenter::ShowBlackBars);
  // Cleared first so that, if no scene presenter exists now, the Ref does not go on naming the old
  // source.
  m_cinematicSource = {};
  if (GameplayScenePresenter* scene = GameplayScenePresenter::instance()) {
    scene->ShowingCinematic().Remove(*this, &GameplayHUDPresenter::ShowBlackBars);
    scene->ShowingCinematic().Add(*this, &GameplayHUDPresenter::ShowBlackBars);
    m_cinematicSource = engine::Ref<GameplayScenePresenter>(*scene);
  }
  engine::Log::Info("HUD shown");
}

// Covers the hearts, villagers and coins; the bars, the pause button and the gamepad are left to
// the callers. The villager counter is linked from this presenter and not from the view, so it is
// hidden even when there is no view.
void GameplayHUDPresenter::HideWidgets() {
  GameplayHUDView* view = GetView();
  if (view != nullptr)
    if (LifePresenter* hearts = view->m_lifePresenter.Get()) hearts->Hide(true);
  if (VillagerCounter* villagers = m_villagers.Get()) villagers->Hide(true);
  if (view != nullptr)
    if (CurrencyHudPresenter* coins = view->m_currencyPresenter.Get()) coins->Hide(true);
  engine::Log::Info("HUD hidden");
}

void GameplayHUDPresenter::OnLevelEnd(const LevelEndReachedEvent&) {
  HideWidgets();
  SetBarsVisible(false);
  // Goes further than the alpha changes elsewhere: the object is switched off as well, and Go is
  // where it is switched on again.
  if (OvSprite* sprite = m_mobilePauseButtonSprite.Get()) {
    sprite->SetAlpha(0.0f);
    sprite->Object().SetActive(false);
  }
}

// Additive loads do not get here, as the handler in Start drops them. The gameplay scene itself is
// passed over because showing the HUD there belongs to OnPlaceChanged.
void GameplayHUDPresenter::OnSceneLoaded(int index) {
  if (index == GameplaySceneIndex()) return;
  HideWidgets();
  SetBarsVisible(false);
  SetPauseSpriteAlpha(0.0f);
}

void GameplayHUDPresenter::OnGuiEvent(const GuiEvent& e) {
  if (!IsShop(e.name())) return;
  // A command other than OPEN counts as closing and brings back the pause sprite and the gamepad.
  const bool opening = e.command() == GuiEvent::Command::OPEN;
  SetPauseSpriteAlpha(opening ? 0.0f : 1.0f);
  SetGamepadActive(!opening);
}

void GameplayHUDPresenter::ShowBlackBars(bool barsShown) {
  // Without a bar manager the whole call is skipped, so the widgets stay as they are during a
  // cinematic.
  if (m_blackBarManager.Get() == nullptr) return;
  SetBarsVisible(barsShown);
  GameplayHUDView* view = GetView();
  LifePresenter* hearts = view != nullptr ? view->m_lifePresenter.Get() : nullptr;
  CurrencyHudPresenter* coins = view != nullptr ? view->m_currencyPresenter.Get() : nullptr;
  VillagerCounter* villagers = m_villagers.Get();
  if (barsShown) {
    // Read before HideWidgets, which changes the hidden state. In a town, for example, the
    // villager counter is already hidden, so m_villagersShown becomes false and the counter stays
    // hidden when the bars go.
    m_heartsShown = hearts != nullptr && !hearts->isHidden();
    m_villagersShown = villagers != nullptr && !villagers->isHidden();
    m_pixelsShown = coins != nullptr && !coins->isHidden();
    HideWidgets();
    SetPauseSpriteAlpha(0.0f);
    SetPauseColliderEnabled(false);
    TellGamepadCinematic(true);
    return;
  }
  if (hearts != nullptr) hearts->Hide(!m_heartsShown);
  if (villagers != nullptr) villagers->Hide(!m_villagersShown);
  if (coins != nullptr) coins->Hide(!m_pixelsShown);
  SetPauseSpriteAlpha(1.0f);
  SetPauseColliderEnabled(true);
  TellGamepadCinematic(false);
}

void GameplayHUDPresenter::SetBarsVisible(bool visible) {
  if (BlackBarManager* bars = m_blackBarManager.Get()) bars->SetBarsVisible(visible);
}

void GameplayHUDPresenter::SetPauseSpriteAlpha(float alpha) {
  if (OvSprite* sprite = m_mobilePauseButtonSprite.Get()) sprite->SetAlpha(alpha);
}

void GameplayHUDPresenter::SetPauseColliderEnabled(bool enabled) {
  if (MobilePauseButton* button = m_mobilePauseButton.Get()) button->SetColliderEnabled(enabled);
}

void GameplayHUDPresenter::SetGamepadActive(bool active) {
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->Object().SetActive(active);
}

void GameplayHUDPresenter::TellGamepadCinematic(bool showing) {
  if (VirtualGamepad* pad = VirtualGamepad::instance()) pad->OnCinematicShown(showing);
}

engine::Ref<engine::SceneObject> GameplayHUDPresenter::lootChestTarget() const {
  // The cast is needed because GetView is called on a non-const presenter; the view is only read.
  // Without a view the caller gets an empty Ref.
  GameplayHUDView* view = const_cast<GameplayHUDPresenter*>(this)->GetView();
  return view != nullptr ? view->lootChestTarget() : engine::Ref<engine::SceneObject>();
}

// Looks on the presenter's own object, so the result is null when that object carries no camera.
engine::Camera* GameplayHUDPresenter::hudCamera() const { return Object().GetComponent<engine::Camera>(); }

void GameplayHUDPresenter::DoBind() {
  // A second bind is logged but not refused, unlike in LifePresenter::DoBind, which returns early.
  if (m_bound)
    engine::Log::Warning("{" + RealStamp() + "} GameplayHUDPresenter is trying to bind even though it has already m_bound.");
  m_bound = true;
}

void GameplayHUDPresenter::DoUnbind() {
  if (!m_bound)
    engine::Log::Warning("{" + RealStamp() + "} GameplayHUDPresenter is trying to unbind even though it is not m_bound.");
  // The flag is cleared and the base unbound whether or not the warning was logged.
  m_bound = false;
  Base::DoUnbind();
}

}  // namespace game
