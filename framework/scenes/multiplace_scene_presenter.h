#pragma once

#include <memory>

#include "framework/places/scene_place_presenter_registry.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

/// A scene presenter that hands each place to the sub-presenter that owns it (found through a registry on
/// its object, else among the open scenes' place controllers).
template <class ModelType, class ViewType>
class MultiplaceScenePresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public PlaceController {
public:
  void Awake() override { Init(); }

  bool Init() {
    if (!m_sceneInitBegan && !AppStartup::StartOnce()) {
      this->Reset();
      m_sceneInitBegan = true;
      this->StartRoutine(InitAndAssumeControl());
    }
    return m_sceneInit;
  }
  bool GoToPlace(PlacePtr place) override {
    if (Init()) ChangePlace(std::move(place), true);
    else this->StartRoutine(WaitForInitThenGoTo(std::move(place)));
    return true;
  }
  bool HasPlace(const PlacePtr& place) override { return GetPresenterForPlace(place) != nullptr; }
  PlacePtr currentPlace() const override {
    PlaceController* active = m_activePresenter.Get();
    return active != nullptr ? active->currentPlace() : nullptr;
  }
  Presenter& AsPresenter() override { return *this; }
  void Go() override { GoToPlace(defaultPlace()); }

  virtual PlacePtr defaultPlace() {
    const engine::Scene* scene = this->Object().GetScene();
    return std::make_shared<IndexedScenePlace>(this->Object().Name(), scene != nullptr ? scene->BuildIndex() : 0);
  }
  virtual PlaceController* GetPresenterForPlace(const PlacePtr& place) { return Registry().GetPresenterForPlace(place); }

protected:
  virtual engine::Routine DoSceneInit() { co_return; }

  virtual bool ChangePlace(PlacePtr place, bool addToPlaceHistory) {
    PlaceController* found = GetPresenterForPlace(place);
    if (found == nullptr) {
      const PlacePtr fallback = defaultPlace();
      found = GetPresenterForPlace(fallback);
      if (found == nullptr) {
        engine::Log::Warning("No Presenter for place '" + (place ? place->ToString() : std::string("null")) +
                             "' or for default place '" + fallback->ToString());
        return false;
      }
    }
    PlaceController* active = m_activePresenter.Get();
    if (active != nullptr && active != found) {
      if (addToPlaceHistory) {
        if (PlacePtr current = active->currentPlace()) PlaceHistory::PushPlace(std::move(current));
      }
      active->AsPresenter().Unbind();
    }
    m_activePresenter = engine::Ref<PlaceController>(found);
    found->AsPresenter().ResetBindGo();
    return true;
  }

  void DoUnbind() override {
    if (PlaceController* active = m_activePresenter.Get()) active->AsPresenter().Unbind();
    m_activePresenter.Reset();
    MBGenericViewComponentPresenter<ModelType, ViewType>::DoUnbind();
  }

private:
  PlacePresenterRegistry& Registry() {
    if (m_presenterRegistry == nullptr) {
      if (auto* own = this->Object().template GetComponent<PlacePresenterRegistry>()) {
        m_presenterRegistry = own;
      } else {
        m_ownedRegistry = std::make_unique<ScenePlacePresenterRegistry>();
        m_ownedRegistry->UnregisterPresenter(this);
        m_presenterRegistry = m_ownedRegistry.get();
      }
    }
    return *m_presenterRegistry;
  }

  engine::Routine InitAndAssumeControl() {
    try {
      co_await DoSceneInit();
    } catch (...) {
      engine::Log::Error(ComponentFullName(*this) + ": the scene initialisation failed: " +
                         ScenePresenterErrorText(std::current_exception()));
    }
    AppController::ChangeActiveController(this);
    NotificationBus::SendWithBody(AppNotifications::LOADING, false);
    m_sceneInit = true;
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

  engine::Ref<PlaceController> m_activePresenter;
  PlacePresenterRegistry* m_presenterRegistry = nullptr;   // on this object, or m_ownedRegistry
  std::unique_ptr<ScenePlacePresenterRegistry> m_ownedRegistry;
  bool m_sceneInitBegan = false;
  bool m_sceneInit = false;
};

}  // namespace game
