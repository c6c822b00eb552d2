#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fsm/action_types.h"
#include "engine/fsm/graph.h"

namespace engine::fsm {

/// Finds the graph a state hosts as its sub-machine. Returns null and sets `why` when it cannot
/// ("no graph file", "hosts itself").
using SubMachineResolver = std::function<const Graph*(const std::string& name, std::string& why)>;

/// Parses one graph file. Every problem is logged as "file: state 'S': key: text" and kept in
/// Graph::problems; the graph keeps what is sound: an unknown action is left out (its state kept), a
/// transition to an unknown state is dropped, of two states with one name the first is kept, a field
/// of the wrong type keeps its default. Broken JSON gives an unreadable graph without states.
/// Action types come from the registry's ActionTypes extension; enum fields read through it too.
std::unique_ptr<Graph> ParseGraph(std::string name, std::string file, std::string_view text,
                                  const TypeRegistry& registry, const SubMachineResolver& subMachines);

/// "file: state 'S': key: text", as logged.
std::string FormatProblem(const GraphProblem& problem);

}  // namespace engine::fsm
