#pragma once

#include <exception>
#include <string>

#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/mvp/mvp_text.h"
#include "framework/notifications/notification.h"
#include "framework/notifications/notification_bus.h"
#include "framework/places/abstract_place.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_controller.h"
#include "framework/startup/app_startup.h"
#include "framework/utils/exception_text.h"

namespace game {

/// What every presenter of a scene does before it can take a place. When it is created it makes sure the
/// application was started (else the boot scene is loaded and nothing more happens), runs the scene's own
/// initialisation, takes control from the app controller and sends "loading" false. A place asked for
/// before that is changed to at the end of the frame in which the initialisation completes. Which places
/// it owns and how it changes between them is up to the presenter built on it.
template <class ModelType, class ViewType>
class SceneInitPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public PlaceController {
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
  Presenter& AsPresenter() override { return *this; }
  void Go() override { GoToPlace(defaultPlace()); }

  /// The place Go() goes to.
  virtual PlacePtr defaultPlace() = 0;

  bool sceneInitBegan() const { return m_sceneInitBegan; }
  bool sceneInitComplete() const { return m_sceneInitComplete; }

protected:
  /// The scene's own initialisation; the base ends at once.
  virtual engine::Routine DoSceneInit() { co_return; }
  /// Moves to `place` once initialised; false when it is refused.
  virtual bool ChangePlace(PlacePtr place, bool addToPlaceHistory) = 0;

private:
  engine::Routine InitAndAssumeControl() {
    try {
      co_await DoSceneInit();
    } catch (...) {
      // Take control anyway, so no scene hangs on a loading screen.
      engine::Log::Error(ComponentFullName(*this) + ": the scene initialisation failed: " +
                         ExceptionText(std::current_exception()));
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

  bool m_sceneInitBegan = false;
  bool m_sceneInitComplete = false;
};

}  // namespace game
