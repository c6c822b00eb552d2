#pragma once

#include <string>
#include <utility>

#include <memory>

#include "engine/core/scene/ref.h"
#include "framework/mvp/model.h"
#include "framework/events/pixel_event.h"

namespace game {

/// Asks the menu manager to open, close or go back from a presenter, named by one of GuiEvent::Names
/// (a menu answers to the name its scene object carries).
class GuiEvent final : public PixelEvent {
public:
  enum class Command { OPEN = 0, CLOSE = 1, GOBACK = 2 };

  /// Presenter names; several differ from their constant's name.
  struct Names {
    static constexpr const char* CharacterMenu = "CharacterMenu";
    static constexpr const char* PauseMenu = "PauseMenu";
    static constexpr const char* SettingsMenu = "SettingsMenu";
    static constexpr const char* Credits = "Credits";
    static constexpr const char* GoHomeConfirmation = "GoHomeConfirmation";
    static constexpr const char* WarpMenu = "WarpMenu";
    static constexpr const char* ChooseEquipment = "ChooseEquipmentMenu";
    static constexpr const char* Blacksmith = "BlackSmithShopMenu";
    static constexpr const char* PurchaseMoreCoinsDialog = "PurchaseMoreCoinsDialog";
    static constexpr const char* InsufficientFundsDialog = "InsufficientFundsDialog";
    static constexpr const char* Merchant = "ItemShopMenu";
    static constexpr const char* Tent = "TentMenu";
    static constexpr const char* YesNoMenu = "YesNoMenu";
    static constexpr const char* InventoryMenu = "InventoryMenuTemplate";
  };

  /// Leaves the model empty.
  GuiEvent(std::string presenterName, Command commandType, bool showScrimFlag)
      : m_name(std::move(presenterName)), m_command(commandType), m_showScrim(showScrimFlag) {}
  /// `modelType` is a component model (held weakly) or a plain model made shared (held shared); null for none.
  GuiEvent(std::string presenterName, Command commandType, Model* modelType, bool showScrimFlag)
      : m_name(std::move(presenterName)), m_command(commandType), m_showScrim(showScrimFlag) {
    SetModel(modelType);
  }

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  Command command() const { return m_command; }
  void SetCommand(Command command) { m_command = command; }
  /// The model, or null when none was given or a component model has been destroyed.
  Model* model() const { return m_plainModel ? m_plainModel.get() : m_componentModel.Get(); }
  void SetModel(Model* model);
  bool showScrim() const { return m_showScrim; }
  void SetShowScrim(bool showScrim) { m_showScrim = showScrim; }

private:
  std::string m_name;
  Command m_command;
  std::shared_ptr<Model> m_plainModel;   // a plain model: shared while the event is held
  engine::Ref<Model> m_componentModel;   // a component model
  bool m_showScrim;
};

}  // namespace game
