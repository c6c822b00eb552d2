/*
 * Turns the JSON text of one graph into a Graph, recording faults as GraphProblems and carrying on
 * with what is left rather than giving up. ParseGraph decodes the text and hands it to a Parser,
 * which reads variables and state names first, because start, transitions and action fields refer
 * to them. Action fields go through the reflection reader, whose complaints reach the graph by way
 * of a temporary log sink. Sub-machines are fetched through the caller's resolver while the host
 * is still being read. Problems not already logged are written out at the end.
 */
#include "engine/fsm/graph_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/util/json_error_text.h"
#include "engine/fsm/fsm_log.h"
#include "engine/fsm/literal.h"

namespace engine::fsm {
namespace {

using nlohmann::json;

std::string TypeText(const json& j) {
  switch (j.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a bool";
    case json::value_t::null: return "null";
    default: return "a number";
  }
}

/// Turns the lines the field reader logs ("<source>: <path>: <message>") into graph problems.
class ProblemCapture final : public LogSink {
public:
  // Listens on the engine log from construction to destruction, so the object must live as long as
  // the field reads it is to capture. The prefix picks out this action's lines; it has to match
  // the reader's source text to the letter, followed by ": ".
  ProblemCapture(Graph& graph, std::string state, std::string source)
      : m_graph(graph), m_state(std::move(state)), m_prefix(std::move(source) + ": ") {
    Log::AddSink(this);
  }
  ~ProblemCapture() override { Log::RemoveSink(this); }
  void Write(const LogEntry& entry) override {
    if (entry.level == LogLevel::Info || entry.text.rfind(m_prefix, 0) != 0) return;
    const std::string rest = entry.text.substr(m_prefix.size());
    const std::size_t colon = rest.find(": ");
    // The last value marks the problem as logged, since the line is in the log already and
    // ParseGraph would otherwise print it twice.
    GraphProblem p{m_graph.file, m_state, "", rest, entry.level == LogLevel::Warning, true};
    // With the prefix removed, "states[0].actions[1].fields.speed: expected a number" splits at
    // the first ": " into the key "states[0].actions[1].fields.speed" and the text "expected a
    // number". A line without ": " keeps an empty key and stays whole as the text.
    if (colon != std::string::npos) {
      p.key = rest.substr(0, colon);
      p.text = rest.substr(colon + 2);
    }
    m_graph.problems.push_back(std::move(p));
  }

private:
  Graph& m_graph;
  std::string m_state;
  std::string m_prefix;
};

/// Collects the literal values of an action's event fields: its defaults and what the graph set.
class EventFieldCollector final : public FieldSink {
public:
  explicit EventFieldCollector(std::vector<EventName>& events) : m_events(events) {}
  // Acts as a sink that reads instead of filling: the action's own field function calls it for its
  // fields, and kinds other than events are ignored. Bound, unset and empty events add nothing,
  // because only a literal gives a name known at load.
  void Field(std::string_view, void* value, const FieldKind& kind) override {
    if (kind.Is<FsmEvent>()) {
      const FsmEvent& e = *static_cast<const FsmEvent*>(value);
      if (e.IsLiteral() && !e.Literal().IsEmpty()) m_events.push_back(e.Literal());
    } else if (kind.Is<FsmArray<EventName>>()) {
      const FsmArray<EventName>& list = *static_cast<const FsmArray<EventName>*>(value);
      if (list.IsLiteral())
        for (EventName e : list.Literal())
          if (!e.IsEmpty()) m_events.push_back(e);
    }
  }

private:
  std::vector<EventName>& m_events;
};

const ActionTypes& NoActionTypes() {
  static const ActionTypes none;
  return none;
}

class Parser {
public:
  // A registry without action types falls back to the empty set, so the graph's states still load
  // while its actions are reported as unknown and left out. The arguments are held by reference
  // and must outlive the parser.
  Parser(Graph& graph, const TypeRegistry& registry, const SubMachineResolver& subMachines)
      : m_graph(graph),
        m_registry(registry),
        m_types(registry.FindExtension<ActionTypes>() ? *registry.FindExtension<ActionTypes>() : NoActionTypes()),
        m_subMachines(subMachines) {}

