#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class InventoryEvent;
class OvUITxt;

/// A plain coin label any scene can place: it counts toward the inventory's coins in steps that shrink as
/// it nears them (five times the gap a second, at least one a frame), and switches itself off once it
/// shows the right number, so an idle label costs nothing a frame. It works only with a service locator.
class AutoUpdateCurrencyQuantity final : public engine::Component {
public:
  static constexpr float SPEED = 5.0f;   // share of the gap closed a second

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  int displayedQuantity() const { return m_displayedQuantity; }
  int realQuantity() const { return m_realQuantity; }

  engine::Ref<OvUITxt> m_quantityText;

private:
  void OnInventoryChanged(const InventoryEvent& e);
  void ReadQuantity();
  void ShowQuantity();

  int m_displayedQuantity = 0;
  int m_realQuantity = 0;
  bool m_listening = false;
};

}  // namespace game
