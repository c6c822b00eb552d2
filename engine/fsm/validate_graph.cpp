/*
 * Checks a graph for events nobody takes, bindings nobody declares and unmet requirements, and
 * returns the findings as a list of problems. Each ValidateGraph call on a library builds a
 * Validator, which gathers every graph of that library and then runs once over the named one. Run
 * walks states and their action slots, collects the events each slot can send, and asks Handled
 * and Declared, which climb from a hosted graph to the states that host it. CheckRequires comes
 * last and looks at the graph alone.
 */
#include "engine/fsm/validate_graph.h"

#include <algorithm>

#include "engine/core/app/application.h"
#include "engine/fsm/action_types.h"

namespace engine::fsm {
namespace {

// A state that runs some graph as its sub-machine, with the graph that state belongs to. Both
// pointers are borrowed from the library.
struct Host {
  const Graph* graph;
  const StateDesc* state;
};

// Good for a single Run: the problem list is moved out at the end, while m_reported keeps its
// entries.
class Validator {
public:
  // Gets every file up front, because a hosted graph is found only by looking through the others.
  // The pointers are kept, so the library must outlive this object.
  explicit Validator(GraphLibrary& library) {
    for (const std::string& name : library.ListFiles()) m_all.push_back(&library.Get(name));
  }

  std::vector<GraphProblem> Run(const Graph& graph) {
    for (GraphProblem p : graph.problems) m_problems.push_back(std::move(p));
    for (const auto& [event, reason] : graph.unhandled)
      if (reason.empty()) Problem(graph, "", "unhandled." + event.Name(), "an event left unhandled needs a reason");
    for (const StateDesc& state : graph.states) {
      for (const ActionSlot& slot : state.actions) {
        // A copy, since the slot's own field events and bound events are appended to it below. A
        // slot without a type starts with an empty list.
        std::vector<EventName> events = slot.type != nullptr ? slot.type->sends : std::vector<EventName>{};
        // Event fields count only when their events come back to this machine: what goes to another
        // object, a tag or every machine is for the receivers' graphs to take.
        const bool fieldsToSelf = slot.prototype == nullptr || slot.prototype->SendsFieldEventsToOwnMachine();
        if (fieldsToSelf) events.insert(events.end(), slot.fieldEvents.begin(), slot.fieldEvents.end());
        // An event field bound to an event variable sends what the graph (or a host) sets it to.
        for (const auto& [variable, type] : slot.boundVariables) {
          if (!fieldsToSelf || type.kind != VarKind::Event) continue;
          const VariableDecl* decl = Declaration(graph, variable, 0);
          // A missing or wrongly typed declaration is skipped here because the binding check
          // further down reports it. A declaration without a value has no event to check.
          if (decl == nullptr || !decl->set || !(decl->type == type)) continue;
          // The value is one event or a list of them, so at most one of these two lookups
          // succeeds.
          if (const EventName* e = std::get_if<EventName>(&decl->value)) events.push_back(*e);
          if (const auto* list = std::get_if<std::vector<EventName>>(&decl->value))
            events.insert(events.end(), list->begin(), list->end());
        }
        for (EventName e : events) {
          if (e.IsEmpty() || e == EventName::Finished() || Reported(state, e)) continue;
          if (Handled(graph, state, e, 0)) continue;
          // Two actions of one state that send the same event give one problem; the same event in
          // another state gives another.
          m_reported.emplace_back(&state, e);
          Problem(graph, state.name, e.Name(),
                  "'" + (slot.type ? slot.type->name : std::string("?")) + "' can send \"" + e.Name() +
                      "\", which has no transition here; add one, or list it under \"unhandled\" with a reason");
        }
        // Covers bindings of every kind, including those on actions whose events go elsewhere,
        // which the event check above passes over.
        for (const auto& [variable, type] : slot.boundVariables)
          if (!Declared(graph, variable, type, 0))
            Problem(graph, state.name, slot.key + ".fields",
                    "bound to variable '" + variable + "' (" + VarTypeName(type) +
                        "), which this graph and its hosts do not declare with that type");
      }
    }
    CheckRequires(graph);
    return std::move(m_problems);
  }

private:
  void Problem(const Graph& graph, const std::string& state, const std::string& key, const std::string& text) {
    m_problems.push_back({graph.file, state, key, text, false, false});
  }

  bool Reported(const StateDesc& state, EventName e) const {
    return std::find(m_reported.begin(), m_reported.end(), std::make_pair(&state, e)) != m_reported.end();
  }

  // Matches by address, so subMachine must point at the same Graph objects the library returned. A
  // graph that hosts this one in two states appears twice, because each state has its own
  // transitions.
  std::vector<Host> HostsOf(const Graph& graph) const {
    std::vector<Host> hosts;
    for (const Graph* g : m_all)
      for (const StateDesc& s : g->states)
        if (s.subMachine == &graph) hosts.push_back({g, &s});
    return hosts;
  }

