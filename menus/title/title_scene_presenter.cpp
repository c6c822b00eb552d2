/*
 * Runs the title scene: Update watches Ok, Cancel and idle time, while the model's events bring
 * the panels' requests to handlers that switch animator bools and enable or disable panels. Those
 * subscriptions need a model, so EnsureModel comes first wherever one is used. A load takes two
 * steps: LoadGame starts a sound and a countdown, and Update calls GoToNextScene once it has run
 * out. m_shownFiles, kept apart from the animator bools, decides whether Cancel and the idle jump
 * are read.
 */
#include "menus/title/title_scene_presenter.h"

#include "core/base/i_save_service.h"
#include "economy/save/save_service.h"
#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "engine/render/animator.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_input.h"
#include "menus/title/file_select_presenter.h"
#include "menus/credits/credits_presenter.h"
#include "menus/options/option_presenter.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/scrim.h"

namespace game {

namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }

// Null whenever no locator runs, so callers test the result.
MusicService* Music() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr;
}

/// True while the slot menu loads a slot: the title then opens no menu of its own.
bool SlotMenuLoading(const TitleSceneView* view) {
  const FileSelectPresenter* files = view != nullptr ? view->m_fileSelectPresenter.Get() : nullptr;
  return files != nullptr && files->loadingNextLevel();
}

void ShowLoading(bool show) {
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(show);
}

}  // namespace

void TitleScenePresenter::Fields(engine::FieldSink& f) {
  MBGenericViewComponentPresenter<TitleSceneModel, TitleSceneView>::Fields(f);
  f.Add("tapToStartText", tapToStartText);
  f.Add("m_scrim", m_scrim);
}

// A missing view or animator reads as false, so each panel then counts as closed.
bool TitleScenePresenter::Flag(const char* name) const {
  const TitleSceneView* view = m_view.Get();
  engine::Animator* animator = view != nullptr ? view->m_titleMenuAnimator.Get() : nullptr;
  return animator != nullptr && animator->GetBool(name);
}

void TitleScenePresenter::SetFlag(const char* name, bool value) {
  TitleSceneView* view = GetView();
  if (engine::Animator* animator = view != nullptr ? view->m_titleMenuAnimator.Get() : nullptr)
    animator->SetBool(name, value);
}

void TitleScenePresenter::SetStartScreenVisible(bool value) {
  SetFlag(_startShowingKey, value);
  if (Scrim* scrim = m_scrim.Get()) scrim->SetAlpha(value ? 0.0f : SCRIM_MENU_ALPHA, SCRIM_RATE);
}

OptionPresenter* TitleScenePresenter::OptionPanel() {
  TitleSceneView* view = GetView();
  return view != nullptr ? view->m_optionPresenter.Get() : nullptr;
}

CreditsPresenter* TitleScenePresenter::CreditsPanel() {
  TitleSceneView* view = GetView();
  return view != nullptr ? view->m_creditsPresenter.Get() : nullptr;
}

// Makes a model only when none is set, so the panels keep sharing the one the handlers subscribed
// to.
void TitleScenePresenter::EnsureModel() {
  if (GetModel() == nullptr) SetModel(std::make_shared<TitleSceneModel>());
}

// Takes a pointer to a member of the view, so callers just name the sound and the tests for a
// missing view or an unset clip stand here once.
void TitleScenePresenter::PlayOneShot(const engine::AudioClip TitleSceneView::*clip) {
  const TitleSceneView* view = GetView();
  if (view != nullptr && view->*clip) AudioManager::PlayOneShot(view->*clip);
}

void TitleScenePresenter::Start() {
  if (!AppStartup::appStarted()) return;   // the boot scene is on its way
  engine::Time::SetTimeScale(1.0f);
  PlayMusic();
  EnsureModel();
  // Zero also holds back Ok: Update and ShowFileMenu want a value above zero, and Update adds the
  // frame time only after its Ok test. At 60 frames a second the first frame sees 0 and the second
  // about 0.017.
  m_idleStartScreenElapsedTime = 0.0f;
  ShowLoading(false);
  engine::Log::Info("Title screen ready");
}

