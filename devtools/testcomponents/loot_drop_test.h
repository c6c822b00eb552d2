#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A placeholder for trying loot drops in a test scene; outside a development build it removes itself.
class LootDropTest final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Awake() override;
  void Update() override;
};

}  // namespace game
