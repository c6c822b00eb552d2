#pragma once

#include <string>
#include <vector>

#include "framework/events/delegate.h"
#include "framework/mvp/model.h"

namespace game {

class Item;

/// What the hero's portrait shows: his current form's name and the clips it cycles through.
class QuibPortraitModel final : public Model {
public:
  /// For a portrait that shows what the hero wears; nothing raises it yet.
  Delegate<const Item&> EquipmentDisplayUpdateRequested{"QuibPortraitModel.EquipmentDisplayUpdateRequested"};

  /// The current form's name line from the hero's stats; empty without a hero.
  std::string quibName() const;
  const std::vector<std::string>& clipsToPlay() const { return m_clipsToPlay; }
  const std::string& idleClipName() const { return m_idleClipName; }

private:
  std::vector<std::string> m_clipsToPlay{"idle", "idle", "idle"};
  std::string m_idleClipName = "idle";
};

}  // namespace game
