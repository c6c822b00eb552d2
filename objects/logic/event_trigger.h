#pragma once

#include "core/doodads/quib_trigger_doodad.h"

namespace game {

/// An invisible hero trigger that raises the ids of its EventIdParameter in list order, skipping empty
/// entries. Its template decides whether it fires once or every time the hero walks in.
class EventTrigger final : public QuibTriggerDoodad {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
