/*
 * Shows one save slot in one of three states, used, empty or damaged, and passes a click on with
 * the slot itself as the argument. Each display call sets both state flags and rewrites the five
 * labels, so a slot can move from one state to another with a single call. The labels, icons,
 * hearts and panel are references looked up at each use, and a missing one is skipped. FindParts
 * has to find the button before OnEnable can listen to it.
 */
#include "menus/title/file_button.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/number_format.h"
#include "engine/ui/panel.h"
#include "engine/ui/strings.h"
#include "menus/hud/life_presenter.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {

void SetLabel(const engine::Ref<OvUITxt>& label, const std::string& text) {
  if (OvUITxt* t = label.Get()) t->SetText(text);
}

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const engine::Ref<engine::SceneObject>& o : objects)
    if (engine::SceneObject* object = o.Get()) object->SetActive(active);
}

}  // namespace

// Only the references set from outside are registered; buttonKeys, m_button and m_panel are left
// out because FindParts takes them from the slot's own object.
void FileButton::Fields(engine::FieldSink& f) {
  f.Add("m_fileNumberLabel", m_fileNumberLabel);
  f.Add("m_zoneNameLabel", m_zoneNameLabel);
  f.Add("m_levelLabel", m_levelLabel);
  f.Add("m_savedVillagersLabel", m_savedVillagersLabel);
  f.Add("m_pixelsLabel", m_pixelsLabel);
  f.Add("m_heartsPresenter", m_heartsPresenter);
  f.Add("m_disableIfEmpty", m_disableIfEmpty);
  f.Add("m_enableIfEmpty", m_enableIfEmpty);
}

void FileButton::Awake() { FindParts(); }

void FileButton::FindParts() {
  // A reference that is still alive is kept, so this can run right after the slot is made and
  // again from Awake.
  if (!buttonKeys.IsAlive()) buttonKeys = engine::Ref<OvUIButtonKeys>(GetComponent<OvUIButtonKeys>());
  if (!m_button.IsAlive()) m_button = engine::Ref<OvUIBtn>(GetComponent<OvUIBtn>());
  if (!m_panel.IsAlive()) m_panel = engine::Ref<engine::ui::Panel>(GetComponent<engine::ui::Panel>());
}

void FileButton::OnEnable() {
  // Guards against a second subscription, which would raise Clicked twice for one click. The flag
  // is set only once a button was found, so a later enable tries again.
  if (m_listening) return;
  if (OvUIBtn* button = m_button.Get()) {
    button->GotClicked().Add(*this, &FileButton::HandleClick);
    m_listening = true;
  }
}

void FileButton::OnDisable() {
  if (!m_listening) return;
  if (OvUIBtn* button = m_button.Get()) button->GotClicked().Remove(*this, &FileButton::HandleClick);
  // Cleared even when the button is already gone, so the next enable subscribes afresh.
  m_listening = false;
}

void FileButton::HandleClick(EventSender, const EventArgs&) { m_clicked.Invoke(this); }

// The two lists are opposites: a used slot turns m_enableIfEmpty off and m_disableIfEmpty on, an
// empty one the reverse.
void FileButton::ShowUsed(bool used) {
  SetAllActive(m_enableIfEmpty, !used);
  SetAllActive(m_disableIfEmpty, used);
}

void FileButton::SetHeartsShown(bool shown) {
  if (LifePresenter* hearts = m_heartsPresenter.Get()) hearts->Object().SetActive(shown);
}

void FileButton::DisplayInfo(int fileNumber, const std::string& zoneName, int totalVillagersSaved, int maxHearts,
                             int pixelCoins, int zone, int level) {
  m_isEmpty = false;
  m_isDamaged = false;
  SetLabel(m_fileNumberLabel, std::to_string(fileNumber));
  SetLabel(m_zoneNameLabel, zoneName);
  // Zone 2 and level 3 read "2-3".
  SetLabel(m_levelLabel, std::to_string(zone) + "-" + std::to_string(level));
  SetLabel(m_savedVillagersLabel, std::to_string(totalVillagersSaved));
  SetLabel(m_pixelsLabel, engine::ui::FormatNumber(pixelCoins, 0));
  ShowUsed(true);
  // Runs after ShowUsed, so the hearts object ends up active whatever the icon lists did, also
  // when DisplayDamaged had hidden it.
  GoHeartsGo(maxHearts);
}

void FileButton::DisplayEmpty(int fileNumber) {
  m_isEmpty = true;
  m_isDamaged = false;
  SetLabel(m_fileNumberLabel, std::to_string(fileNumber));
  SetLabel(m_zoneNameLabel, engine::ui::Strings::Get(_newGameLocal));
  // The labels are blanked because the slot may have shown a used file before, for instance just
  // before a delete.
  SetLabel(m_levelLabel, "");
  SetLabel(m_savedVillagersLabel, "");
  SetLabel(m_pixelsLabel, "");
  ShowUsed(false);
  // The hearts are left as they were: the empty-slot art covers them.
}

void FileButton::DisplayDamaged(int fileNumber) {
  // Not empty: loading it would start a game over a file the player may still want to rescue.
  m_isEmpty = false;
  m_isDamaged = true;
  SetLabel(m_fileNumberLabel, std::to_string(fileNumber));
  SetLabel(m_zoneNameLabel, engine::ui::Strings::Get(_damagedLocal));
  SetLabel(m_levelLabel, "");
  SetLabel(m_savedVillagersLabel, "");
  SetLabel(m_pixelsLabel, "");
  // Neither a used slot's icons nor an empty slot's art: the file says nothing either would show.
  SetAllActive(m_disableIfEmpty, false);
  SetAllActive(m_enableIfEmpty, false);
  SetHeartsShown(false);
}

void FileButton::GoHeartsGo(int maxHearts) {
  SetHeartsShown(true);
  LifePresenter* hearts = m_heartsPresenter.Get();
  if (hearts == nullptr) return;
  // The count serves as both current and maximum health, so 5 gives 5 of 5, a full row.
  m_heartsModel = std::make_shared<FileButtonLifeModel>(maxHearts);
  hearts->GoWith(m_heartsModel.get());
}

// Gives 0 without a panel. FileSelectPresenter keeps the first slot's value to undo the orders
// that copy mode sets.
int FileButton::sortingOrder() const {
  const engine::ui::Panel* panel = m_panel.Get();
  return panel != nullptr ? panel->sortingOrder() : 0;
}

void FileButton::SetSortingOrder(int order) {
  if (engine::ui::Panel* panel = m_panel.Get()) panel->SetSortingOrder(order);
}

void FileButton::SetColliderEnabled(bool enabled) {
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

// A slot without a collider counts as not clickable.
bool FileButton::colliderEnabled() const {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  return collider != nullptr && collider->IsEnabled();
}

}  // namespace game
