#pragma once

#include "core/doodads/quib_trigger_doodad.h"

namespace game {

class IQuib;

/// Plain spikes: a hero who touches them takes 1 damage from their position, whatever his form, and is
/// knocked away from them. He is hurt again the moment his invulnerability ends while he still stands in
/// them, so they cannot be crossed by waiting inside. The spikes template makes them repeatable, so the
/// trigger stays live after the first touch.
class Spikes : public QuibTriggerDoodad {
public:
  void OnTriggerStay(engine::Collider& other) override;

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
  /// 1 damage from the spikes' position.
  void HurtQuib(IQuib& quib);
};

}  // namespace game
