/*
 * Keeps a variable's stored alternative in step with its declared type: construction, clearing and
 * checked writes all preserve it, which lets Get use std::get after its check.
 */
#include "engine/fsm/variable.h"

#include "engine/fsm/fsm_log.h"

namespace engine::fsm {

// graphName is kept as a pointer, so the string must outlive the variable.
Variable::Variable(std::string name, VarType type, const std::string* graphName)
    : m_name(std::move(name)), m_type(type), m_value(NeutralValue(type)), m_graphName(graphName) {}

void Variable::Clear() {
  m_value = NeutralValue(m_type);
  m_set = false;
}

bool Variable::SetValue(const VarValue& value) {
  if (!Check(TypeOf(value), "written")) return false;
  m_value = value;
  m_set = true;
  return true;
}

bool Variable::Check(VarType wanted, const char* verb) const {
  if (wanted == m_type) return true;
  // The verb's first letter picks the ending: "read" or "written".
  LogError(*m_graphName + ": variable '" + m_name + "' is " + VarTypeName(m_type) + " but was " + verb +
           " as " + VarTypeName(wanted) + (verb[0] == 'r' ? "; read the neutral value" : "; left unchanged"));
  return false;
}

}  // namespace engine::fsm
