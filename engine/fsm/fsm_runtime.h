#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/action_types.h"
#include "engine/fsm/graph_library.h"

namespace engine {
class Fsm;
}

namespace engine::fsm {

/// The state-machine runtime's per-engine state: the graph library (reading with the current type
/// registry and its action types) and the enabled machines (for Broadcast and tag sends). Reached as
/// Engine::Current().Service<FsmRuntime>().
class FsmRuntime {
public:
  FsmRuntime();

  /// The graphs folder (default: the content folder's graphs/, named "data/graphs" in log lines); the
  /// library is made on first use, so tests may point it elsewhere first.
  void SetGraphDirectory(std::string directory);
  GraphLibrary& Library();

  /// The Fsm components that are enabled now, in the order they were enabled.
  const std::vector<Fsm*>& Enabled() const { return m_enabled; }
  void AddEnabled(Fsm* fsm) { m_enabled.push_back(fsm); }
  void RemoveEnabled(Fsm* fsm);

  /// The current engine's runtime.
  static FsmRuntime& Current();

private:
  std::string m_directory;
  std::string m_label = "data/graphs";
  std::unique_ptr<GraphLibrary> m_library;
  std::vector<Fsm*> m_enabled;
};

}  // namespace engine::fsm
