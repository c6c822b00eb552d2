#pragma once

namespace game {

class HealthController;

/// The hero's health controller: through the character contract, else the controller on the hero's own
/// object; null without a hero. The item rules and the inventory read his health through it.
HealthController* QuibHealth();

}  // namespace game
