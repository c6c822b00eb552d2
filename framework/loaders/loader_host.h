#pragma once

#include <functional>

#include "engine/core/scene/component.h"

namespace game {

/// The plain component on a "Loader-<type>" object that runs an asynchronous loader's routines.
/// It tells its loader when it is destroyed before the load ended (a scene load, say).
class LoaderHost final : public engine::Component {
public:
  void OnDestroy() override {
    if (std::function<void()> lost = std::move(m_onLost)) lost();
  }
  void SetOnLost(std::function<void()> onLost) { m_onLost = std::move(onLost); }

private:
  std::function<void()> m_onLost;
};

}  // namespace game
