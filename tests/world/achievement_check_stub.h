#pragma once

// An achievement check that counts its runs and notes, in a shared order, what the slot had saved by then.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "world/contracts/i_achievement_check.h"

namespace game::test {

struct AchievementCheckStub final : engine::Component, IAchievementCheck {
  void Awake() override { Install(*this); }
  void OnDestroy() override { Uninstall(*this); }
  void Process() override {
    ++processed;
    if (savesSoFar) order.push_back("process after " + std::to_string(savesSoFar()) + " save");
  }
  int processed = 0;
  std::function<int()> savesSoFar;
  std::vector<std::string> order;
};

}  // namespace game::test
