#pragma once

namespace game {

class ICharacterController;

/// The "HitController" message: a controller's trigger touched this object's collider. A controller on
/// the object answers by raising its own contact event with the sender.
class HitControllerReceiver {
public:
  virtual ~HitControllerReceiver() = default;
  virtual void HitController(ICharacterController* other) = 0;
};

}  // namespace game
