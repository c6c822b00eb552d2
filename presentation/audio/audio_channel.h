#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

/// A kind of one-shot sound, capping how many plays of that kind may hold a pooled source at once.
/// Every channel ever constructed is registered in two process-wide tables, by id and by lower-cased
/// alias, so data can name a channel either way. A channel is a value: copies compare equal by id.
class AudioChannel {
public:
  /// Registers the channel; an id or alias (compared lower-cased) already registered throws
  /// std::invalid_argument naming it: two channels of one id are a programming error.
  AudioChannel(int id, std::string_view alias, int maxInstances);

  /// id 0, alias "default", no limit.
  static const AudioChannel DEFAULT;

  /// The registered channel; an unknown one throws std::invalid_argument.
  static const AudioChannel& GetById(int id);
  static const AudioChannel& GetByAlias(std::string_view alias);

  int maxInstances() const { return m_maxInstances; }
  int id() const { return m_id; }
  const std::string& alias() const { return m_alias; }

  bool operator==(const AudioChannel& other) const { return m_id == other.m_id; }
  bool Equals(const AudioChannel& other) const { return *this == other; }
  std::size_t GetHashCode() const { return static_cast<std::size_t>(m_id); }
  std::string ToString() const { return std::to_string(m_id); }

private:
  int m_maxInstances;   // most leases of this channel active at once
  int m_id;
  std::string m_alias;  // lower case
};

/// Compares and hashes channels by id, for containers keyed by channel.
struct AudioChannelEqualityComparer {
  static const AudioChannelEqualityComparer INSTANCE;
  bool operator()(const AudioChannel& a, const AudioChannel& b) const { return a == b; }
  std::size_t operator()(const AudioChannel& c) const { return c.GetHashCode(); }
};

}  // namespace game
