/*
 * Ties text names to the menus' component classes, state-machine actions and button operations, so
 * that data holding only a name can reach the C++ code. Components go in through AddComponent, map
 * actions through AddAction, and methods callable by name through RegisterOperation, which here
 * comes after the AddComponent of the class it belongs to. One step works outside the registry:
 * GameplaySceneModel is given a factory that makes a fresh GameplayHUDModel on each call, so the
 * world code gets its HUD model without including a menu header.
 */
#include "menus/register_menus_types.h"

#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/type_registry.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/cinema/cinema_scene_view.h"
#include "menus/cinema/copy_color.h"
#include "menus/credits/credits_presenter.h"
#include "menus/credits/credits_view.h"
#include "menus/gui/gui_presenter.h"
#include "menus/gui/gui_view.h"
#include "menus/gui/mobile_pause_button.h"
#include "menus/hud/action_button.h"
#include "menus/hud/auto_update_currency_quantity.h"
#include "menus/hud/black_bar_manager.h"
#include "menus/hud/bulletin_board.h"
#include "menus/hud/change_color_on_press.h"
#include "menus/hud/currency_hud_presenter.h"
#include "menus/hud/currency_hud_view.h"
#include "menus/hud/gameplay_gamepad_controller.h"
#include "menus/hud/gameplay_hud_model.h"
#include "menus/hud/gameplay_hud_presenter.h"
#include "menus/hud/gameplay_hud_view.h"
#include "menus/hud/life_heart.h"
#include "menus/hud/life_presenter.h"
#include "menus/hud/life_view.h"
#include "menus/hud/loot_notification.h"
#include "menus/hud/quib_portrait_presenter.h"
#include "menus/hud/quib_portrait_view.h"
#include "menus/hud/resize_widget_if_mobile.h"
#include "menus/hud/tool_tip_icon.h"
#include "menus/hud/villager_counter.h"
#include "menus/hud/villager_hud_presenter.h"
#include "menus/hud/villager_hud_view.h"
#include "menus/ingame/consumable_used_presenter.h"
#include "menus/ingame/consumable_used_view.h"
#include "menus/ingame/item_menu_component_model.h"
#include "menus/items/display_consumables.h"
#include "menus/items/display_upgrades.h"
#include "menus/items/inventory_item_button.h"
#include "menus/items/item_description.h"
#include "menus/items/item_list_item.h"
#include "menus/items/item_list_presenter.h"
#include "menus/items/item_list_view.h"
#include "menus/items/item_menu_right_display.h"
#include "menus/map/build_road_action.h"
#include "menus/map/gamepad_map_hud.h"
#include "menus/map/hi_scaler.h"
#include "menus/map/map_camera_actions.h"
#include "menus/map/map_gamepad_map_camera.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_options_manager.h"
#include "menus/map/map_overlays.h"
#include "menus/map/map_paths.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_scene_presenter.h"
#include "menus/map/map_scene_view.h"
#include "menus/map/map_travel_actions.h"
#include "menus/map/map_view.h"
#include "menus/map/map_zone_buttons.h"
#include "menus/map/map_zoom_actions.h"
#include "menus/map/quib_avatar.h"
#include "menus/map/world_map_draggable_camera.h"
#include "menus/options/option_presenter.h"
#include "menus/options/option_view.h"
#include "menus/pause/pause_presenter.h"
#include "menus/pause/pause_view.h"
#include "menus/shop/inventory_menu_view.h"
#include "menus/shop/item_menu_presenter.h"
#include "menus/title/file_button.h"
#include "menus/title/file_confirm_presenter.h"
#include "menus/title/file_confirm_view.h"
#include "menus/title/file_select_presenter.h"
#include "menus/title/file_select_view.h"
#include "menus/title/screen_transition.h"
#include "menus/title/square_iris_transition.h"
#include "menus/title/title_scene_presenter.h"
#include "menus/title/title_scene_view.h"
#include "menus/title/title_version_label.h"
#include "menus/yesno/yes_no_presenter.h"
#include "menus/yesno/yes_no_view.h"
#include "world/gameplay_scene_model.h"

