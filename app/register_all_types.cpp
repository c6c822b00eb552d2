/*
 * Fills one type registry by calling the registration function of each library in a fixed order.
 * The program's main does not call it directly but gives it to the runner as the registerTypes
 * hook. The same registry reference goes through the whole sequence, so the calls add to one
 * shared object and nothing is returned.
 */
#include "app/register_all_types.h"

#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "devtools/register_devtools_types.h"
#include "economy/register_economy_types.h"
#include "enemies/register_enemies_types.h"
#include "engine/app/register_app_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/register_core_types.h"
#include "engine/device/register_device_types.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/platform/register_platform_types.h"
#include "engine/render/register_render_types.h"
#include "engine/sprite/register_sprite_types.h"
#include "engine/text/register_text_types.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/register_framework_types.h"
#include "hero/register_hero_types.h"
#include "input/buttons/register_input_buttons_types.h"
#include "input/register_input_types.h"
#include "menus/register_menus_types.h"
#include "objects/register_objects_types.h"
#include "presentation/register_presentation_types.h"
#include "world/register_world_types.h"

namespace app {

// A new library needs both its header included above and a call in this list; with the include
// alone the program still builds, but this function does not register its types. Place the call
// after those of the libraries it builds on, to keep the order.
void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterCoreTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterFsmTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterSpriteTypes(registry);
  engine::RegisterBoneTypes(registry);
  engine::RegisterTweenTypes(registry);
  engine::RegisterTextTypes(registry);
  engine::RegisterAudioTypes(registry);
  engine::RegisterDeviceTypes(registry);
  engine::RegisterUiTypes(registry);
  engine::RegisterPlatformTypes(registry);
  engine::RegisterAppTypes(registry);
  game::RegisterInputButtonsTypes(registry);
  game::RegisterFrameworkTypes(registry);
  game::RegisterCoreBaseTypes(registry);
  game::RegisterPresentationTypes(registry);
  // Not a repeat of the first call: that one is engine::RegisterCoreTypes, this one is
  // game::RegisterCoreTypes, and only the namespace tells them apart.
  game::RegisterCoreTypes(registry);
  game::RegisterInputTypes(registry);
  game::RegisterHeroTypes(registry);
  game::RegisterWorldTypes(registry);
  game::RegisterObjectsTypes(registry);
  game::RegisterEnemiesTypes(registry);
  game::RegisterEconomyTypes(registry);
  game::RegisterMenusTypes(registry);
  game::RegisterDevtoolsTypes(registry);
}

}  // namespace app
