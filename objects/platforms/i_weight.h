#pragma once

namespace game {

/// A level object that weighs on what it stands on; weighted tiles add up what rests on them.
class IWeight {
public:
  virtual ~IWeight() = default;
  virtual int weight() = 0;
};

}  // namespace game
