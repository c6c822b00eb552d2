#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/util/ascii_lower.h"

namespace game {

/// Orders components by their object's name, lower-cased (ASCII, ordinal, whatever the locale).
template <class T>
struct SortComponentsByName {
  /// Negative, zero or positive.
  int Compare(const T& x, const T& y) const {
    return engine::AsciiLower(x.Name()).compare(engine::AsciiLower(y.Name()));
  }
  /// For std::sort.
  bool operator()(const T* x, const T* y) const { return Compare(*x, *y) < 0; }
};

}  // namespace game
