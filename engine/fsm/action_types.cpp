/*
 * Keeps the registered action types: m_types owns them on the heap and m_byName points to them, so
 * a pointer handed out stays valid when m_types grows.
 */
#include "engine/fsm/action_types.h"

#include "engine/fsm/fsm_log.h"

namespace engine::fsm {

const ActionType* ActionTypes::Find(std::string_view name) const {
  const auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

ActionType* ActionTypes::Add(std::string_view name, std::unique_ptr<fsm::Action> (*make)(),
                             std::unique_ptr<fsm::Action> (*clone)(const fsm::Action&),
                             void (*fields)(fsm::Action&, FieldSink&), std::uint8_t hooks) {
  ActionType type;
  type.name = std::string(name);
  type.make = make;
  type.clone = clone;
  type.fields = fields;
  type.hooks = hooks;
  // Checked before anything is stored, so a duplicate leaves the first registration untouched and
  // its caller gets null.
  if (m_byName.count(type.name) != 0) {
    LogError("action type '" + type.name + "' is registered twice; keeping the first");
    return nullptr;
  }
  m_types.push_back(std::make_unique<ActionType>(std::move(type)));
  ActionType* added = m_types.back().get();
  // The local type was moved from, so the name is read from the stored object.
  m_byName.emplace(added->name, added);
  return added;
}

}  // namespace engine::fsm