  void Run(const json& root) {
    if (!root.is_object()) {
      Problem("", "", "expected a graph object, got " + TypeText(root));
      return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
      static const char* KNOWN[] = {"start", "variables", "globals", "states", "requires", "unhandled"};
      bool known = false;
      for (const char* k : KNOWN) known = known || it.key() == k;
      if (!known) Problem("", it.key(), "unknown key; ignored", true);
    }
    // The order matters: variables come before the actions that may bind them, and state names
    // come before start, globals and states, whose targets are looked up with FindState. Reading
    // globals first would drop valid transitions as pointing at no state.
    ReadVariables(root);
    ReadStateNames(root);
    ReadStart(root);
    ReadGlobals(root);
    ReadStates();
    ReadRequires(root);
    ReadUnhandled(root);
  }

private:
  void Problem(const std::string& state, const std::string& key, const std::string& text, bool warning = false) {
    m_graph.problems.push_back({m_graph.file, state, key, text, warning});
  }

  // Returns null both for an absent key, which is silent here, and for one of the wrong type,
  // which is reported. Callers can therefore just stop on null. An explicit null counts as a wrong
  // type: "globals": null gives "expected an object, got null".
  const json* Member(const json& object, const char* key, json::value_t type, const std::string& path,
                     const std::string& state = "") {
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (it->type() != type) {
      const json sample = json(type);
      Problem(state, path, "expected " + TypeText(sample) + ", got " + TypeText(*it));
      return nullptr;
    }
    return &*it;
  }

  void ReadVariables(const json& root) {
    const json* vars = Member(root, "variables", json::value_t::object, "variables");
    if (vars == nullptr) return;
    for (auto it = vars->begin(); it != vars->end(); ++it) {
      const std::string key = "variables." + it.key();
      const json& decl = *it;
      if (!decl.is_object()) {
        Problem("", key, "expected {\"type\": ..., \"value\": ...}, got " + JsonSnippet(decl));
        continue;
      }
      const auto type = decl.find("type");
      if (type == decl.end() || !type->is_string()) {
        Problem("", key + ".type", "missing or not a string; variable left out");
        continue;
      }
      const std::optional<VarType> parsed = ParseVarType(type->get<std::string>());
      if (!parsed) {
        Problem("", key + ".type", "unknown type \"" + type->get<std::string>() + "\"; variable left out");
        continue;
      }
      VariableDecl v{it.key(), *parsed, false, NeutralValue(*parsed)};
      const auto value = decl.find("value");
      if (value != decl.end() && !value->is_null()) {
        const std::string error = ParseLiteral(*value, *parsed, v.value);
        if (error.empty()) {
          v.set = true;
        } else {
          Problem("", key + ".value", error + "; the variable starts unset");
        }
      }
      m_graph.variables.push_back(std::move(v));
    }
  }

  // First of two passes over "states": it only creates the named StateDesc entries, so that a
  // transition may point to a state further down the file. ReadStates fills them in afterwards.
  void ReadStateNames(const json& root) {
    m_states = Member(root, "states", json::value_t::array, "states");
    if (m_states == nullptr) {
      if (root.find("states") == root.end()) Problem("", "states", "missing; the graph has no states");
      return;
    }
    for (std::size_t i = 0; i < m_states->size(); ++i) {
      const json& s = (*m_states)[i];
      const std::string key = "states[" + std::to_string(i) + "]";
      // Pushed before the checks so that m_stateIndex keeps one entry per array element. With
      // three elements of which the second has no name, it ends as 0, -1, 1, and the graph holds
      // two states.
      m_stateIndex.push_back(-1);
      if (!s.is_object()) {
        Problem("", key, "expected a state object, got " + TypeText(s) + "; state left out");
        continue;
      }
      const auto name = s.find("name");
      if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
        Problem("", key + ".name", "missing or empty; state left out");
        continue;
      }
      const std::string n = name->get<std::string>();
      if (m_graph.FindState(n) >= 0) {
        Problem(n, key + ".name", "a second state named '" + n + "'; the first is kept");
        continue;
      }
      m_stateIndex.back() = static_cast<int>(m_graph.states.size());
      m_graph.states.emplace_back();
      m_graph.states.back().name = n;
    }
  }

