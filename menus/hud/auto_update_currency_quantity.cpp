/*
 * Counts a coin label toward the quantity held in the inventory. An InventoryEvent only refreshes
 * the target and wakes the component; Update then moves the shown number and disables the
 * component once the two agree. The listener is therefore kept while the component is disabled,
 * from Start to OnDestroy, or nothing would wake it at the next change.
 */
#include "menus/hud/auto_update_currency_quantity.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
// A missing locator or inventory service counts as zero coins.
int CoinsHeld() {
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  return inventory != nullptr ? inventory->GetQuantity(ItemIds::COIN) : 0;
}
}  // namespace

void AutoUpdateCurrencyQuantity::Fields(engine::FieldSink& f) { f.Add("m_quantityText", m_quantityText); }

void AutoUpdateCurrencyQuantity::Awake() { SetEnabled(ServiceLocator::Get() != nullptr); }

void AutoUpdateCurrencyQuantity::Start() {
  if (!m_listening) {
    EventBus::instance().AddListener<InventoryEvent>(*this, &AutoUpdateCurrencyQuantity::OnInventoryChanged);
    m_listening = true;
  }
  // Both numbers start equal, so the label opens on the current total instead of counting up from
  // zero.
  m_displayedQuantity = m_realQuantity = CoinsHeld();
  ShowQuantity();
}

void AutoUpdateCurrencyQuantity::OnEnable() { ReadQuantity(); }

void AutoUpdateCurrencyQuantity::OnInventoryChanged(const InventoryEvent&) { ReadQuantity(); }

void AutoUpdateCurrencyQuantity::ReadQuantity() {
  m_realQuantity = CoinsHeld();
  // Enabling only on a difference keeps an event about other items from waking an idle label.
  if (m_realQuantity != m_displayedQuantity && !IsEnabled()) SetEnabled(true);
}

void AutoUpdateCurrencyQuantity::Update() {
  if (m_realQuantity == m_displayedQuantity) {
    SetEnabled(false);
    return;
  }
  const int gap = std::abs(m_realQuantity - m_displayedQuantity);
  // With a gap of 103 and a 0.02 s frame the step is 10; with a gap of 9 the product 0.9 truncates
  // to 0, and the minimum of 1 keeps the count moving.
  const int step = std::max(static_cast<int>(engine::Time::deltaTime() * SPEED * static_cast<float>(gap)), 1);
  // Landing on the target when the step reaches it prevents overshoot: a 0.25 s frame gives a step
  // of 1.25 times the gap.
  if (gap <= step) m_displayedQuantity = m_realQuantity;
  else m_displayedQuantity += m_realQuantity > m_displayedQuantity ? step : -step;
  ShowQuantity();
}

void AutoUpdateCurrencyQuantity::ShowQuantity() {
  if (OvUITxt* text = m_quantityText.Get()) text->SetText(std::to_string(m_displayedQuantity));
}

void AutoUpdateCurrencyQuantity::OnDestroy() {
  if (m_listening && ServiceLocator::Get() != nullptr)
    EventBus::instance().RemoveListener<InventoryEvent>(*this, &AutoUpdateCurrencyQuantity::OnInventoryChanged);
  m_listening = false;
}

}  // namespace game
