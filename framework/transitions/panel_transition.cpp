/*
 * Keeps a process-wide table of panel transition names and hands out references to its entries.
 * Constructing a value registers a copy of it under its lower-cased name, and lookups lower-case
 * their argument to match. The public constructor and Get first make sure the four predefined
 * names exist, so those names are taken before a caller can register its own.
 */
#include "framework/transitions/panel_transition.h"

#include <map>
#include <stdexcept>

#include "engine/core/util/ascii_lower.h"

namespace game {

namespace {

/// Every registered name with its value; map nodes never move, so references into it stay valid.
std::map<std::string, PanelTransition, std::less<>>& Table() {
  // Built on first call, so static objects in other files can register names whatever the
  // initialization order.
  static std::map<std::string, PanelTransition, std::less<>> table;
  return table;
}

}  // namespace

struct PanelTransitionPredefined {
  const PanelTransition& in;
  const PanelTransition& inBack;
  const PanelTransition& out;
  const PanelTransition& outBack;
};

namespace {

// Does not check the result of find: the name must already be registered, in lower case.
const PanelTransition& Registered(std::string_view lowerName) { return Table().find(lowerName)->second; }

}  // namespace

// The four names every panel offers, registered in this order when the type is first used.
static const PanelTransitionPredefined& Predefined() {
  static const PanelTransitionPredefined values = [] {
    // The temporary dies at the end of the statement; what remains is the copy its constructor put
    // in the table. The tag matters, because the public constructor would call Predefined() again
    // while this static is still being initialized.
    PanelTransition("in", PanelTransition::PredefinedTag{});
    PanelTransition("in-back", PanelTransition::PredefinedTag{});
    PanelTransition("out", PanelTransition::PredefinedTag{});
    PanelTransition("out-back", PanelTransition::PredefinedTag{});
    return PanelTransitionPredefined{Registered("in"), Registered("in-back"), Registered("out"),
                                     Registered("out-back")};
  }();
  return values;
}

PanelTransition::PanelTransition(std::string_view name, PredefinedTag) : m_name(engine::AsciiLower(name)) {
  if (Table().count(m_name) != 0) throw std::invalid_argument("Duplicate PanelTransition name: '" + m_name + "'");
  Table().emplace(m_name, *this);
}

// PanelTransition("IN") becomes "in", which Predefined() has already registered, so it throws.
PanelTransition::PanelTransition(std::string_view name) : m_name(engine::AsciiLower(name)) {
  Predefined();
  if (Table().count(m_name) != 0) throw std::invalid_argument("Duplicate PanelTransition name: '" + m_name + "'");
  Table().emplace(m_name, *this);
}

const PanelTransition& PanelTransition::IN() { return Predefined().in; }
const PanelTransition& PanelTransition::IN_BACK() { return Predefined().inBack; }
const PanelTransition& PanelTransition::OUT() { return Predefined().out; }
const PanelTransition& PanelTransition::OUT_BACK() { return Predefined().outBack; }

const PanelTransition& PanelTransition::Get(std::string_view name) {
  Predefined();
  auto it = Table().find(engine::AsciiLower(name));
  // The message shows the name as the caller wrote it, not the lower-cased key.
  if (it == Table().end()) throw std::invalid_argument("No PanelTransition matching name '" + std::string(name) + "'");
  return it->second;
}

// Only the argument needs lowering, as m_name is stored that way: "Out-Back" matches "out-back".
bool PanelTransition::MatchesName(std::string_view name) const { return engine::AsciiLower(name) == m_name; }

const PanelTransitionEqualityComparer PanelTransitionEqualityComparer::INSTANCE{};

}  // namespace game
