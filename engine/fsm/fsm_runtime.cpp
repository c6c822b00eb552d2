/*
 * Holds one graph library and the list of enabled machines for an engine, building the library on
 * first request.
 */
#include "engine/fsm/fsm_runtime.h"

#include <algorithm>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/fsm_log.h"

namespace engine::fsm {

FsmRuntime::FsmRuntime() : m_directory(Application::contentPath() + "/graphs") {}

void FsmRuntime::SetGraphDirectory(std::string directory) {
  m_label = directory;
  m_directory = std::move(directory);
  // Dropping the library destroys its graphs, so references into the old one end here; the next
  // Library() call builds one for the new folder.
  m_library.reset();
}

GraphLibrary& FsmRuntime::Library() {
  if (!m_library) {
    const TypeRegistry* registry = TypeRegistry::Current();
    if (registry == nullptr) {
      // Static because the library keeps a reference to its registry.
      static const TypeRegistry empty;
      LogError("state machines: no type registry; graphs load without action types");
      registry = &empty;
    }
    m_library = std::make_unique<GraphLibrary>(m_directory, *registry, m_label);
  }
  return *m_library;
}

void FsmRuntime::RemoveEnabled(Fsm* fsm) {
  const auto it = std::find(m_enabled.begin(), m_enabled.end(), fsm);
  if (it != m_enabled.end()) m_enabled.erase(it);
}

FsmRuntime& FsmRuntime::Current() { return Engine::Current().Service<FsmRuntime>(); }

}  // namespace engine::fsm