void TitleScenePresenter::DoBind() {
  EnsureModel();
  ScenePresenter::DoBind();
  TitleSceneModel& model = *GetModel();
  // Each pair added here has its Remove in DoUnbind; change both lists together.
  model.CancelledFileSelect().Add(*this, &TitleScenePresenter::ShowStart);
  model.LoadRequested().Add(*this, &TitleScenePresenter::LoadGame);
  model.OptionSelected().Add(*this, &TitleScenePresenter::HandleOptionSelected);
  model.OptionClosed().Add(*this, &TitleScenePresenter::HandleOptionClosed);
  model.CreditsSelected().Add(*this, &TitleScenePresenter::HandleCreditsSelected);
  model.CreditsClosed().Add(*this, &TitleScenePresenter::HandleCreditsClosed);
}

void TitleScenePresenter::DoUnbind() {
  ScenePresenter::DoUnbind();
  TitleSceneModel* model = GetModel();
  if (model == nullptr) return;
  model->CancelledFileSelect().Remove(*this, &TitleScenePresenter::ShowStart);
  model->LoadRequested().Remove(*this, &TitleScenePresenter::LoadGame);
  model->OptionSelected().Remove(*this, &TitleScenePresenter::HandleOptionSelected);
  model->OptionClosed().Remove(*this, &TitleScenePresenter::HandleOptionClosed);
  model->CreditsSelected().Remove(*this, &TitleScenePresenter::HandleCreditsSelected);
  model->CreditsClosed().Remove(*this, &TitleScenePresenter::HandleCreditsClosed);
}

void TitleScenePresenter::Update() {
  if (!AppStartup::appStarted()) return;
  const float dt = engine::Time::deltaTime();
  const bool panelOpen = filesVisible() || optionsVisible() || creditsVisible();
  if (!SlotMenuLoading(m_view.Get()) && m_idleStartScreenElapsedTime > 0.0f && !panelOpen &&
      ButtonInput::GetButtonDown(ButtonCode::Ok)) {
    ShowFileMenu();
  } else if (!m_asyncLoading && m_loadingGame) {
    // Counts from LoadGame until the sound's length is reached. With a 1.5 second sound and steps
    // of 0.5 the sum goes 0.5, 1.0, 1.5, and the third frame leaves.
    m_elapsedTime += dt;
    if (m_elapsedTime >= m_totalTime) {
      GoToNextScene();
      // Keeps later frames from asking for the next place again while it loads.
      m_asyncLoading = true;
    }
  }
  // Tested after the Ok branch, so the frame that opens the slot menu already stops here. Until
  // ShowStart clears the flag, Cancel does not quit and idle time stands still.
  if (m_shownFiles) return;
  if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
    engine::Application::Quit();
    return;
  }
  if (ButtonInput::anyButton()) m_idleStartScreenElapsedTime = 0.0f;
  // Added after the reset, so a button press leaves one frame's time rather than zero and Ok can
  // be read in the next frame.
  m_idleStartScreenElapsedTime += dt;
  const TitleSceneView* view = GetView();
  if (m_askedForCinema || view == nullptr || m_idleStartScreenElapsedTime < view->m_idleStartScreenTime) return;
  // Never cleared in this class, so the idle jump is asked for once.
  m_askedForCinema = true;
  Prefs().SetInt(SHOW_CINEMATIC_DUE_TO_IDLE, 1);
  Prefs().Save();
  AppController::GoToPlaceAsync(PixelPlaces::CINEMA());
}

void TitleScenePresenter::PlayMusic() {
  const TitleSceneView* view = GetView();
  if (view == nullptr || !view->m_titleMusic) {
    engine::Log::Warning("[" + FloatText(engine::Time::realTime()) + "] TitleManager is missing titleMusic.");
    return;
  }
  if (MusicService* music = Music()) music->PlayMusic(view->m_titleMusic, true, true);
}

void TitleScenePresenter::StopMusic() {
  if (MusicService* music = Music()) music->Stop();
}

void TitleScenePresenter::ShowFileMenu() {
  if (SlotMenuLoading(m_view.Get()) || m_idleStartScreenElapsedTime <= 0.0f || filesVisible() || optionsVisible() ||
      creditsVisible())
    return;
  EnsureModel();
  // The slot menu gets this presenter's own model, so its CloseFileSelect and LoadGame calls come
  // back as ShowStart and LoadGame here.
  if (TitleSceneView* view = GetView())
    if (FileSelectPresenter* files = view->m_fileSelectPresenter.Get()) files->GoWith(GetModel());
  SetFlag(_confirmMenuShowingKey, false);
  SetFilesVisible(true);
  SetOptionsVisible(false);
  PlayOneShot(&TitleSceneView::m_pressAnyKeySfx);
  m_shownFiles = true;
  engine::Log::Info("Save slot menu opened");
}

