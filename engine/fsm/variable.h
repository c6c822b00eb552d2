#pragma once

#include <string>
#include <utility>

#include "engine/fsm/var_value.h"

namespace engine::fsm {

/// One named, typed machine variable. It may be unset (IsNone): declared without a value, cleared,
/// or an object variable that no scene file filled in. Reading or writing it as another type logs an
/// error naming the graph, the variable and both types, and gives the neutral value.
class Variable {
public:
  Variable(std::string name, VarType type, const std::string* graphName);

  const std::string& Name() const { return m_name; }
  VarType type() const { return m_type; }
  bool IsNone() const { return !m_set; }

  /// The value; the type's neutral value while unset or on a type mismatch.
  template <class T>
  const T& Get() const {
    if (!Check(VarTypeOf<T>::value, "read")) return Neutral<T>();
    return std::get<T>(m_value);
  }
  template <class T>
  void Set(T value) {
    if (!Check(VarTypeOf<T>::value, "written")) return;
    m_value = std::move(value);
    m_set = true;
  }
  /// Unsets the variable; it reads as the neutral value.
  void Clear();

  /// Untyped access for the runtime and the generic actions; SetValue checks the type like Set.
  const VarValue& Value() const { return m_value; }
  bool SetValue(const VarValue& value);

private:
  bool Check(VarType wanted, const char* verb) const;
  template <class T>
  static const T& Neutral() {
    static const T value{};
    return value;
  }

  std::string m_name;
  VarType m_type;
  bool m_set = false;
  VarValue m_value;
  const std::string* m_graphName;   // the graph file that declares it, for log lines
};

}  // namespace engine::fsm
