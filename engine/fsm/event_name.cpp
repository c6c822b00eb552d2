#include "engine/fsm/event_name.h"

#include <deque>
#include <unordered_map>

namespace engine::fsm {
namespace {

/// Process-wide: names never change meaning, and ids are only compared, so one table serves every engine.
struct NameTable {
  std::deque<std::string> names{std::string(), std::string("FINISHED")};   // deque: references stay valid
  std::unordered_map<std::string_view, std::uint32_t> ids{{names[0], 0}, {names[1], 1}};
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

EventName::EventName(std::string_view name) {
  if (name.empty()) return;
  NameTable& table = Table();
  const auto it = table.ids.find(name);
  if (it != table.ids.end()) {
    m_id = it->second;
    return;
  }
  m_id = static_cast<std::uint32_t>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(table.names.back(), m_id);
}

EventName EventName::Finished() { return FromId(1); }

const std::string& EventName::Name() const {
  const NameTable& table = Table();
  return m_id < table.names.size() ? table.names[m_id] : table.names[0];
}

}  // namespace engine::fsm
