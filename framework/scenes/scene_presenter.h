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
#include "framework/scenes/scene_init_presenter.h"
#include "framework/startup/app_startup.h"

namespace game {

/// `text` with A-Z lowered; place names are compared this way.
std::string LowerAscii(std::string_view text);

/// The presenter of one scene, as a place controller. It owns exactly the place named after its object.
/// The first place change of a scene happens at the end of the frame in which the presenter took control.
template <class ModelType, class ViewType>
class ScenePresenter : public SceneInitPresenter<ModelType, ViewType> {
public:
  bool HasPlace(const PlacePtr& place) override {
    return place != nullptr && place->placeName() == LowerAscii(this->Object().Name());
  }
  PlacePtr currentPlace() const override { return m_currentPlace; }
  void SetCurrentPlace(PlacePtr place) { m_currentPlace = std::move(place); }

  /// A new place named after this object with the build index of this presenter's scene.
  PlacePtr defaultPlace() override {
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

protected:
  /// May refuse the place (false) or replace it.
  virtual bool DoGoTo(PlacePtr& place) {
    (void)place;
    return true;
  }

  bool ChangePlace(PlacePtr place, bool addToPlaceHistory) override {
    if (!DoGoTo(place)) return false;
    if (SamePlace(place.get(), m_currentPlace.get())) return true;
    if (addToPlaceHistory && place) PlaceHistory::PushPlace(place);
    m_currentPlace = std::move(place);
    return true;
  }

private:
  PlacePtr m_currentPlace;
};

/// A presenter that navigates through the app controller.
template <class ModelType, class ViewType>
class ScreenPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public PlaceController {
public:
  bool GoToPlace(PlacePtr place) override { return AppController::GoToPlace(std::move(place)); }
  Presenter& AsPresenter() override { return *this; }
};

}  // namespace game
