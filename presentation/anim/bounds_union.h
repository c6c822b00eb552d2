#pragma once

#include <algorithm>

#include "engine/core/math/bounds.h"

namespace game {

/// Grows `total` to hold `next`; the first box taken as it is. Used where back-ends add up drawn areas.
inline void Encapsulate(engine::Bounds& total, const engine::Bounds& next, bool& any) {
  if (!any) {
    total = next;
    any = true;
    return;
  }
  const engine::Vec3 lo = total.Min(), hi = total.Max(), nlo = next.Min(), nhi = next.Max();
  total.SetMinMax({std::min(lo.x, nlo.x), std::min(lo.y, nlo.y), std::min(lo.z, nlo.z)},
                  {std::max(hi.x, nhi.x), std::max(hi.y, nhi.y), std::max(hi.z, nhi.z)});
}

}  // namespace game
