/*
 * Keeps the process-wide registry behind channel lookups. Constructing a channel checks both
 * tables, then stores a copy of it in each; lookups hand out references to those stored copies,
 * not to the object that was constructed. Nothing is ever removed, and map nodes do not move, so
 * the references stay valid as more channels register.
 */
#include "presentation/audio/audio_channel.h"

#include <climits>
#include <map>
#include <stdexcept>

#include "engine/core/util/ascii_lower.h"

namespace game {
namespace {

// Function-local so that registration from any static initialiser finds them built.
std::map<int, AudioChannel>& ById() {
  static std::map<int, AudioChannel> table;
  return table;
}
std::map<std::string, AudioChannel, std::less<>>& ByAlias() {
  static std::map<std::string, AudioChannel, std::less<>> table;
  return table;
}

}  // namespace

const AudioChannel AudioChannel::DEFAULT{0, "default", INT_MAX};
const AudioChannelEqualityComparer AudioChannelEqualityComparer::INSTANCE{};

AudioChannel::AudioChannel(int id, std::string_view alias, int maxInstances)
    : m_maxInstances(maxInstances), m_id(id), m_alias(engine::AsciiLower(alias)) {
  if (ById().count(id) != 0) throw std::invalid_argument("Duplicate AudioChannel id: " + std::to_string(id));
  // Both checks come before either insert, so a throw leaves the tables unchanged. The lower-cased
  // m_alias is compared: after "coins", "Coins" is refused.
  if (ByAlias().count(m_alias) != 0)
    throw std::invalid_argument("Duplicate AudioChannel alias: '" + std::string(alias) + "'");
  ById().emplace(id, *this);
  ByAlias().emplace(m_alias, *this);
}

const AudioChannel& AudioChannel::GetById(int id) {
  (void)DEFAULT;
  auto it = ById().find(id);
  if (it == ById().end()) throw std::invalid_argument("No AudioChannel matching id '" + std::to_string(id) + "'");
  return it->second;
}

const AudioChannel& AudioChannel::GetByAlias(std::string_view alias) {
  auto it = ByAlias().find(engine::AsciiLower(alias));
  if (it == ByAlias().end())
    throw std::invalid_argument("No AudioChannel matching alias '" + std::string(alias) + "'");
  return it->second;
}

}  // namespace game
