#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/action.h"
#include "engine/fsm/event_name.h"
#include "engine/fsm/var_value.h"

namespace engine::fsm {

struct ActionType;

/// One problem found in a graph file: the file, the state (or "" for graph-level keys), the event or
/// JSON key, and what is wrong. The loader logs each; ValidateGraph returns them.
struct GraphProblem {
  std::string file;
  std::string state;
  std::string key;
  std::string text;
  bool warning = false;   // unknown fields are warnings; everything else is an error
  bool logged = false;    // already logged where it was found (field values)
};

/// A variable as the graph declares it.
struct VariableDecl {
  std::string name;
  VarType type;
  bool set = false;   // false: declared without a value (or null)
  VarValue value;
};

struct Transition {
  EventName event;
  int target = -1;   // state index
};

/// One action of a state: its class and the object the graph's field values were read into. Each
/// machine copies the prototype; nothing is parsed per machine.
struct ActionSlot {
  const ActionType* type = nullptr;
  std::unique_ptr<Action> prototype;
  std::vector<EventName> fieldEvents;   // literal values of its event fields, for the lint
  std::vector<std::pair<std::string, VarType>> boundVariables;   // {"var"} bindings, for the lint
  std::string key;                      // "states[1].actions[0]", for log lines
};

class Graph;

struct StateDesc {
  std::string name;
  std::vector<ActionSlot> actions;
  std::vector<Transition> on;             // the state's own transitions, in file order
  bool ignoreAllGlobals = false;
  std::vector<EventName> ignoredGlobals;  // globals this state does not take
  std::string subMachineName;             // the hosted graph's name, "" for none
  const Graph* subMachine = nullptr;      // resolved at load; null when unknown
  std::uint8_t hooks = 0;                 // union of its actions' ActionHook bits

  /// The state's own transition for `event`, else -1.
  int OwnTarget(EventName event) const {
    for (const Transition& t : on)
      if (t.event == event) return t.target;
    return -1;
  }
  bool IgnoresGlobal(EventName event) const {
    if (ignoreAllGlobals) return true;
    for (EventName e : ignoredGlobals)
      if (e == event) return true;
    return false;
  }
};

/// What the graph says code depends on: checked by the lint.
struct GraphRequires {
  std::vector<std::string> states;
  std::vector<std::pair<std::string, VarType>> variables;
  std::vector<std::string> events;
};

/// A parsed graph file, shared by every machine that runs it. Immutable once loaded.
class Graph {
public:
  std::string name;   // "hero_swim"
  std::string file;   // "data/graphs/hero_swim.json", for log lines
  int start = -1;     // index of the start state; -1 when missing or unknown
  std::vector<VariableDecl> variables;
  std::vector<Transition> globals;
  std::vector<StateDesc> states;
  GraphRequires requirements;
  std::vector<std::pair<EventName, std::string>> unhandled;   // event and the reason it has no transition
  std::vector<GraphProblem> problems;                          // everything the loader found
  bool readable = false;                                       // false: missing file or broken JSON

  /// Index of the state called `name`, else -1.
  int FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
  }
  /// The global transition for `event`, else -1.
  int GlobalTarget(EventName event) const {
    for (const Transition& t : globals)
      if (t.event == event) return t.target;
    return -1;
  }
  /// The declaration of variable `name`, else nullptr.
  const VariableDecl* FindVariable(const std::string& variable) const {
    for (const VariableDecl& v : variables)
      if (v.name == variable) return &v;
    return nullptr;
  }
};

}  // namespace engine::fsm
