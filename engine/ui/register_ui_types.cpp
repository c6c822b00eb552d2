/*
 * Enters the UI toolkit's components and enums into the type registry, each under a string equal
 * to its C++ name. The component calls come first, then the enum calls, which pair each value's
 * text with its enumerator. One component also passes an execution order; the others pass none.
 * Nothing is kept here: the whole result goes into the registry passed in.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/button_scale.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_sound.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/texture_widget.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tweener_kinds.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/widget.h"

namespace engine {

// The using directive lets the calls name the types of engine::ui without a prefix, while the
// registered strings carry no namespace. A new UI component or enum needs its own line here to be
// registered by this function.
void RegisterUiTypes(TypeRegistry& r) {
  using namespace ui;
  // The string is written by hand beside the template argument and nothing here compares the two,
  // so renaming a class leaves its registered name as it was.
  r.AddComponent<AlphaTweener>("AlphaTweener");
  r.AddComponent<Button>("Button");
  r.AddComponent<ButtonScale>("ButtonScale");
  r.AddComponent<Canvas>("Canvas");
  r.AddComponent<ClickSound>("ClickSound");
  r.AddComponent<ColorTweener>("ColorTweener");
  r.AddComponent<Grid>("Grid");
  r.AddComponent<Label>("Label");
  r.AddComponent<LocalizedText>("LocalizedText");
  r.AddComponent<Panel>("Panel");
  // The only component here given an order: -32000 puts its Update ahead of the other components,
  // so pointer input has been delivered before they run in that frame.
  r.AddComponent<PointerEvents>("PointerEvents", PointerEvents::EXECUTION_ORDER);
  r.AddComponent<PositionTweener>("PositionTweener");
  r.AddComponent<ScaleTweener>("ScaleTweener");
  r.AddComponent<Slider>("Slider");
  r.AddComponent<SpriteWidget>("SpriteWidget");
  r.AddComponent<TextureWidget>("TextureWidget");
  r.AddComponent<Toggle>("Toggle");
  r.AddComponent<Widget>("Widget");

  // Each pair ties a text to an enumerator, not to its number, so reordering the C++ enum leaves
  // these texts valid, while a new enumerator needs its own pair.
  r.AddEnum<AnchorUpdate>("AnchorUpdate", {{"OnEnable", AnchorUpdate::OnEnable}, {"OnUpdate", AnchorUpdate::OnUpdate}});
  r.AddEnum<ButtonState>("ButtonState", {{"Normal", ButtonState::Normal}, {"Hover", ButtonState::Hover},
                                         {"Pressed", ButtonState::Pressed}, {"Disabled", ButtonState::Disabled}});
  // Slider and SpriteWidget share this enum. Slider tests only for Vertical, so with Radial360 it
  // places its thumb and reads the pointer along the horizontal axis.
  r.AddEnum<FillDirection>("FillDirection", {{"Horizontal", FillDirection::Horizontal},
                                             {"Vertical", FillDirection::Vertical},
                                             {"Radial360", FillDirection::Radial360}});
  r.AddEnum<GridArrangement>("GridArrangement", {{"Horizontal", GridArrangement::Horizontal},
                                                 {"Vertical", GridArrangement::Vertical}});
  r.AddEnum<GridSorting>("GridSorting", {{"Hierarchy", GridSorting::Hierarchy}, {"Alphabetic", GridSorting::Alphabetic}});
  r.AddEnum<LabelAlignment>("LabelAlignment", {{"Left", LabelAlignment::Left}, {"Center", LabelAlignment::Center},
                                               {"Right", LabelAlignment::Right}});
  r.AddEnum<LabelOverflow>("LabelOverflow", {{"Shrink", LabelOverflow::Shrink}, {"Clamp", LabelOverflow::Clamp},
                                             {"ResizeFreely", LabelOverflow::ResizeFreely},
                                             {"ResizeHeight", LabelOverflow::ResizeHeight}});
  r.AddEnum<PanelClipping>("PanelClipping", {{"None", PanelClipping::None}, {"Rectangle", PanelClipping::Rectangle}});
  r.AddEnum<Pivot>("Pivot", {{"TopLeft", Pivot::TopLeft}, {"Top", Pivot::Top}, {"TopRight", Pivot::TopRight},
                             {"Left", Pivot::Left}, {"Center", Pivot::Center}, {"Right", Pivot::Right},
                             {"BottomLeft", Pivot::BottomLeft}, {"Bottom", Pivot::Bottom},
                             {"BottomRight", Pivot::BottomRight}});
  // Filled also changes how a Slider shows its value: it sets the sprite's fill amount instead of
  // resizing the widget.
  r.AddEnum<SpriteType>("SpriteType", {{"Simple", SpriteType::Simple}, {"Sliced", SpriteType::Sliced},
                                       {"Filled", SpriteType::Filled}});
  r.AddEnum<Trigger>("Trigger", {{"Click", Trigger::Click}, {"PointerEnters", Trigger::PointerEnters},
                                 {"PointerLeaves", Trigger::PointerLeaves}, {"Press", Trigger::Press},
                                 {"Release", Trigger::Release}, {"DoubleClick", Trigger::DoubleClick}});
  r.AddEnum<TweenMethod>("TweenMethod", {{"Linear", TweenMethod::Linear}, {"EaseIn", TweenMethod::EaseIn},
                                         {"EaseOut", TweenMethod::EaseOut}, {"EaseInOut", TweenMethod::EaseInOut},
                                         {"BounceIn", TweenMethod::BounceIn}, {"BounceOut", TweenMethod::BounceOut}});
  r.AddEnum<TweenStyle>("TweenStyle", {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop},
                                       {"PingPong", TweenStyle::PingPong}});
}

}  // namespace engine
