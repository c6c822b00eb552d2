#pragma once

#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/fsm/any_value.h"
#include "engine/fsm/field_context.h"
#include "engine/fsm/literal.h"
#include "engine/fsm/value.h"

namespace engine::fsm {

/// Reads an action's "fields" object from a graph file through the action's Fields(sink): a literal of
/// the field's type, {"var": "name"} bound to a machine variable, or null for none. A field left out
/// keeps the class default; a value of the wrong type is an error and keeps the default; a key the
/// class does not declare is a warning.
/// ADAPTER: until the core's FieldSink takes the state-machine kinds through its traits, action classes
/// write `template <class Sink> void Fields(Sink& f)` and this reader is the sink.
class JsonFieldReader {
public:
  JsonFieldReader(const nlohmann::json& fields, FieldContext& context) : m_fields(fields), m_context(context) {}

  template <class T>
  void Add(std::string_view name, Value<T>& value) {
    const nlohmann::json* j = Take(name);
    if (j == nullptr) return;
    if (j->is_null()) {
      value = Value<T>::None();
      return;
    }
    if (j->is_object()) {
      const auto var = j->find("var");
      if (j->size() != 1 || var == j->end() || !var->is_string() || var->get<std::string>().empty()) {
        m_context.Problem(std::string(name), "expected a literal, null or {\"var\": \"name\"}, got " + JsonSnippet(*j));
        return;
      }
      const std::string variable = var->get<std::string>();
      if (const VariableDecl* decl = m_context.graph.FindVariable(variable); decl != nullptr) {
        if (!(decl->type == Value<T>::Type())) {
          m_context.Problem(std::string(name), "variable '" + variable + "' is " + VarTypeName(decl->type) +
                                                   ", the field is " + VarTypeName(Value<T>::Type()));
          return;
        }
      }
      // Not declared here: a hosting graph may declare it; the lint checks every host.
      value = Value<T>::Bound(variable);
      return;
    }
    VarValue parsed;
    const std::string error = ParseLiteral(*j, Value<T>::Type(), parsed);
    if (!error.empty()) {
      m_context.Problem(std::string(name), error);
      return;
    }
    value = Value<T>(std::get<T>(std::move(parsed)));
  }

  /// A value typed by another field; checked when the action runs.
  void Add(std::string_view name, AnyValue& value) {
    if (const nlohmann::json* j = Take(name)) value.json = *j;
  }

  /// Enums by name or by number.
  template <class E>
    requires std::is_enum_v<E>
  void Add(std::string_view name, E& value) {
    const nlohmann::json* j = Take(name);
    if (j == nullptr) return;
    const auto& names = EnumNames<E>::names;
    if (j->is_number_integer()) {
      const auto n = j->get<std::int64_t>();
      if (n >= 0 && n < static_cast<std::int64_t>(names.size())) {
        value = static_cast<E>(n);
        return;
      }
    } else if (j->is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == j->get<std::string>()) {
          value = static_cast<E>(i);
          return;
        }
    }
    std::string allowed;
    for (std::string_view n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    m_context.Problem(std::string(name), "expected one of " + allowed + ", got " + JsonSnippet(*j));
  }

  /// Plain fields: set in the graph, never bound.
  template <class T>
    requires(!std::is_enum_v<T>)
  void Add(std::string_view name, T& plain) {
    const nlohmann::json* j = Take(name);
    if (j == nullptr) return;
    VarValue parsed;
    const std::string error = ParseLiteral(*j, VarTypeOf<T>::value, parsed);
    if (!error.empty()) {
      m_context.Problem(std::string(name), error);
      return;
    }
    plain = std::get<T>(std::move(parsed));
  }

  /// Warns about every key no Add asked for.
  void Finish() {
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
      if (m_seen.count(it.key()) == 0) m_context.Problem(it.key(), "unknown field; ignored", true);
  }

private:
  const nlohmann::json* Take(std::string_view name) {
    m_seen.emplace(name);
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : &*it;
  }

  const nlohmann::json& m_fields;
  FieldContext& m_context;
  std::set<std::string, std::less<>> m_seen;
};

/// Collects the literal values of an action's event fields (its defaults as well as what a graph set),
/// for the lint.
class EventFieldCollector {
public:
  explicit EventFieldCollector(std::vector<EventName>& events) : m_events(events) {}
  void Add(std::string_view, FsmEvent& value) {
    if (!value.IsBound() && !value.IsNone()) m_events.push_back(value.Get());
  }
  template <class T>
  void Add(std::string_view, T&) {}

private:
  std::vector<EventName>& m_events;
};

}  // namespace engine::fsm
