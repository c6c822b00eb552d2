/*
 * Plays a series of picture cards and then moves on to the title or to gameplay. Start shows the
 * first card; after that Update alternates between Transition, which cross-fades to the card at
 * currentCard, and a hold of totalTime seconds, after which ShowCard begins the next fade. Once a
 * card has faded in, currentCard already points to the next one, and the value equal to the card
 * count stands for fading out the last card. A skip replaces this cycle with one fade-out. Both
 * paths end in GoToNextScene, which acts once.
 */
#include "menus/cinema/cinema_scene_presenter.h"

#include <algorithm>
#include <string>

#include "core/base/i_save_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/core/time/time.h"
#include "engine/ui/texture_widget.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_input.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/ov_ui_btn.h"
#include "world/game_data_service.h"
#include "world/level/level_data.h"
#include "world/level/level_database.h"

namespace game {

namespace {

void ShowLoading(bool show) {
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(show);
}

}  // namespace

void CinemaScenePresenter::Fields(engine::FieldSink& f) {
  MBGenericViewComponentPresenter<NoModel, CinemaSceneView>::Fields(f);
  f.Add("forceToTitleScreen", forceToTitleScreen);
  f.Add("m_secondsForEachCard", m_secondsForEachCard);
}

int CinemaScenePresenter::CardCount() {
  const CinemaSceneView* view = GetView();
  return view != nullptr ? static_cast<int>(view->m_cinemaCards.size()) : 0;
}

// Moves the alpha towards the target by the frame time, so a full fade takes one second, and stops
// exactly at the target: 0.98 plus 0.03 gives 1. A missing view or card returns the target, which
// callers read as a finished fade, so the sequence cannot hang on it.
float CinemaScenePresenter::FadeCard(int index, float target) {
  CinemaSceneView* view = GetView();
  if (view == nullptr || index < 0 || index >= CardCount()) return target;
  engine::ui::TextureWidget* card = view->m_cinemaCards[static_cast<std::size_t>(index)].Get();
  if (card == nullptr) return target;
  const float step = engine::Time::deltaTime();
  const float a = card->alpha();
  const float next = a < target ? std::min(target, a + step) : std::max(target, a - step);
  card->SetAlpha(next);
  return next;
}

void CinemaScenePresenter::Start() {
  if (!AppStartup::appStarted()) return;   // the boot scene is on its way
  const CinemaSceneView* view = GetView();
  if (view != nullptr && view->m_cinemaMusic) {
    ServiceLocator* locator = ServiceLocator::Get();
    if (MusicService* music = locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr)
      music->PlayMusic(view->m_cinemaMusic, true, true);
  }
  // With nothing stored the value is 1, and the cinema returns to the title.
  m_goBackToTitleScene =
      engine::Engine::Current().Service<engine::Preferences>().GetInt(SHOW_CINEMATIC_DUE_TO_IDLE, 1) == 1;
  HideAllCards();
  currentCard = 0;
  ShowCard();
}

void CinemaScenePresenter::OnEnable() { SubscribeSkip(true); }
void CinemaScenePresenter::OnDisable() { SubscribeSkip(false); }

// The flag changes only when a button was found, so it records a real subscription and repeated
// calls neither add nor remove twice.
void CinemaScenePresenter::SubscribeSkip(bool on) {
  CinemaSceneView* view = GetView();
  OvUIBtn* skip = view != nullptr ? view->m_skipButton.Get() : nullptr;
  if (skip == nullptr || on == m_skipSubscribed) return;
  if (on) skip->Clicked().Add(*this, &CinemaScenePresenter::StartSkip);
  else skip->Clicked().Remove(*this, &CinemaScenePresenter::StartSkip);
  m_skipSubscribed = on;
}

void CinemaScenePresenter::ShowCard() {
  ShowLoading(false);
  transitioningCards = true;
  // Time is counted only during the hold, so a card stays for the full m_secondsForEachCard after
  // its one-second fade-in.
  elapsedTime = 0.0f;
  totalTime = m_secondsForEachCard;
  if (currentCard >= 0 && currentCard < CardCount())
    engine::Log::Info("Cinema card " + std::to_string(currentCard + 1) + " of " + std::to_string(CardCount()));
}

// Reached from the button and from Cancel; the first call wins. Leaving waits until Update has
// faded the card out.
void CinemaScenePresenter::StartSkip() {
  if (isSkipping) return;
  CinemaSceneView* view = GetView();
  if (OvUIBtn* skip = view != nullptr ? view->m_skipButton.Get() : nullptr) skip->Object().SetActive(false);
  ShowLoading(true);
  isSkipping = true;
}

void CinemaScenePresenter::HideAllCards() {
  CinemaSceneView* view = GetView();
  if (view == nullptr) return;
  for (const engine::Ref<engine::ui::TextureWidget>& card : view->m_cinemaCards)
    if (engine::ui::TextureWidget* widget = card.Get()) widget->SetAlpha(0.0f);
}

void CinemaScenePresenter::Update() {
  if (!AppStartup::appStarted() || m_left) return;
  const int count = CardCount();
  if (isSkipping) {
    // The card on screen: the one fading in and the one before it both show, the earlier fades out.
    const int visible = std::clamp(currentCard - 1, 0, std::max(count - 1, 0));
    // In a hold with currentCard at 2, card 1 is the one on screen and fades. With no cards
    // FadeCard returns 0 at once and the scene ends.
    if (FadeCard(visible, 0.0f) <= 0.0f) GoToNextScene();
  } else if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) {
    StartSkip();
  } else if (transitioningCards) {
    Transition();
  } else {
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime >= totalTime) {
      if (currentCard > count) {
        GoToNextScene();
        return;
      }
      ShowCard();
    }
  }
}

