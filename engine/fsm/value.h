#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/fsm/variable.h"

namespace engine::fsm {

namespace detail {
/// The variable `name` of the machine whose hook is running (its own, then its hosts'), checked against
/// `type`; nullptr, with an error naming the graph, when there is none or it has another type. Outside
/// any hook there is no machine to ask: nullptr with `retry` set.
Variable* BindVariable(const std::string& name, VarType type, bool& retry);
}  // namespace detail

/// An action field that a graph fills in: a literal, a binding to a machine variable ({"var": "speed"}),
/// or none (null, or a field the graph leaves unset). Set() on a bound value writes the machine's
/// variable; on a literal it changes this action's own copy. A binding is resolved on first use, in the
/// machine that owns the action, and kept: one action object belongs to one machine for its life.
template <class T>
class Value {
public:
  Value() = default;
  Value(T literal) : m_mode(Mode::Literal), m_literal(std::move(literal)) {}
  Value(const Value& other) : m_mode(other.m_mode), m_literal(other.m_literal), m_variable(other.m_variable) {}
  Value& operator=(const Value& other) {
    m_mode = other.m_mode;
    m_literal = other.m_literal;
    m_variable = other.m_variable;
    m_bound = nullptr;   // a copy binds again in its own machine
    m_bindFailed = false;
    return *this;
  }

  static Value None() { return Value(); }
  static Value Bound(std::string variable) {
    Value v;
    v.m_mode = Mode::Bound;
    v.m_variable = std::move(variable);
    return v;
  }

  /// True for null or left-out fields, and for bindings whose variable is unset or missing.
  bool IsNone() const {
    if (m_mode == Mode::Bound) {
      const Variable* var = Resolve();
      return var == nullptr || var->IsNone();
    }
    return m_mode == Mode::None;
  }
  bool IsBound() const { return m_mode == Mode::Bound; }
  bool IsLiteral() const { return m_mode == Mode::Literal; }
  /// The literal as written (meaningful while IsLiteral()).
  const T& Literal() const { return m_literal; }
  /// The bound variable's name; "" for literals and none.
  const std::string& VariableName() const { return m_variable; }

  /// The value: the literal, the variable's value, or the type's neutral value for none.
  const T& Get() const {
    if (m_mode == Mode::Literal) return m_literal;
    if (m_mode == Mode::Bound) {
      if (const Variable* var = Resolve()) return var->template Get<T>();
    }
    static const T neutral{};
    return neutral;
  }
  /// Writes the bound variable, or this action's own literal (a none becomes a literal).
  void Set(T value) {
    if (m_mode == Mode::Bound) {
      if (Variable* var = Resolve()) var->Set(std::move(value));
      return;
    }
    m_mode = Mode::Literal;
    m_literal = std::move(value);
  }

  static constexpr VarType Type() { return VarTypeOf<T>::value; }

private:
  enum class Mode : unsigned char { None, Literal, Bound };

  Variable* Resolve() const {
    if (m_bound == nullptr && !m_bindFailed) {
      bool retry = false;
      m_bound = detail::BindVariable(m_variable, Type(), retry);
      m_bindFailed = m_bound == nullptr && !retry;
    }
    return m_bound;
  }

  Mode m_mode = Mode::None;
  T m_literal{};
  std::string m_variable;               // the bound variable's name
  mutable Variable* m_bound = nullptr;  // resolved on first use in the owning machine
  mutable bool m_bindFailed = false;    // logged once; reads as none from then on
};

using FsmBool = Value<bool>;
using FsmInt = Value<int>;
using FsmFloat = Value<float>;
using FsmString = Value<std::string>;
using FsmVector2 = Value<Vec2>;
using FsmVector3 = Value<Vec3>;
using FsmObject = Value<ObjectValue>;
using FsmEvent = Value<EventName>;
template <class T>
using FsmArray = Value<std::vector<T>>;

}  // namespace engine::fsm
