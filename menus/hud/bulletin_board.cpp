/*
 * Fills a board of labels from the save service, which Start looks up once and Update reads each
 * frame. If the service is missing at Start, the pointer stays null and the labels are left
 * untouched. Start may also write to the save's statistics, filling in a coin count of zero before
 * the first Update shows it.
 */
#include "menus/hud/bulletin_board.h"

#include <fmt/format.h>

#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "economy/save/inventory_data.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/ui/label.h"
#include "framework/services/service_locator.h"
#include "world/progress/saved_level_records.h"

namespace game {

namespace {
// A label that is not set is skipped, so a board may carry only some of the lines.
void Show(const engine::Ref<engine::ui::Label>& label, std::string text) {
  if (engine::ui::Label* l = label.Get()) l->SetText(std::move(text));
}
}  // namespace

void BulletinBoard::Fields(engine::FieldSink& f) {
  f.Add("timeSpentText", timeSpentText);
  f.Add("villagersText", villagersText);
  f.Add("pixelsCollectedText", pixelsCollectedText);
  f.Add("enemiesKilledText", enemiesKilledText);
  f.Add("deathsText", deathsText);
}

std::string BulletinBoard::FormatTime(double seconds) {
  // Zero and negative times show as 00:00. For 3725 seconds the hours are 1 and the minutes 62 %
  // 60 = 2, giving "01:02"; leftover seconds are dropped, and from 100 hours on the first part
  // grows to three digits.
  const long long whole = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
  return fmt::format("{:02}:{:02}", whole / 3600, (whole / 60) % 60);
}

void BulletinBoard::Start() {
  ServiceLocator* locator = ServiceLocator::Get();
  saveService = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  // Any count other than zero is kept, so coins already counted are not overwritten by the coins
  // held now.
  if (saveService == nullptr || saveService->gameStats().pixelsCollected != 0) return;
  // Saves from before the count was kept show the coins held instead of nothing.
  const InventoryData* inventory = saveService->GetSavedData<InventoryData>();
  const std::int32_t* coins = inventory != nullptr ? inventory->itemQuantities.Find(ItemIds::COIN) : nullptr;
  saveService->gameStats().pixelsCollected = coins != nullptr ? *coins : 0;
}

void BulletinBoard::Update() {
  if (saveService == nullptr) return;
  // Adds up the villagers found in each level record: levels with 3, 2 and 1 show "6/108", and a
  // save without records shows "0/108".
  int villagers = 0;
  if (const SavedLevelRecords* records = saveService->GetSavedData<SavedLevelRecords>())
    for (const auto& [id, record] : records->levelRecords()) villagers += int(record.villagersFound.size());
  const GameStats& stats = saveService->gameStats();
  Show(villagersText, std::to_string(villagers) + "/" + std::to_string(ALL_VILLAGERS));
  Show(timeSpentText, FormatTime(stats.timeSpent));
  Show(pixelsCollectedText, std::to_string(stats.pixelsCollected));
  Show(enemiesKilledText, std::to_string(stats.enemiesKilled));
  Show(deathsText, std::to_string(stats.deathCount));
}

}  // namespace game