  // An entry with an empty reason exempts nothing, so such an event can be reported both for the
  // missing reason and for the missing transition.
  static bool Unhandled(const Graph& graph, EventName e) {
    for (const auto& [event, reason] : graph.unhandled)
      if (event == e && !reason.empty()) return true;
    return false;
  }

  // A negative target means there is none. A state's own transition counts even if the state
  // ignores the global one for that event.
  static bool Transition(const Graph& graph, const StateDesc& state, EventName e) {
    return state.OwnTarget(e) >= 0 || (!state.IgnoresGlobal(e) && graph.GlobalTarget(e) >= 0);
  }

  /// Handled in the state, or exempt in its graph, or, for a hosted graph, by every host (depth: the
  /// host chain, bounded since graphs cannot host themselves).
  bool Handled(const Graph& graph, const StateDesc& state, EventName e, int depth) const {
    if (Transition(graph, state, e) || Unhandled(graph, e)) return true;
    if (depth > 16) return false;
    const std::vector<Host> hosts = HostsOf(graph);
    // Without this test a graph with no hosts would fall through the loop and count as handled.
    if (hosts.empty()) return false;
    // One host that lacks the event is enough to fail: if A handles "HIT" and B does not, the
    // hosted graph gets a problem.
    for (const Host& h : hosts)
      if (!Handled(*h.graph, *h.state, e, depth + 1)) return false;
    return true;
  }

  /// The declaration a binding resolves to at run time: the graph's own, else the first host's.
  const VariableDecl* Declaration(const Graph& graph, const std::string& variable, int depth) const {
    if (const VariableDecl* decl = graph.FindVariable(variable)) return decl;
    if (depth > 16) return nullptr;
    for (const Host& h : HostsOf(graph))
      if (const VariableDecl* decl = Declaration(*h.graph, variable, depth + 1)) return decl;
    return nullptr;
  }

  // The graph's own declaration settles the answer, even with the wrong type, since it hides the
  // hosts' variables. Otherwise every host must agree, unlike Declaration, which takes the first
  // one found.
  bool Declared(const Graph& graph, const std::string& variable, VarType type, int depth) const {
    if (const VariableDecl* decl = graph.FindVariable(variable)) return decl->type == type;
    if (depth > 16) return false;
    const std::vector<Host> hosts = HostsOf(graph);
    if (hosts.empty()) return false;
    for (const Host& h : hosts)
      if (!Declared(*h.graph, variable, type, depth + 1)) return false;
    return true;
  }

  // Hosts are not consulted: a required state, variable or transition must be in this graph
  // itself.
  void CheckRequires(const Graph& graph) {
    const GraphRequires& req = graph.requirements;
    for (const std::string& s : req.states)
      if (graph.FindState(s) < 0) Problem(graph, "", "requires.states", "code needs a state '" + s + "'");
    for (const auto& [name, type] : req.variables) {
      const VariableDecl* decl = graph.FindVariable(name);
      if (decl == nullptr) {
        Problem(graph, "", "requires.variables." + name, "code needs a " + VarTypeName(type) + " variable '" + name + "'");
      } else if (!(decl->type == type)) {
        Problem(graph, "", "requires.variables." + name,
                "code needs '" + name + "' as " + VarTypeName(type) + ", the graph declares " + VarTypeName(decl->type));
      }
    }
    for (const std::string& name : req.events) {
      const EventName e(name);
      // One transition anywhere will do, global or in a single state, and states that ignore the
      // global one are not considered.
      bool any = graph.GlobalTarget(e) >= 0;
      for (const StateDesc& s : graph.states) any = any || s.OwnTarget(e) >= 0;
      if (!any) Problem(graph, "", "requires.events", "code sends \"" + name + "\", which has no transition");
    }
  }

  std::vector<const Graph*> m_all;
  std::vector<std::pair<const StateDesc*, EventName>> m_reported;
  std::vector<GraphProblem> m_problems;
};

}  // namespace

std::vector<GraphProblem> ValidateGraph(GraphLibrary& library, const std::string& name) {
  Validator validator(library);
  return validator.Run(library.Get(name));
}

std::vector<GraphProblem> ValidateGraph(const std::string& name, const TypeRegistry& registry) {
  GraphLibrary library(Application::contentPath() + "/graphs", registry, "data/graphs");
  return ValidateGraph(library, name);
}

// Each file is validated as a graph of its own, with the whole directory searched for its hosts
// each time.
std::vector<GraphProblem> ValidateGraphDirectory(const std::string& directory, const TypeRegistry& registry) {
  GraphLibrary library(directory, registry);
  std::vector<GraphProblem> all;
  for (const std::string& name : library.ListFiles()) {
    std::vector<GraphProblem> problems = ValidateGraph(library, name);
    all.insert(all.end(), problems.begin(), problems.end());
  }
  return all;
}

}  // namespace engine::fsm
