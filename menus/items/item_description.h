#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class FieldSink;
}

namespace game {

class InventoryService;
class Item;
class LoaderPlacement;
class OvUIBtn;
class OvUITxt;

/// Items reach the menus shared: a model owns the ones it offers, and every widget showing one keeps it
/// alive while it is shown.
using ItemPtr = std::shared_ptr<Item>;

/// A panel widget showing one item: its name, its description, its icon and, on older panels, a use
/// button. The consumable-used panel and the item list fill it.
class ItemDescription final : public engine::Component {
public:
  using ItemEvent = Delegate<const ItemPtr&>;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override;

  /// Listens to the use button's clicks, which hand over the item shown. Without a button nothing ever
  /// raises it: the listener is added all the same, with a warning, so a panel wired wrong is noticed.
  template <class Target, class C>
  void AddUseButtonClicked(Target& target, void (C::*method)(const ItemPtr&)) {
    if (!m_useButton.IsAlive()) WarnNoButton(".UseButtonClicked");
    m_UseButtonClicked.Add(target, method);
  }
  template <class Target, class C>
  bool RemoveUseButtonClicked(Target& target, void (C::*method)(const ItemPtr&)) {
    return m_UseButtonClicked.Remove(target, method);
  }
  /// Raises UseButtonClicked with the item shown, as a click does.
  void DispatchUseButtonClicked();

  OvUITxt* itemName() const { return m_itemName.Get(); }
  OvUITxt* itemDescription() const { return m_itemDescription.Get(); }
  OvUIBtn* useButton() const { return m_useButton.Get(); }
  LoaderPlacement* iconPlacement() const { return m_iconPlacement.Get(); }
  static InventoryService* inventory();
  const ItemPtr& item() const { return m_item; }

  /// True without a button, else whether the button's object is inactive.
  bool buttonIsHidden() const;
  void SetButtonIsHidden(bool hidden);
  /// True without a button, else whether the button refuses input.
  bool buttonIsDeactive() const;
  void SetButtonIsDeactive(bool deactive);

  /// Shows `item`'s name, description and icon, and remembers it for the use button.
  void UpdateDescription(const ItemPtr& item);
  /// The same, with the use button showing `buttonText` and accepting input.
  void UpdateDescription(const ItemPtr& item, std::string_view buttonText);
  /// Shows the localised title and message in place of an item, the button disabled with `buttonText`
  /// and no icon. An empty id shows an empty text.
  void DisplayError(std::string_view titleId, std::string_view errorMessageId, std::string_view buttonText);

  engine::Ref<OvUITxt> m_itemName;
  engine::Ref<OvUITxt> m_itemDescription;
  engine::Ref<OvUIBtn> m_useButton;   // optional
  engine::Ref<LoaderPlacement> m_iconPlacement;

private:
  void HandleUseButtonClicked(EventSender, const EventArgs&);
  void WarnNoButton(std::string_view what, std::string_view value = {}) const;
  void Show(const ItemPtr& item);

  ItemEvent m_UseButtonClicked{"ItemDescription.UseButtonClicked"};
  ItemPtr m_item;
  engine::Ref<OvUIBtn> m_subscribedButton;   // the button whose clicks are heard, for the unsubscription
};

}  // namespace game
