#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene/ref.h"

namespace game {

class BaseVent;

/// For each kind of vent (its key), the vents of that kind whose own column touches the hero. Vents of
/// one kind act on the hero once, through the kind's one list: the first entry starts the effect and
/// the last one leaving ends it. One registry per engine, so each engine starts with none.
struct VentRegistry {
  using List = std::vector<engine::Ref<BaseVent>>;

  /// The running engine's registry.
  static VentRegistry& Current();
  /// The key's list, made empty when missing.
  List& ListFor(const std::string& key) { return lists[key]; }
  /// Whether the key has a list holding at least one vent.
  bool IsTouching(const std::string& key) const;

  std::map<std::string, List, std::less<>> lists;
};

}  // namespace game
