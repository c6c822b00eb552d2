/*
 * Moves the app between places, loading a scene when the active controller does not have the
 * place. GoToPlace first offers the place to that controller; otherwise LoadSceneAndPlace unbinds
 * it, stores the place in m_nextPlace and loads the scene, directly or between an out and an in
 * transition. The journey ends when a controller is passed to ChangeActiveController, which binds
 * it and sends it to the stored place. AppController keeps one controller reference per engine and
 * creates a default controller on demand.
 */
#include "framework/places/app_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/mvp/mvp_text.h"
#include "framework/places/scene_transition_presenter.h"
#include "framework/transitions/chain_transition.h"
#include "framework/utils/framework_errors.h"

namespace game {

namespace {

struct AppControllerState {
  engine::Ref<AppControllerSpi> impl;
};

}  // namespace

const std::shared_ptr<IndexedScenePlace>& DefaultAppControllerImpl::DEFAULT_PLACE() {
  static const std::shared_ptr<IndexedScenePlace> place = std::make_shared<IndexedScenePlace>("default", 1);
  return place;
}

void DefaultAppControllerImpl::Awake() { Object().MarkPersistent(); }

float DefaultAppControllerImpl::loadProgress() const { return m_asyncLoadOp ? m_asyncLoadOp->progress() : 0.0f; }

PlacePtr DefaultAppControllerImpl::currentPlace() const {
  PlaceController* c = m_activeController.Get();
  return c != nullptr ? c->currentPlace() : nullptr;
}

bool DefaultAppControllerImpl::GoToPlaceAsync(PlacePtr place) {
  // LoadScene reads and clears this flag, possibly later, from inside the transition chain.
  m_forceNextLoadAsync = true;
  return GoToPlace(std::move(place), false);
}

bool DefaultAppControllerImpl::HasPlace(const PlacePtr&) {
  throw NotSupportedError("AppController does not answer HasPlace");
}

PlacePtr DefaultAppControllerImpl::defaultPlace() {
  if (!m_defaultPlace) m_defaultPlace = DEFAULT_PLACE();
  return m_defaultPlace;
}

void DefaultAppControllerImpl::StartApp() { GoToPlace(defaultPlace(), false); }

void DefaultAppControllerImpl::SetLoadScenesAsync(bool async) {
  m_loadScenesAsync = async;
  if (async) engine::SceneManager::Current().SetBackgroundLoadingPriority(engine::LoadPriority::High);
}

bool DefaultAppControllerImpl::GoToPlace(PlacePtr place, bool skipTransitions) {
  EventBus::instance().Raise(PlaceChangedEvent(place));
  // No scene load happens here, so skipTransitions has no effect on this path.
  if (PlaceController* c = m_activeController.Get(); c != nullptr && c->HasPlace(place)) return c->GoToPlace(place);
  return LoadSceneAndPlace(std::move(place), skipTransitions);
}

bool DefaultAppControllerImpl::LoadSceneAndPlace(PlacePtr place, bool skipTransitions) {
  // A null place also gives a null cast result. Returning before the unbind below leaves the
  // current controller active.
  auto scenePlace = std::dynamic_pointer_cast<ScenePlace>(place);
  if (!scenePlace) {
    engine::Log::Warning("[" + EngineTimeText() + "]" + engine::SimpleTypeNameOf(*this) +
                         "::LoadSceneAndPlace not a SCENE PLACE: " + (place ? place->placeName() : std::string("null")));
    return false;
  }
  if (PlaceController* c = m_activeController.Get()) c->AsPresenter().Unbind();
  m_activeController.Reset();
  // Set before loading, since a controller that arrives during a synchronous load must find its
  // destination here.
  m_nextPlace = place;
  if (skipTransitions) LoadScene(scenePlace);
  else TransitionToScene(scenePlace);
  return true;
}

void DefaultAppControllerImpl::TransitionToScene(std::shared_ptr<ScenePlace> place) {
  if (TransitionPtr old = std::move(m_activeSceneTransition)) {
    // Early completion still runs the old chain's load and clearing action, in order.
    if (!old->isTransitionComplete()) old->CompleteEarly();
  }
  engine::Ref<DefaultAppControllerImpl> self(this);
  auto chain = std::make_shared<ChainTransition>();
  // The chain owns its actions, so a strong capture would keep it alive through a cycle.
  std::weak_ptr<ChainTransition> weakChain = chain;
  chain->Add(SceneTransitionPresenter::PrepareSceneOut());
  chain->AddAction([self, place] {
    if (DefaultAppControllerImpl* impl = self.Get()) impl->LoadScene(place);
  });
  chain->Add(SceneTransitionPresenter::PrepareSceneIn());
  chain->AddAction([self, weakChain] {
    DefaultAppControllerImpl* impl = self.Get();
    // Clears the member only while it still holds this chain; a replaced chain that finishes must
    // leave its successor in place.
    if (impl != nullptr && impl->m_activeSceneTransition == weakChain.lock()) impl->m_activeSceneTransition.reset();
  });
  // Stored before the start, so that a chain finishing at once is still found and cleared by its
  // last action.
  m_activeSceneTransition = chain;
  chain->StartTransition();
}

void DefaultAppControllerImpl::LoadScene(const std::shared_ptr<ScenePlace>& place) {
  if (!m_dontUnloadResourcesOnSceneLoad) engine::Resources::UnloadUnused();
  const bool async = m_loadScenesAsync || m_forceNextLoadAsync;
  engine::Log::Info("AppController: loading " + place->ToString() + (async ? " (async)" : " (sync)"));
  if (async) {
    m_asyncLoadOp = place->LoadSceneAsync();
  } else {
    // Dropped so that loadProgress returns 0 rather than the progress of an earlier asynchronous
    // load.
    m_asyncLoadOp.reset();
    place->LoadScene();
  }
  m_forceNextLoadAsync = false;
}

// Passing the active controller again changes nothing, and m_nextPlace stays pending. Null unbinds
// the old controller and also leaves m_nextPlace for the next one. A new controller is reset, then
// bound, and only then sent to the pending place, or told to Go when there is none.
void DefaultAppControllerImpl::ChangeActiveController(PlaceController* controller) {
  PlaceController* active = m_activeController.Get();
  if (active != nullptr) {
    if (active == controller) return;
    active->AsPresenter().Unbind();
  }
  m_activeController = engine::Ref<PlaceController>(controller);
  if (controller == nullptr) return;
  controller->AsPresenter().Reset();
  controller->AsPresenter().Bind();
  PlacePtr next = std::move(m_nextPlace);
  m_nextPlace.reset();
  if (next) controller->GoToPlace(std::move(next));
  else controller->AsPresenter().Go();
}

void DefaultAppControllerImpl::OnEnginePlayerMessage(const std::string& message) {
  engine::Log::Info("[" + EngineTimeText() + "] " + engine::SimpleTypeNameOf(*this) + "::OnEnginePlayerMessage(): '" +
                    message + "'");
}

// Unlike impl, this creates no controller: the result is null when there is no engine or no live
// controller.
AppControllerSpi* AppController::Existing() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? e->Service<AppControllerState>().impl.Get() : nullptr;
}

AppControllerSpi& AppController::impl() {
  AppControllerState& state = engine::Engine::Current().Service<AppControllerState>();
  if (AppControllerSpi* live = state.impl.Get()) return *live;
  engine::SceneObject& object = engine::SceneObject::Create("AppController");
  DefaultAppControllerImpl& made = object.AddComponent<DefaultAppControllerImpl>();
  state.impl = engine::Ref<AppControllerSpi>(&made);
  return made;
}

void AppController::SetImpl(AppControllerSpi* impl) {
  engine::Engine::Current().Service<AppControllerState>().impl = engine::Ref<AppControllerSpi>(impl);
}

}  // namespace game
