#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The name under which a panel offers one of its transitions ("in", "in-back", "out", "out-back", or a
/// name of its own). Names are stored lower-cased and registered once per process; equality and hashing
/// go by name.
class PanelTransition {
public:
  /// Registers a new name (lower-cased); throws std::invalid_argument on a duplicate.
  explicit PanelTransition(std::string_view name);

  static const PanelTransition& IN();
  static const PanelTransition& IN_BACK();
  static const PanelTransition& OUT();
  static const PanelTransition& OUT_BACK();

  /// The registered value for the name in any case; throws std::invalid_argument when none is.
  static const PanelTransition& Get(std::string_view name);

  /// False for null; else whether the lower-cased name equals this one.
  bool MatchesName(const char* name) const { return name != nullptr && MatchesName(std::string_view(name)); }
  bool MatchesName(std::string_view name) const;

  const std::string& name() const { return m_name; }
  const std::string& ToString() const { return m_name; }
  bool Equals(const PanelTransition& other) const { return m_name == other.m_name; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(m_name); }
  friend bool operator==(const PanelTransition& a, const PanelTransition& b) { return a.m_name == b.m_name; }

  /// Used once per name by the predefined table; registers without first making the table.
  struct PredefinedTag {};
  PanelTransition(std::string_view name, PredefinedTag);

private:

  std::string m_name;
};

/// Equality and hash by name, for containers keyed by panel transition.
struct PanelTransitionEqualityComparer {
  static const PanelTransitionEqualityComparer INSTANCE;
  bool operator()(const PanelTransition& a, const PanelTransition& b) const { return a.Equals(b); }
  std::size_t operator()(const PanelTransition& t) const { return t.GetHashCode(); }
};

}  // namespace game

template <>
struct std::hash<game::PanelTransition> {
  std::size_t operator()(const game::PanelTransition& t) const noexcept { return t.GetHashCode(); }
};
