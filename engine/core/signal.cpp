#include "engine/core/signal.h"

#include "engine/core/engine.h"
#include "engine/core/scene/component.h"

namespace engine::detail {

Handle ComponentHandle(const Component& component) { return component.GetHandle(); }

void ReportHandlerException(const Component* owner, const std::exception_ptr& error) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  // A handler may have destroyed its own owner before throwing: name it only while it is alive.
  const Component* named = owner != nullptr && HandleTable::IsLive(owner->GetHandle()) ? owner : nullptr;
  engine->LogException(const_cast<Component*>(named), "signal handler", error);
}

void ReportMessageException(Component& receiver, const std::exception_ptr& error) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine != nullptr) engine->LogException(&receiver, "message", error);
}

}  // namespace engine::detail
