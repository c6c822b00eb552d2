#pragma once

namespace game {

/// The hero's set-up at the level start, called by the gameplay presenter once the room and the camera
/// are ready. The hero contract (IQuib) does not offer it yet: until it does, the presenter asks this
/// interface on the hero's object. Tests use a recording stub.
class IQuibStart {
public:
  virtual ~IQuibStart() = default;
  virtual void Init() = 0;
};

}  // namespace game