  // Resolves a transition's target to a state index, or reports it and returns -1, which makes
  // ReadTransitions leave the transition out. Stored targets are thus valid indexes into the
  // states.
  int Target(const json& value, const std::string& state, const std::string& key) {
    if (!value.is_string()) {
      Problem(state, key, "expected a state name, got " + JsonSnippet(value) + "; transition dropped");
      return -1;
    }
    const int target = m_graph.FindState(value.get<std::string>());
    if (target < 0)
      Problem(state, key, "no state '" + value.get<std::string>() + "'; transition dropped");
    return target;
  }

  void ReadStart(const json& root) {
    const auto start = root.find("start");
    if (start == root.end()) {
      Problem("", "start", "missing; machines running this graph stay without a state");
      return;
    }
    if (!start->is_string()) {
      Problem("", "start", "expected a state name, got " + JsonSnippet(*start));
      return;
    }
    m_graph.start = m_graph.FindState(start->get<std::string>());
    if (m_graph.start < 0)
      Problem("", "start", "no state '" + start->get<std::string>() + "'; machines running this graph stay without a state");
  }

  // Shared by the globals and each state's "on" object, where the key is the event and the value
  // the target state's name. A parsed object holds a key once, so one object yields at most one
  // transition per event.
  void ReadTransitions(const json& object, std::vector<Transition>& out, const std::string& state,
                       const std::string& key) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string path = key + "." + it.key();
      if (it.key().empty()) {
        Problem(state, path, "empty event name; transition dropped");
        continue;
      }
      const int target = Target(*it, state, path);
      if (target >= 0) out.push_back({EventName(it.key()), target});
    }
  }

  void ReadGlobals(const json& root) {
    if (const json* globals = Member(root, "globals", json::value_t::object, "globals"))
      ReadTransitions(*globals, m_graph.globals, "", "globals");
  }

  void ReadStates() {
    if (m_states == nullptr) return;
    for (std::size_t i = 0; i < m_states->size(); ++i) {
      // Left-out elements are skipped, yet i keeps counting positions in the file. In the 0, -1, 1
      // case the third element fills states[1] of the graph while its problems are reported under
      // "states[2]", its place in the JSON.
      if (m_stateIndex[i] < 0) continue;
      const json& s = (*m_states)[i];
      StateDesc& state = m_graph.states[m_stateIndex[i]];
      const std::string key = "states[" + std::to_string(i) + "]";
      for (auto it = s.begin(); it != s.end(); ++it) {
        static const char* KNOWN[] = {"name", "actions", "on", "ignoreGlobals", "subMachine"};
        bool known = false;
        for (const char* k : KNOWN) known = known || it.key() == k;
        if (!known) Problem(state.name, key + "." + it.key(), "unknown key; ignored", true);
      }
      if (const json* on = Member(s, "on", json::value_t::object, key + ".on", state.name))
        ReadTransitions(*on, state.on, state.name, key + ".on");
      ReadIgnoreGlobals(s, state, key);
      ReadSubMachine(s, state, key);
      if (const json* actions = Member(s, "actions", json::value_t::array, key + ".actions", state.name))
        for (std::size_t a = 0; a < actions->size(); ++a)
          ReadAction((*actions)[a], state, key + ".actions[" + std::to_string(a) + "]");
    }
  }

  void ReadIgnoreGlobals(const json& s, StateDesc& state, const std::string& key) {
    const auto it = s.find("ignoreGlobals");
    if (it == s.end()) return;
    if (it->is_boolean()) {
      state.ignoreAllGlobals = it->get<bool>();
      return;
    }
    if (it->is_array()) {
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        if (e.is_string() && !e.get<std::string>().empty()) {
          state.ignoredGlobals.emplace_back(e.get<std::string>());
        } else {
          Problem(state.name, key + ".ignoreGlobals[" + std::to_string(i) + "]",
                  "expected an event name, got " + JsonSnippet(e));
        }
      }
      return;
    }
    Problem(state.name, key + ".ignoreGlobals", "expected true, false or a list of event names, got " + JsonSnippet(*it));
  }

  void ReadSubMachine(const json& s, StateDesc& state, const std::string& key) {
    const auto it = s.find("subMachine");
    if (it == s.end() || it->is_null()) return;
    if (!it->is_string() || it->get<std::string>().empty()) {
      Problem(state.name, key + ".subMachine", "expected a graph name, got " + JsonSnippet(*it));
      return;
    }
    state.subMachineName = it->get<std::string>();
    std::string why = "no such graph";
    // The resolver may load another graph in full before returning. If it gives null, or no
    // resolver was passed, the name is kept and the pointer stays null, so the state still loads;
    // why is preset for the case where the resolver is empty.
    state.subMachine = m_subMachines ? m_subMachines(state.subMachineName, why) : nullptr;
    if (state.subMachine == nullptr)
      Problem(state.name, key + ".subMachine",
              "'" + state.subMachineName + "': " + why + "; the state runs without a sub-machine");
  }

  // Without a known type there is no object to read into, so those failures leave the action out.
  // Faults in "fields" are milder: the action stays, with its defaults where nothing was read.
  void ReadAction(const json& a, StateDesc& state, const std::string& key) {
    if (!a.is_object()) {
      Problem(state.name, key, "expected {\"type\": ..., \"fields\": {...}}, got " + JsonSnippet(a) + "; action left out");
      return;
    }
    const auto type = a.find("type");
    if (type == a.end() || !type->is_string()) {
      Problem(state.name, key + ".type", "missing or not a string; action left out");
      return;
    }
    const ActionType* actionType = m_types.Find(type->get<std::string>());
    if (actionType == nullptr) {
      Problem(state.name, key + ".type", "unknown action type \"" + type->get<std::string>() + "\"; action left out");
      return;
    }
    for (auto it = a.begin(); it != a.end(); ++it)
      if (it.key() != "type" && it.key() != "fields")
        Problem(state.name, key + "." + it.key(), "unknown key; ignored", true);
    ActionSlot slot;
    slot.type = actionType;
    slot.key = key;
    slot.prototype = actionType->make();
    const auto fields = a.find("fields");
    if (fields != a.end() && !fields->is_null()) {
      if (!fields->is_object()) {
        Problem(state.name, key + ".fields", "expected an object, got " + TypeText(*fields) + "; defaults kept");
      } else if (actionType->fields == nullptr) {
        for (auto it = fields->begin(); it != fields->end(); ++it)
          Problem(state.name, key + ".fields." + it.key(), "unknown field; ignored", true);
      } else {
        // The source names the state, so each line the reader logs reads "file: state 'S': key: text".
        FieldReadContext ctx(m_graph.file + ": state '" + state.name + "'", &m_registry);
        // The context carries the graph and a collector to the field readers, so a {"var"} can be
        // checked against the variables read earlier and noted in bound. Both are passed as
        // pointers, so they must outlive the reading.
        ctx.SetExtra<Graph>(&m_graph);
        detail::BoundVariables bound;
        ctx.SetExtra<detail::BoundVariables>(&bound);
        ProblemCapture capture(m_graph, state.name, ctx.Source());
        FieldReadContext::Scope scope(ctx, key + ".fields");
        JsonFieldReader reader(*fields, ctx);
        actionType->fields(*slot.prototype, reader);
        // Finish has to run inside this block, while capture is still registered, or problems it
        // logs would miss the graph.
        reader.Finish();
        slot.boundVariables = std::move(bound.list);
      }
    }
    if (actionType->fields != nullptr) {
      // Runs the field function on the prototype after any reading is done, so events left at
      // their defaults are collected too. It sits outside the "fields" branch so that an action
      // with no fields in the graph is covered as well.
      EventFieldCollector collector(slot.fieldEvents);
      actionType->fields(*slot.prototype, collector);
    }
    state.hooks |= actionType->hooks;
    state.actions.push_back(std::move(slot));
  }

  void ReadRequires(const json& root) {
    const json* req = Member(root, "requires", json::value_t::object, "requires");
    if (req == nullptr) return;
    for (auto it = req->begin(); it != req->end(); ++it) {
      const std::string key = "requires." + it.key();
      if (it.key() == "states" || it.key() == "events") {
        auto& out = it.key() == "states" ? m_graph.requirements.states : m_graph.requirements.events;
        if (!it->is_array()) {
          Problem("", key, "expected a list of names, got " + TypeText(*it));
          continue;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
          const json& e = (*it)[i];
          if (e.is_string()) out.push_back(e.get<std::string>());
          else Problem("", key + "[" + std::to_string(i) + "]", "expected a name, got " + JsonSnippet(e));
        }
      } else if (it.key() == "variables") {
        if (!it->is_object()) {
          Problem("", key, "expected {\"name\": \"type\"}, got " + TypeText(*it));
          continue;
        }
        for (auto v = it->begin(); v != it->end(); ++v) {
          const std::optional<VarType> t = v->is_string() ? ParseVarType(v->get<std::string>()) : std::nullopt;
          if (t) m_graph.requirements.variables.emplace_back(v.key(), *t);
          else Problem("", key + "." + v.key(), "expected a variable type, got " + JsonSnippet(*v));
        }
      } else {
        Problem("", key, "unknown key; ignored", true);
      }
    }
  }

  void ReadUnhandled(const json& root) {
    const json* unhandled = Member(root, "unhandled", json::value_t::object, "unhandled");
    if (unhandled == nullptr) return;
    for (auto it = unhandled->begin(); it != unhandled->end(); ++it) {
      if (!it->is_string()) {
        Problem("", "unhandled." + it.key(), "expected the reason as text, got " + JsonSnippet(*it));
        continue;
      }
      m_graph.unhandled.emplace_back(EventName(it.key()), it->get<std::string>());
    }
  }

  Graph& m_graph;
  const TypeRegistry& m_registry;
  const ActionTypes& m_types;
  const SubMachineResolver& m_subMachines;
  const json* m_states = nullptr;
  std::vector<int> m_stateIndex;   // per entry of "states": the state's index, -1 when left out
};

}  // namespace

