#pragma once

namespace game {

/// The two save operations the world needs when the hero walks out of the town: add the level's
/// collected pixels to the slot's statistics and write the slot. The save contract (ISaveService) does
/// not offer them yet; until it does the world finds this interface by a scene search and, without one,
/// leaves the town unsaved with a warning. Tests use a recording stub.
class ISaveSlotWriter {
public:
  virtual ~ISaveSlotWriter() = default;
  virtual void AddPixelsCollected(int pixels) = 0;
  virtual void Save() = 0;
};

}  // namespace game
