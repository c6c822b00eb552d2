#pragma once

#include <memory>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/signal.h"
#include "framework/places/abstract_place.h"
#include "framework/places/place_controller.h"
#include "framework/transitions/transition.h"

namespace game {

/// What moves the application between places.
class AppControllerSpi {
public:
  virtual ~AppControllerSpi() = default;
  /// Listeners hear true when the platform pauses the application and false when it resumes.
  virtual engine::Signal<bool>& ApplicationPause() = 0;
  virtual float loadProgress() const = 0;
  virtual PlacePtr currentPlace() const = 0;
  virtual bool GoToPlace(PlacePtr place) = 0;
  virtual bool GoToPlaceAsync(PlacePtr place) = 0;
  virtual bool HasPlace(const PlacePtr& place) = 0;
  virtual void GoToPlaceWithoutTransitions(PlacePtr place) = 0;
  virtual void StartApp() = 0;
  virtual void ChangeActiveController(PlaceController* controller) = 0;
};

/// A message the platform may send to the "AppController" object.
class EnginePlayerMessageReceiver {
public:
  virtual ~EnginePlayerMessageReceiver() = default;
  virtual void OnEnginePlayerMessage(const std::string& message) = 0;
};

/// The default app controller, on a persistent "AppController" object. Every navigation is announced with
/// a PlaceChangedEvent; a place the active controller owns is handed to it, any other scene place unbinds
/// that controller and loads its scene through a scene-out, load, scene-in chain. The place that caused a
/// load reaches the next controller that takes control.
class DefaultAppControllerImpl : public engine::Component, public AppControllerSpi, public EnginePlayerMessageReceiver {
public:
  /// "default", scene 1: where StartApp goes.
  static const std::shared_ptr<IndexedScenePlace>& DEFAULT_PLACE();

  void Awake() override;
  void OnAppPause(bool paused) override { m_applicationPause.Emit(paused); }

  engine::Signal<bool>& ApplicationPause() override { return m_applicationPause; }
  float loadProgress() const override;
  PlacePtr currentPlace() const override;
  bool GoToPlace(PlacePtr place) override { return GoToPlace(std::move(place), false); }
  bool GoToPlaceAsync(PlacePtr place) override;
  /// Not offered: throws NotSupportedError.
  bool HasPlace(const PlacePtr& place) override;
  void GoToPlaceWithoutTransitions(PlacePtr place) override { GoToPlace(std::move(place), true); }
  void StartApp() override;
  void ChangeActiveController(PlaceController* controller) override;
  void OnEnginePlayerMessage(const std::string& message) override;

  virtual bool GoToPlace(PlacePtr place, bool skipTransitions);
  virtual bool LoadSceneAndPlace(PlacePtr place) { return LoadSceneAndPlace(std::move(place), false); }
  virtual bool LoadSceneAndPlace(PlacePtr place, bool skipTransitions);
  virtual void TransitionToScene(std::shared_ptr<ScenePlace> place);

  PlacePtr defaultPlace();
  void SetDefaultPlace(PlacePtr place) { m_defaultPlace = std::move(place); }
  bool loadScenesAsync() const { return m_loadScenesAsync; }
  /// True also raises the background loading priority.
  void SetLoadScenesAsync(bool async);
  bool forceNextLoadAsync() const { return m_forceNextLoadAsync; }
  void SetForceNextLoadAsync(bool force) { m_forceNextLoadAsync = force; }
  bool dontUnloadResourcesOnSceneLoad() const { return m_dontUnloadResourcesOnSceneLoad; }
  void SetDontUnloadResourcesOnSceneLoad(bool dont) { m_dontUnloadResourcesOnSceneLoad = dont; }
  const std::shared_ptr<engine::AsyncLoad>& asyncLoadOp() const { return m_asyncLoadOp; }
  const PlacePtr& nextPlace() const { return m_nextPlace; }
  PlaceController* activeController() const { return m_activeController.Get(); }
  const TransitionPtr& activeSceneTransition() const { return m_activeSceneTransition; }

private:
  void LoadScene(const std::shared_ptr<ScenePlace>& place);

  PlacePtr m_defaultPlace;
  bool m_loadScenesAsync = false;
  bool m_forceNextLoadAsync = false;
  bool m_dontUnloadResourcesOnSceneLoad = false;
  std::shared_ptr<engine::AsyncLoad> m_asyncLoadOp;
  PlacePtr m_nextPlace;
  engine::Ref<PlaceController> m_activeController;
  TransitionPtr m_activeSceneTransition;
  engine::Signal<bool> m_applicationPause;
};

/// The current engine's app controller. The default implementation is made on first use; a destroyed one
/// counts as unset.
class AppController {
public:
  static AppControllerSpi& impl();
  static void SetImpl(AppControllerSpi* impl);
  /// The implementation if one exists, without making one.
  static AppControllerSpi* Existing();

  static engine::Signal<bool>& ApplicationPause() { return impl().ApplicationPause(); }
  static float loadProgress() { return impl().loadProgress(); }
  static PlacePtr currentPlace() { return impl().currentPlace(); }
  static bool GoToPlace(PlacePtr place) { return impl().GoToPlace(std::move(place)); }
  static bool GoToPlaceAsync(PlacePtr place) { return impl().GoToPlaceAsync(std::move(place)); }
  static bool HasPlace(const PlacePtr& place) { return impl().HasPlace(place); }
  static void GoToPlaceWithoutTransitions(PlacePtr place) { impl().GoToPlaceWithoutTransitions(std::move(place)); }
  static void StartApp() { impl().StartApp(); }
  static void ChangeActiveController(PlaceController* controller) { impl().ChangeActiveController(controller); }
};

}  // namespace game