// Empty parts are left out along with their separators. File "data/graphs/hero.json", state
// "Idle", key "states[0].on.hit" and text "no state" give "data/graphs/hero.json: state 'Idle':
// states[0].on.hit: no state".
std::string FormatProblem(const GraphProblem& p) {
  std::string text = p.file + ": ";
  if (!p.state.empty()) text += "state '" + p.state + "': ";
  if (!p.key.empty()) text += p.key + ": ";
  return text + p.text;
}

std::unique_ptr<Graph> ParseGraph(std::string name, std::string file, std::string_view text,
                                  const TypeRegistry& registry, const SubMachineResolver& subMachines) {
  auto graph = std::make_unique<Graph>();
  graph->name = std::move(name);
  graph->file = std::move(file);
  json root;
  try {
    root = json::parse(text.begin(), text.end());
    // Reached only if parse did not throw. Valid JSON that is no object, such as [], therefore
    // still counts as readable, and Run reports it.
    graph->readable = true;
  } catch (const json::parse_error& e) {
    graph->problems.push_back(
        {graph->file, "", "", "invalid JSON at " + JsonErrorPlace(text, e.byte) + "; the graph has no states"});
  } catch (const json::out_of_range& e) {
    // A number too large for a double ("1e400"): the parser refuses it this way, with no place.
    graph->problems.push_back(
        {graph->file, "", "", "invalid JSON: " + JsonErrorReason(e.what()) + "; the graph has no states"});
  }
  if (graph->readable) Parser(*graph, registry, subMachines).Run(root);
  // Problems are printed once reading is over, in the order found; a sub-machine parsed during Run
  // has printed its own by then.
  for (const GraphProblem& p : graph->problems) {
    if (p.logged) continue;
    if (p.warning) LogWarning(FormatProblem(p));
    else LogError(FormatProblem(p));
  }
  return graph;
}

}  // namespace engine::fsm