void CinemaScenePresenter::Transition() {
  const int count = CardCount();
  if (currentCard < 0 || currentCard > count) {
    ++currentCard;
    transitioningCards = false;
    return;
  }
  if (currentCard == count) {
    // With an empty card list this branch is taken on the first frame: index -1 makes FadeCard
    // return 0 and the cinema ends directly.
    if (FadeCard(count - 1, 0.0f) <= 0.0f) {
      transitioningCards = false;
      ++currentCard;
      GoToNextScene();
    }
    return;
  }
  const float a = FadeCard(currentCard, 1.0f);
  // CardCount is 0 without a view, and currentCard is below the count here, so the view cannot be
  // null.
  CinemaSceneView* view = GetView();
  for (int i = 0; i < count; ++i) {
    engine::ui::TextureWidget* card = view->m_cinemaCards[static_cast<std::size_t>(i)].Get();
    if (card == nullptr) continue;
    // The previous card mirrors the new one, so at an alpha of 0.3 it has 0.7; the remaining cards
    // are held at 0.
    card->SetAlpha(i == currentCard ? a : i == currentCard - 1 ? 1.0f - a : 0.0f);
  }
  if (a >= 1.0f) {
    ++currentCard;
    transitioningCards = false;
    if (count < currentCard) GoToNextScene();
  }
}

void CinemaScenePresenter::GoToNextScene() {
  if (m_left) return;
  // Set before anything else, so Update stops and a second call cannot request another scene
  // change.
  m_left = true;
  ShowLoading(true);
  bool toTitle = m_goBackToTitleScene || forceToTitleScreen;
  if (!toTitle) {
    ServiceLocator* locator = ServiceLocator::Get();
    GameDataService* data = locator != nullptr ? locator->GetService<GameDataService>().Get() : nullptr;
    LevelDatabase* table = data != nullptr ? data->levelDatabase() : nullptr;
    ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
    const LevelData* opening = table != nullptr ? table->GetLevelData(WorldType::village, 0) : nullptr;
    if (opening == nullptr || save == nullptr) {
      // Gameplay without a current level would start nowhere; the title is a safe place to return to.
      engine::Log::Error(std::string("CinemaScenePresenter: ") +
                             (table != nullptr ? table->SourceName() : std::string("the level table")) +
                             (save == nullptr ? " cannot be stored: there is no save service"
                                              : " has no row for world village, level 0") +
                             "; going back to the title",
                         &Object());
      toTitle = true;
    } else {
      // The opening level has to be in the save data before the move to gameplay is requested
      // below.
      save->levelData().currentLevelId = opening->title();
    }
  }
  engine::Log::Info(toTitle ? "Cinema ends at title" : "Cinema ends at gameplay");
  AppController::GoToPlaceAsync(toTitle ? PixelPlaces::TITLE() : PixelPlaces::GAMEPLAY());
  SetEnabled(false);
}

}  // namespace game
