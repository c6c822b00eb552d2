#pragma once

#include <exception>
#include <memory>
#include <string>

#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/time/time.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/mvp/mb_view.h"
#include "framework/notifications/notification.h"
#include "framework/notifications/notification_bus.h"
#include "framework/places/abstract_place.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_controller.h"
#include "framework/places/place_history.h"
#include "framework/startup/app_startup.h"

namespace game {

/// Texts for scene-presenter log lines (kept out of the template).
std::string ScenePresenterErrorText(const std::exception_ptr& error);
std::string LowerAscii(std::string_view text);

/// The presenter of one scene, as a place controller. When it is created it makes sure the application
/// was started (else the boot scene is loaded and nothing more happens), runs the scene's own
/// initialisation, takes control from the app controller and sends "loading" false. It owns exactly the
/// place named after its object. The first place change of a scene happens at the end of the frame in
/// which the presenter took control.
template <class ModelType, class ViewType>
class ScenePresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public PlaceController {
public:
  void Awake() override { Init(); }

  /// Starts the initialisation once; whether it has completed.
  bool Init() {
    if (!m_sceneInitBegan && !AppStartup::StartOnce()) {
      this->Reset();
      m_sceneInitBegan = true;
      this->StartRoutine(InitAndAssumeControl());
    }
    return m_sceneInitComplete;
  }

  /// Always true: the change happens now when initialised, else at the end of the frame it completes.
  bool GoToPlace(PlacePtr place) override {
    if (Init()) ChangePlace(std::move(place), true);
    else this->StartRoutine(WaitForInitThenGoTo(std::move(place)));
    return true;
  }
  bool HasPlace(const PlacePtr& place) override {
    return place != nullptr && place->placeName() == LowerAscii(this->Object().Name());
  }
  PlacePtr currentPlace() const override { return m_currentPlace; }
  void SetCurrentPlace(PlacePtr place) { m_currentPlace = std::move(place); }
  Presenter& AsPresenter() override { return *this; }

  void Go() override { GoToPlace(defaultPlace()); }

  /// A new place named after this object with the build index of this presenter's scene.
  virtual PlacePtr defaultPlace() {
    if (this->IsDestroyRequested() || this->Object().IsDestroyRequested()) {
      engine::Log::Error("{" + FloatText(engine::Time::realTime()) +
                         "} Why are we getting the defaultPlace of a scene presenter that isn't active in the scene? "
                         "Loaded Level is " + std::to_string(engine::SceneManager::Current().ActiveSceneIndex()));
      return std::make_shared<IndexedScenePlace>("", engine::SceneManager::Current().ActiveSceneIndex());
    }
    const engine::Scene* scene = this->Object().GetScene();
    const int index = scene != nullptr ? scene->BuildIndex() : engine::SceneManager::Current().ActiveSceneIndex();
    return std::make_shared<IndexedScenePlace>(this->Object().Name(), index);
  }

  bool sceneInitBegan() const { return m_sceneInitBegan; }
  bool sceneInitComplete() const { return m_sceneInitComplete; }

protected:
  /// May refuse the place (false) or replace it.
  virtual bool DoGoTo(PlacePtr& place) {
    (void)place;
    return true;
  }
  /// The scene's own initialisation; the base ends at once.
  virtual engine::Routine DoSceneInit() { co_return; }

  virtual bool ChangePlace(PlacePtr place, bool addToPlaceHistory) {
    if (!DoGoTo(place)) return false;
    if (SamePlace(place.get(), m_currentPlace.get())) return true;
    if (addToPlaceHistory && place) PlaceHistory::PushPlace(place);
    m_currentPlace = std::move(place);
    return true;
  }

private:
  engine::Routine InitAndAssumeControl() {
    try {
      co_await DoSceneInit();
    } catch (...) {
      // Take control anyway, so no scene hangs on a loading screen.
      engine::Log::Error(ComponentFullName(*this) + ": the scene initialisation failed: " +
                         ScenePresenterErrorText(std::current_exception()));
    }
    AppController::ChangeActiveController(this);
    NotificationBus::SendWithBody(AppNotifications::LOADING, false);
    m_sceneInitComplete = true;
  }

  engine::Routine WaitForInitThenGoTo(PlacePtr place) {
    for (;;) {
      co_await engine::EndOfFrame();
      if (Init()) {
        ChangePlace(std::move(place), true);
        co_return;
      }
    }
  }

  PlacePtr m_currentPlace;
  bool m_sceneInitBegan = false;
  bool m_sceneInitComplete = false;
};

/// A presenter that navigates through the app controller.
template <class ModelType, class ViewType>
class ScreenPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public PlaceController {
public:
  bool GoToPlace(PlacePtr place) override { return AppController::GoToPlace(std::move(place)); }
  Presenter& AsPresenter() override { return *this; }
};

}  // namespace game
