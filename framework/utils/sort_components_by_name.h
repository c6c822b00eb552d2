#pragma once

#include <string>

#include "engine/core/scene/component.h"

namespace game {

/// Orders components by their object's name, lower-cased (ASCII, ordinal, whatever the locale).
template <class T>
struct SortComponentsByName {
  /// Negative, zero or positive.
  int Compare(const T& x, const T& y) const { return Lower(x.Name()).compare(Lower(y.Name())); }
  /// For std::sort.
  bool operator()(const T* x, const T* y) const { return Compare(*x, *y) < 0; }

private:
  static std::string Lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }
};

}  // namespace game
