#include "framework/network/network_service.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/network/default_network_service_impl.h"

namespace game {

namespace {

/// The implementation of the current Engine, by handle: it reads as none once its object is gone.
struct NetworkServiceState {
  engine::Ref<NetworkServiceImpl> impl;
};

NetworkServiceState& State() { return engine::Engine::Current().Service<NetworkServiceState>(); }

}  // namespace

NetworkServiceImpl& NetworkService::Impl() {
  NetworkServiceState& state = State();
  if (NetworkServiceImpl* live = state.impl.Get()) return *live;
  engine::SceneObject& object = engine::SceneObject::Create("NetworkService");
  object.MarkPersistent();
  DefaultNetworkServiceImpl& impl = object.AddComponent<DefaultNetworkServiceImpl>();
  state.impl = engine::Ref<NetworkServiceImpl>(&impl);
  return impl;
}

void NetworkService::SetImpl(NetworkServiceImpl* impl) { State().impl = engine::Ref<NetworkServiceImpl>(impl); }

}  // namespace game
