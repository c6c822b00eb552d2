/*
 * Routes the place changes of a scene to sub-presenters, of which one at a time is active. A
 * change looks up the owner through the registry, unbinds the previous presenter if it is a
 * different one, then binds the owner. The active presenter is held as a Ref, and the current
 * place is read from it rather than stored here.
 */
#pragma once

#include <memory>

#include "framework/places/scene_place_presenter_registry.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

/// A scene presenter that hands each place to the sub-presenter that owns it (found through a registry on
/// its object, else among the open scenes' place controllers).
template <class ModelType, class ViewType>
class MultiplaceScenePresenter : public SceneInitPresenter<ModelType, ViewType> {
public:
  bool HasPlace(const PlacePtr& place) override { return GetPresenterForPlace(place) != nullptr; }
  PlacePtr currentPlace() const override {
    PlaceController* active = m_activePresenter.Get();
    return active != nullptr ? active->currentPlace() : nullptr;
  }
  PlacePtr defaultPlace() override {
    const engine::Scene* scene = this->Object().GetScene();
    return std::make_shared<IndexedScenePlace>(this->Object().Name(), scene != nullptr ? scene->BuildIndex() : 0);
  }
  virtual PlaceController* GetPresenterForPlace(const PlacePtr& place) { return Registry().GetPresenterForPlace(place); }

protected:
  // A place without an owner falls back to the default place. When that has no owner either, the
  // change is refused before anything is unbound, so the active presenter stays as it was.
  bool ChangePlace(PlacePtr place, bool addToPlaceHistory) override {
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
      // History receives the place being left, so it must be read before the old presenter is
      // unbound. Moving within the same presenter pushes nothing here.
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
    // From here currentPlace() returns null until the next change.
    m_activePresenter.Reset();
    MBGenericViewComponentPresenter<ModelType, ViewType>::DoUnbind();
  }

private:
  // The choice is made once, at the first lookup: a registry component added to the object later
  // is not picked up.
  PlacePresenterRegistry& Registry() {
    if (m_presenterRegistry == nullptr) {
      if (auto* own = this->Object().template GetComponent<PlacePresenterRegistry>()) {
        m_presenterRegistry = own;
      } else {
        m_ownedRegistry = std::make_unique<ScenePlacePresenterRegistry>();
        // HasPlace() here is itself a registry lookup, so a registry that asked this presenter
        // would come straight back to the same lookup.
        m_ownedRegistry->UnregisterPresenter(this);
        m_presenterRegistry = m_ownedRegistry.get();
      }
    }
    return *m_presenterRegistry;
  }

  engine::Ref<PlaceController> m_activePresenter;
  PlacePresenterRegistry* m_presenterRegistry = nullptr;   // on this object, or m_ownedRegistry
  std::unique_ptr<ScenePlacePresenterRegistry> m_ownedRegistry;
};

}  // namespace game