namespace game {

// The strings match the class names today but are separate from them. A class can be renamed in
// C++ with its string left alone, while changing a string breaks data that still uses the old one.
// A new menu class needs both its include above and an entry here.
void RegisterMenusTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<CinemaScenePresenter>("CinemaScenePresenter");
  registry.AddComponent<CinemaSceneView>("CinemaSceneView");
  // Its view, MapSceneView, is registered further down among the world map's components.
  registry.AddComponent<MapScenePresenter>("MapScenePresenter");
  registry.AddComponent<TitleScenePresenter>("TitleScenePresenter");
  registry.AddComponent<TitleSceneView>("TitleSceneView");
  registry.AddComponent<TitleVersionLabel>("TitleVersionLabel");

  // Menu manager
  registry.AddComponent<GuiPresenter>("GuiPresenter");
  registry.AddComponent<GuiView>("GuiView");
  registry.AddComponent<MobilePauseButton>("MobilePauseButton");

  // The gameplay HUD
  registry.AddComponent<LifeHeart>("LifeHeart");
  registry.AddComponent<LifeView>("LifeView");
  registry.AddComponent<LifePresenter>("LifePresenter");
  registry.AddComponent<CurrencyHudView>("CurrencyHudView");
  registry.AddComponent<CurrencyHudPresenter>("CurrencyHudPresenter");
  registry.AddComponent<AutoUpdateCurrencyQuantity>("AutoUpdateCurrencyQuantity");
  registry.AddComponent<VillagerCounter>("VillagerCounter");
  registry.AddComponent<VillagerHudView>("VillagerHudView");
  registry.AddComponent<VillagerHudPresenter>("VillagerHudPresenter");
  registry.AddComponent<BlackBarManager>("BlackBarManager");
  registry.AddComponent<LootNotification>("LootNotification");
  // The key has HUD in capitals where the currency and villager keys above have Hud, so the
  // spelling has to be copied exactly.
  registry.AddComponent<GameplayHUDView>("GameplayHUDView");
  registry.AddComponent<GameplayHUDPresenter>("GameplayHUDPresenter");
  // The gameplay scene's model holds one of the HUD's models; the world cannot name the class itself.
  GameplaySceneModel::SetHudModelFactory([]() -> std::shared_ptr<Model> { return std::make_shared<GameplayHUDModel>(); });