void TitleScenePresenter::ShowStart() {
  SetFilesVisible(false);
  SetFlag(_confirmMenuShowingKey, false);
  SetFriendsVisible(true);
  m_shownFiles = false;
}

void TitleScenePresenter::EnablePanel(MBPresenter* panel, bool enabled) {
  if (panel != nullptr) panel->SetEnabled(enabled);
}

void TitleScenePresenter::HandleOptionSelected() {
  PlayOneShot(&TitleSceneView::m_menuSelectedSfx);
  EnablePanel(OptionPanel(), true);
  ShowOption();
}

void TitleScenePresenter::ShowOption() {
  EnsureModel();
  // TitleSceneModel reaches Model through four interfaces; they inherit it virtually, so there is
  // one Model base and the cast is unambiguous.
  if (OptionPresenter* options = OptionPanel()) options->GoWith(static_cast<Model*>(GetModel()));
  SetOptionsVisible(true);
  // HandleCreditsClosed relies on this line, as it does not clear the credits bool itself.
  SetCreditsVisible(false);
  SetFriendsVisible(false);
}

void TitleScenePresenter::HandleOptionClosed() {
  PlayOneShot(&TitleSceneView::m_menuBackSfx);
  EnablePanel(OptionPanel(), false);
  ShowFileMenu();
}

void TitleScenePresenter::HandleCreditsSelected() {
  EnablePanel(CreditsPanel(), true);
  EnablePanel(OptionPanel(), false);
  ShowCredits();
}

void TitleScenePresenter::ShowCredits() {
  EnsureModel();
  if (CreditsPresenter* credits = CreditsPanel()) credits->GoWith(static_cast<Model*>(GetModel()));
  SetCreditsVisible(true);
  SetFriendsVisible(false);
}

void TitleScenePresenter::HandleCreditsClosed() {
  PlayOneShot(&TitleSceneView::m_menuBackSfx);
  EnablePanel(CreditsPanel(), false);
  EnablePanel(OptionPanel(), true);
  ShowOption();
}

void TitleScenePresenter::LoadGame() {
  // A second request would restart the countdown and play the sound again. The flag is not reset
  // in this class, so one presenter starts one load.
  if (m_loadingGame) return;
  StopMusic();
  PlayOneShot(&TitleSceneView::m_startSfx);
  ShowLoading(true);
  const TitleSceneView* view = GetView();
  if (view != nullptr && view->m_fadeOutEffectTemplate)
    engine::Instantiate(view->m_fadeOutEffectTemplate.Get(), view->fadeOutEffectPosition(), engine::Quat::Identity());
  if (engine::SceneObject* prompt = tapToStartText.Get()) prompt->SetActive(false);
  m_elapsedTime = 0.0f;
  // The scene change waits for the start sound to end. Without a view the wait is 0 and the next
  // counting Update leaves at once.
  m_totalTime = view != nullptr ? view->m_startSfx.length() : 0.0f;
  m_loadingGame = true;
}

void TitleScenePresenter::GoToNextScene() {
  ShowLoading(true);
  ServiceLocator* locator = ServiceLocator::Get();
  auto* saves = locator != nullptr ? dynamic_cast<SaveService*>(locator->GetService<ISaveService>().Get()) : nullptr;
  // Without a save service there is no slot content, so the game starts as a new one.
  const bool empty = saves == nullptr || saves->GetSaveFileSummary().empty;
  if (empty) {
    // An earlier idle jump may have stored 1, and preferences outlast the scene; 0 makes the
    // cinema lead on into the game.
    Prefs().SetInt(SHOW_CINEMATIC_DUE_TO_IDLE, 0);
    Prefs().Save();
    AppController::GoToPlaceAsync(PixelPlaces::CINEMA());
  } else {
    AppController::GoToPlaceAsync(PixelPlaces::MAP());
  }
}

}  // namespace game
