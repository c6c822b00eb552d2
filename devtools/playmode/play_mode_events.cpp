#include "devtools/playmode/play_mode_events.h"

#include <map>
#include <utility>

namespace game {

namespace {

using Key = std::pair<std::type_index, std::string>;

/// Filled by registrations, which name classes and their members: the same for every engine.
std::map<Key, PlayModeEvents::Subscribe>& Table() {
  static std::map<Key, PlayModeEvents::Subscribe> table;
  return table;
}

}  // namespace

void PlayModeEvents::Add(std::type_index type, std::string_view eventName, Subscribe subscribe) {
  Table()[Key{type, std::string(eventName)}] = std::move(subscribe);
}

const PlayModeEvents::Subscribe* PlayModeEvents::Find(const engine::Component& source, std::string_view eventName) {
  const auto it = Table().find(Key{std::type_index(typeid(source)), std::string(eventName)});
  return it != Table().end() ? &it->second : nullptr;
}

}  // namespace game
