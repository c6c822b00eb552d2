#pragma once

#include <string>
#include <vector>

#include "engine/fsm/graph.h"

namespace engine::fsm {

/// What reading one action's fields from a graph file needs to report: the graph (for variable
/// declarations), where the fields are, and where problems and literal event values go.
struct FieldContext {
  const Graph& graph;
  std::string state;                 // the state's name
  std::string key;                   // "states[1].actions[0].fields"
  std::vector<GraphProblem>& problems;
  std::vector<EventName>& fieldEvents;

  void Problem(const std::string& field, const std::string& text, bool warning = false) const {
    problems.push_back({graph.file, state, key + "." + field, text, warning});
  }
};

}  // namespace engine::fsm
