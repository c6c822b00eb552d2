/*
 * Keeps one camera reference in a service slot of the current engine, which installing overwrites,
 * reading resolves and uninstalling clears. Reading and uninstalling accept that there is no
 * engine: the first gives null, the second does nothing.
 */
#include "presentation/contracts/i_quib_camera.h"

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"

namespace game {

namespace {

/// The installed camera, kept per Engine.
struct QuibCameraContractSlot {
  engine::Ref<IQuibCamera> camera;
};

}  // namespace

IQuibCamera* IQuibCamera::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<QuibCameraContractSlot>().camera.Get() : nullptr;
}

// The last call wins: a camera installed earlier is replaced without being told.
void IQuibCamera::Install(IQuibCamera& camera) {
  engine::Engine::Current().Service<QuibCameraContractSlot>().camera = engine::Ref<IQuibCamera>(camera);
}

void IQuibCamera::Uninstall(const IQuibCamera& camera) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return;
  engine::Ref<IQuibCamera>& slot = engine->Service<QuibCameraContractSlot>().camera;
  // Clears the slot only for its current holder. If A is installed, then B, a late Uninstall of A
  // leaves B in place.
  if (slot.Peek() == &camera) slot.Reset();
}

}  // namespace game
