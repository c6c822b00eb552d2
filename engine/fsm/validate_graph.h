#pragma once

#include <string>
#include <vector>

#include "engine/fsm/graph.h"
#include "engine/fsm/graph_library.h"

namespace engine {
class TypeRegistry;
}

namespace engine::fsm {

/// Every problem of graph `name`: what the loader reports, and what would fail silently at run time:
///  - an event a state's actions can send (their class's Sends list and the literal values of their
///    event fields) with no transition there, own or global and not ignored. Event fields count only for
///    an action that sends them to its own machine (SendsFieldEventsToOwnMachine): a SendEvent to another
///    object, a tag or every machine needs nothing here. In a graph that other
///    graphs host as a sub-machine, the host state's transitions count (and its hosts', up the chain),
///    checked for every graph that hosts it. "FINISHED" is exempt, and so are the events the graph
///    lists under "unhandled" with a reason;
///  - an empty reason in "unhandled";
///  - a {"var"} binding that neither the graph nor any chain of hosts declares with that type;
///  - the "requires" block: states that must exist, variables with their types, events that need a
///    transition somewhere.
/// Hosts are found among the files of the library's directory.
std::vector<GraphProblem> ValidateGraph(GraphLibrary& library, const std::string& name);
/// The same over data/graphs/ with `registry`'s types.
std::vector<GraphProblem> ValidateGraph(const std::string& name, const TypeRegistry& registry);
/// Every graph file of `directory`.
std::vector<GraphProblem> ValidateGraphDirectory(const std::string& directory, const TypeRegistry& registry);

}  // namespace engine::fsm
