#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "framework/mvp/model.h"
#include "menus/hud/hud_models.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Panel;
}

namespace game {

class LifePresenter;
class OvUIBtn;
class OvUIButtonKeys;
class OvUITxt;

/// The hearts a slot button shows: a fixed count, all full, always shown. Its callback is never raised.
class FileButtonLifeModel final : public Model, public ILifeModel, public IAlwaysDisplay {
public:
  explicit FileButtonLifeModel(int hearts) : m_maxHealth(static_cast<float>(hearts)) {}
  void AddHealthChangedListener(const HealthListener& listener) override { listener.AddTo(m_healthChanged); }
  void RemoveHealthChangedListener(const ListenerKey& key) override { m_healthChanged.RemoveLast(key); }
  float currentHealth() const override { return m_maxHealth; }
  float maxHealth() const override { return m_maxHealth; }
  bool alwaysDisplay() const override { return true; }

private:
  float m_maxHealth;
  Delegate<float, float> m_healthChanged{"FileButtonLifeModel.HealthChangedEvent"};
};

/// One save slot on the title's slot menu: its number and, for a used slot, the zone and "zone-level" of
/// its furthest completed level, the villagers saved, the coins and a row of hearts; an empty slot says
/// "New Game" and a damaged one "Damaged save". A click raises Clicked with the button.
class FileButton final : public engine::Component {
public:
  static constexpr const char* _newGameLocal = "UILabelNewGameHeader";
  static constexpr const char* _damagedLocal = "UILabelDamagedSave";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  /// Finds the key navigation, the button and the panel on its own object when missing: a slot made
  /// under a menu that is not shown yet wakes only when the menu shows.
  void FindParts();
  void OnEnable() override;
  void OnDisable() override;

  void DisplayInfo(int fileNumber, const std::string& zoneName, int totalVillagersSaved, int maxHearts, int pixelCoins,
                   int zone, int level);
  void DisplayEmpty(int fileNumber);
  /// A slot whose file cannot be read: only its number and the damaged text, no hearts.
  void DisplayDamaged(int fileNumber);
  void GoHeartsGo(int maxHearts);

  Delegate<FileButton*>& Clicked() { return m_clicked; }
  bool isEmpty() const { return m_isEmpty; }
  bool isDamaged() const { return m_isDamaged; }
  int sortingOrder() const;
  void SetSortingOrder(int order);
  /// The pointer's collider, on while the slot can be clicked.
  void SetColliderEnabled(bool enabled);
  bool colliderEnabled() const;

  engine::Ref<OvUIButtonKeys> buttonKeys;
  engine::Ref<OvUITxt> m_fileNumberLabel;
  engine::Ref<OvUITxt> m_zoneNameLabel;
  engine::Ref<OvUITxt> m_levelLabel;
  engine::Ref<OvUITxt> m_savedVillagersLabel;
  engine::Ref<OvUITxt> m_pixelsLabel;
  engine::Ref<LifePresenter> m_heartsPresenter;
  std::vector<engine::Ref<engine::SceneObject>> m_disableIfEmpty;
  std::vector<engine::Ref<engine::SceneObject>> m_enableIfEmpty;
  engine::Ref<OvUIBtn> m_button;
  engine::Ref<engine::ui::Panel> m_panel;
  /// The model last given to the hearts row.
  std::shared_ptr<FileButtonLifeModel> m_heartsModel;

private:
  void HandleClick(EventSender, const EventArgs&);
  void ShowUsed(bool used);
  void SetHeartsShown(bool shown);

  Delegate<FileButton*> m_clicked{"FileButton.Clicked"};
  bool m_isEmpty = false;
  bool m_isDamaged = false;
  bool m_listening = false;
};

}  // namespace game
