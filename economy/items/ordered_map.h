#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// A map from string keys that enumerates in the order keys were first added: the item tables list their
/// rows in table order (the shops show them so) and the save file writes the inventory in the order the
/// player got things. Rows live in a vector; an index finds them by key.
template <class V>
class OrderedMap {
public:
  using Entry = std::pair<std::string, V>;

  /// The value under `key`; null when there is none.
  const V* Find(std::string_view key) const {
    const auto it = m_index.find(std::string(key));
    return it != m_index.end() ? &m_entries[it->second].second : nullptr;
  }
  V* Find(std::string_view key) {
    return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key));
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  /// Replaces the value of a key already present in its place; a new key goes last.
  V& Set(std::string_view key, V value) {
    if (V* held = Find(key)) return *held = std::move(value);
    m_index.emplace(std::string(key), m_entries.size());
    m_entries.emplace_back(std::string(key), std::move(value));
    return m_entries.back().second;
  }

  /// The keys in order.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries) keys.push_back(entry.first);
    return keys;
  }

  void Clear() {
    m_entries.clear();
    m_index.clear();
  }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  auto begin() { return m_entries.begin(); }
  auto end() { return m_entries.end(); }

  bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace game