  // Pause menu
  registry.AddComponent<PauseView>("PauseView");
  // The one registration here that passes an execution order, 100. It puts this presenter's Update
  // after the gameplay scene's, so the Start press that resumes the game is not read there as a
  // request to pause again.
  registry.AddComponent<PausePresenter>("PausePresenter", PausePresenter::EXECUTION_ORDER);
  // The compiler checks the member pointer but not the string, so a misspelt name builds and then
  // matches no button. The method has to be public, because its address is taken from outside the
  // class.
  engine::RegisterOperation<PausePresenter>(registry, "GoBackFromSettings", &PausePresenter::GoBackFromSettings);
  // MapOptionsManager registers this name and the toggle's name below as well. Each entry is tied
  // to its own class through the template argument, so a change to one handler leaves the other
  // menu's alone.
  engine::RegisterOperation<PausePresenter>(registry, "HandleSettingsBackClicked",
                                            &PausePresenter::HandleSettingsBackClicked);
  engine::RegisterOperation<PausePresenter>(registry, "OnToggleVirtualGamepadControlButtonClicked",
                                            &PausePresenter::OnToggleVirtualGamepadControlButtonClicked);
  engine::RegisterOperation<PausePresenter>(registry, "OnResizeControlsButtonClicked",
                                            &PausePresenter::OnResizeControlsButtonClicked);
  engine::RegisterOperation<PausePresenter>(registry, "OnCancelResizeControlsButtonClicked",
                                            &PausePresenter::OnCancelResizeControlsButtonClicked);
  engine::RegisterOperation<PausePresenter>(registry, "OnResetControlsButtonClicked",
                                            &PausePresenter::OnResetControlsButtonClicked);
  // The method's body is empty, so a button that calls it does nothing. The entry keeps the name
  // known for templates that still carry such a button.
  engine::RegisterOperation<PausePresenter>(registry, "OnGameCenterButtonClicked",
                                            &PausePresenter::OnGameCenterButtonClicked);
  // The yes-or-no question
  registry.AddComponent<YesNoView>("YesNoView");
  registry.AddComponent<YesNoPresenter>("YesNoPresenter");
  // The item description and the item list
  registry.AddComponent<ItemDescription>("ItemDescription");
  registry.AddComponent<ItemListItem>("ItemListItem");
  registry.AddComponent<ItemListView>("ItemListView");
  registry.AddComponent<ItemListPresenter>("ItemListPresenter");
  // The consumable-used panel
  registry.AddComponent<ConsumableUsedView>("ConsumableUsedView");
  registry.AddComponent<ConsumableUsedPresenter>("ConsumableUsedPresenter");
  // The title's options and credits panels
  registry.AddComponent<OptionView>("OptionView");
  registry.AddComponent<OptionPresenter>("OptionPresenter");
  engine::RegisterOperation<OptionPresenter>(registry, "ExitOptions", &OptionPresenter::ExitOptions);
  registry.AddComponent<CreditsView>("CreditsView");
  registry.AddComponent<CreditsPresenter>("CreditsPresenter");
  // A key as general as "Stop" works because it is registered for CreditsPresenter and not as a
  // name of its own.
  engine::RegisterOperation<CreditsPresenter>(registry, "Stop", &CreditsPresenter::Stop);
  // The title's save-slot menu
  registry.AddComponent<FileButton>("FileButton");
  registry.AddComponent<FileSelectView>("FileSelectView");
  registry.AddComponent<FileSelectPresenter>("FileSelectPresenter");
  registry.AddComponent<FileConfirmView>("FileConfirmView");
  registry.AddComponent<FileConfirmPresenter>("FileConfirmPresenter");
  // Both operations of the save-slot menu belong to FileSelectPresenter; FileConfirmPresenter has
  // none registered here.
  engine::RegisterOperation<FileSelectPresenter>(registry, "GoBackIfConfirmNotVisible",
                                                 &FileSelectPresenter::GoBackIfConfirmNotVisible);
  engine::RegisterOperation<FileSelectPresenter>(registry, "GoToOptions", &FileSelectPresenter::GoToOptions);
  // The press-start prompt's click, under the same guards as Ok
  engine::RegisterOperation<TitleScenePresenter>(registry, "ShowFileMenu", &TitleScenePresenter::ShowFileMenu);
  // A cinema card's caption
  registry.AddComponent<CopyColor>("CopyColor");
  // The shops and the inventory
  registry.AddComponent<ItemMenuComponentModel>("ItemMenuComponentModel");
  // This class and ActionButton come from the HUD's headers, though they are listed with the
  // shops.
  registry.AddComponent<ChangeColorOnPress>("ChangeColorOnPress");
  registry.AddComponent<ActionButton>("ActionButton");
  registry.AddComponent<InventoryItemButton>("InventoryItemButton");
  registry.AddComponent<DisplayConsumables>("DisplayConsumables");
  registry.AddComponent<ItemMenuRightDisplay>("ItemMenuRightDisplay");
  registry.AddComponent<InventoryMenuView>("InventoryMenuView");
  registry.AddComponent<ItemMenuPresenter>("ItemMenuPresenter");
  engine::RegisterOperation<ItemMenuPresenter>(registry, "HandleExitClicked", &ItemMenuPresenter::HandleExitClicked);
  // Using and buying have a name each, so the button decides which one is asked for.
  // ItemMenuFlow::Confirm differs: it serves both and picks by the menu's form.
  engine::RegisterOperation<ItemMenuPresenter>(registry, "UseCurrentlySelectedItem",
                                               &ItemMenuPresenter::UseCurrentlySelectedItem);
  engine::RegisterOperation<ItemMenuPresenter>(registry, "BuyCurrentlySelectedItem",
                                               &ItemMenuPresenter::BuyCurrentlySelectedItem);
  registry.AddComponent<DisplayUpgrades>("DisplayUpgrades");
  registry.AddComponent<QuibPortraitView>("QuibPortraitView");
  registry.AddComponent<QuibPortraitPresenter>("QuibPortraitPresenter");
  registry.AddComponent<ToolTipIcon>("ToolTipIcon");
  // The world map's icons, roads and avatar
  registry.AddComponent<MapIcon>("MapIcon");
  registry.AddComponent<MapPaths>("MapPaths");
  registry.AddComponent<QuibAvatar>("QuibAvatar");
  registry.AddComponent<MapHud>("MapHud");
  registry.AddComponent<HiScaler>("HiScaler");
  registry.AddComponent<MapOptionsManager>("MapOptionsManager");
  // Shares its name with a pause menu operation but runs this class's own method.
  engine::RegisterOperation<MapOptionsManager>(registry, "HandleSettingsBackClicked",
                                               &MapOptionsManager::HandleSettingsBackClicked);
  // The pause menu's nearest name is GoBackFromSettings, which is not registered for this class. A
  // button copied from one template to the other needs its operation name changed too.
  engine::RegisterOperation<MapOptionsManager>(registry, "BackFromMapSettings", &MapOptionsManager::BackFromMapSettings);
  engine::RegisterOperation<MapOptionsManager>(registry, "OnToggleVirtualGamepadControlButtonClicked",
                                               &MapOptionsManager::OnToggleVirtualGamepadControlButtonClicked);
  registry.AddComponent<MapSceneView>("MapSceneView");
  // The town's statistics board
  registry.AddComponent<BulletinBoard>("BulletinBoard");
  registry.AddComponent<MapView>("MapView");
  registry.AddComponent<MapPresenter>("MapPresenter");
  engine::RegisterOperation<MapPresenter>(registry, "SelectLevel", &MapPresenter::SelectLevel);
  engine::RegisterOperation<MapPresenter>(registry, "ShowOptions", &MapPresenter::ShowOptions);
  // A method called by name on the presenter, registered apart from ZoomOutMapAction below, which
  // is a class for the state machine.
  engine::RegisterOperation<MapPresenter>(registry, "ZoomOut", &MapPresenter::ZoomOut);
  // The map's state machine
  registry.AddAction<InitMapAction>("InitMapAction");
  // Sends declares the events this action can leave with. They are taken from the class's own
  // constants, not typed again as literals, so a changed constant carries over to the entry.
  registry.AddAction<CheckRoadConstructionAction>("CheckRoadConstructionAction")
      .Sends({CheckRoadConstructionAction::YES, CheckRoadConstructionAction::NO})
      .Description("'yes' if we should build. 'no' if not.");
  // The order of these lines is not the order of the states: no transitions are set here, only the
  // names under which the actions can be found.
  registry.AddAction<RoadCameraAction>("RoadCameraAction");
  registry.AddAction<QuibCameraAction>("QuibCameraAction");
  registry.AddAction<TownCameraAction>("TownCameraAction");
  registry.AddAction<BuildRoadAction>("BuildRoadAction");
  registry.AddAction<WalkToNewMapIconAction>("WalkToNewMapIconAction");
  registry.AddAction<HelloMapAction>("HelloMapAction");
  // Both event constants live in BaseMapAction, so editing one reaches beyond this action. This
  // and CheckRoadConstructionAction are the two entries that declare events; the other actions are
  // registered without any.
  registry.AddAction<IdleMapAction>("IdleMapAction").Sends({BaseMapAction::_optionsEvent, BaseMapAction::_zoomEvent});
  registry.AddAction<OptionsMapAction>("OptionsMapAction");
  registry.AddAction<TeleportToZoneMapAction>("TeleportToZoneMapAction");
  registry.AddAction<ZoomOutMapAction>("ZoomOutMapAction");
  registry.AddAction<PickZoneMapAction>("PickZoneMapAction");
  registry.AddAction<ZoomInMapAction>("ZoomInMapAction");
  registry.AddComponent<MapOverlays>("MapOverlays");
  registry.AddComponent<MapZoneButtons>("MapZoneButtons");
  registry.AddComponent<WorldMapDraggableCamera>("WorldMapDraggableCamera");
  registry.AddComponent<MapGamepadMapCamera>("MapGamepadMapCamera");
  // No include is named after this class; its declaration arrives through another header.
  registry.AddComponent<MapGamepadMapCameraTarget>("MapGamepadMapCameraTarget");
  registry.AddComponent<GamepadMapHud>("GamepadMapHud");
  // Screen transitions and small widgets
  registry.AddComponent<StubTransition>("StubTransition");
  // Each transition has its own name, so adding another kind means adding another entry beside
  // these.
  registry.AddComponent<SquareIrisTransition>("SquareIrisTransition");
  registry.AddComponent<ResizeWidgetIfMobile>("ResizeWidgetIfMobile");
  // This class, SanctuaryDiscoveredPresenter and CDisplayButton have no include named after them
  // either. Their declarations come in through other headers in the list, so check these lines
  // before removing an include that seems to have no use.
  registry.AddComponent<ResizeWidgetIfWiiU>("ResizeWidgetIfWiiU");
  registry.AddComponent<SanctuaryDiscoveredPresenter>("SanctuaryDiscoveredPresenter");
  registry.AddComponent<CDisplayButton>("CDisplayButton");
  registry.AddComponent<GameplayGamepadController>("GameplayGamepadController");
}

}  // namespace game
