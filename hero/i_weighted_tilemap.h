#pragma once

namespace game {

class BaseController;

/// A tile map whose tiles react to the weight of what stands or hangs on them (crumbling and flip
/// tiles). The hero's ledge hang looks for it on the parents of its anchor and counts itself on it for
/// as long as it hangs there.
class IWeightedTilemap {
public:
  virtual ~IWeightedTilemap() = default;
  virtual void AddObject(BaseController& controller) = 0;
  virtual void RemoveObject(BaseController& controller) = 0;
};

}  // namespace game
