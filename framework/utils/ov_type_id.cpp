/*
 * Builds ids from a lower-cased key for comparing and a text for display; equality needs the class
 * check to pass before the keys are compared.
 */
#include "framework/utils/ov_type_id.h"

#include <stdexcept>

#include "engine/core/util/ascii_lower.h"

namespace game {

namespace {
std::string Lowered(const char* id) {
  if (id == nullptr) throw std::invalid_argument("id cannot be null");
  return engine::AsciiLower(id);
}
}  // namespace

// m_typeId is declared first, so a null id throws in Lowered before a string is built from it.
OvTypeId::OvTypeId(const char* id) : m_typeId(Lowered(id)), m_displayName(id) {}

OvTypeId::OvTypeId(const char* id, std::string displayName)
    : m_typeId(Lowered(id)), m_displayName(std::move(displayName)) {}

bool OvTypeId::Equals(const OvTypeId* other) const {
  if (other == this) return true;
  if (other == nullptr) return false;
  if (!IsOfMyClass(*other)) return false;
  return m_typeId == other->m_typeId;
}

}  // namespace game
