#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

class InventoryEvent;
class OvUITxt;

/// A label naming the last item gained (a count that went up); losses leave it as it is.
class LootNotification final : public engine::Component {
public:
  void Start() override;
  void OnDestroy() override;

private:
  void OnInventoryChanged(const InventoryEvent& e);

  engine::Ref<OvUITxt> m_lootText;
  bool m_listening = false;
};

}  // namespace game
