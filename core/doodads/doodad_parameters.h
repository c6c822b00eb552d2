#pragma once

#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

class DoodadParameters;

/// The parameter classes a kind of level object reads, for the level tooling.
using DoodadParameterTypes = std::vector<std::type_index>;
/// Parameter components by their exact class.
using DoodadParameterMap = std::unordered_map<std::type_index, DoodadParameters*>;

/// Base of every per-placement configuration component. A placement carries any number of them on its
/// scene object and hands all of them to the level object's OnInit, which files them by exact class.
class DoodadParameters : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  /// `a` followed by `b`. With a null side, warns and returns the other side (null when both are).
  static std::optional<DoodadParameterTypes> CombineTypes(const std::optional<DoodadParameterTypes>& a,
                                                          const std::optional<DoodadParameterTypes>& b);
  /// `list` with `type` appended. With a null side, warns and returns `list` unchanged.
  static std::optional<DoodadParameterTypes> CombineTypes(const std::optional<DoodadParameterTypes>& list,
                                                          std::optional<std::type_index> type);
  /// Clears `map` and files each non-null component under its exact class; the first of a class wins.
  /// A null list leaves the map empty.
  static void LoadParameterDictionary(const std::vector<DoodadParameters*>* parameters, DoodadParameterMap& map);
};

}  // namespace game
