/*
 * Ties the devtools classes to the names they are registered under, in one function that fills the
 * registry it is handed. Components go through AddComponent and the one action through AddAction.
 * Each string repeats its class name exactly, but the two are not linked: renaming a class leaves
 * the string as it was, and a lookup by name depends on the string. A new type needs both its
 * header above and a line in the function.
 */
#include "devtools/register_devtools_types.h"

#include "devtools/cheats/announce_event_id_on_key_code.h"
#include "devtools/cheats/cheat_script.h"
#include "devtools/cheats/debug_button_click_script.h"
#include "devtools/cheats/restart_on_any_key.h"
#include "devtools/diagnostics/debug_stopwatch.h"
#include "devtools/diagnostics/display_contacts.h"
#include "devtools/diagnostics/frame_rate_display.h"
#include "devtools/diagnostics/show_overscan_boundary.h"
#include "devtools/diagnostics/terrain_debug_display.h"
#include "devtools/playmode/async_test.h"
#include "devtools/testcomponents/bone_anim_clip_length_test.h"
#include "devtools/testcomponents/flash_bone_test.h"
#include "devtools/testcomponents/follow_mouse.h"
#include "devtools/testcomponents/full_screen_windowed_test.h"
#include "devtools/testcomponents/function_order_test.h"
#include "devtools/testcomponents/i_character_controller_tester.h"
#include "devtools/testcomponents/loot_drop_test.h"
#include "devtools/testcomponents/measure_actual_velocity.h"
#include "devtools/testcomponents/particle_control_test.h"
#include "devtools/testcomponents/particle_unpause_test.h"
#include "devtools/testcomponents/play_frame_animation_test.h"
#include "devtools/playmode/ov_play_mode_test_runner.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterDevtoolsTypes(engine::TypeRegistry& registry) {
  // diagnostics
  registry.AddComponent<DisplayContacts>("DisplayContacts");
  registry.AddComponent<FrameRateDisplay>("FrameRateDisplay");
  // Its Fields is empty, so it exposes no settings; the 0.85 scale is a compile-time constant.
  registry.AddComponent<ShowOverscanBoundary>("ShowOverscanBoundary");
  // Exposes only m_debugText. The list of names is built while running and is not among its
  // fields.
  registry.AddComponent<TerrainDebugDisplay>("TerrainDebugDisplay");
  registry.AddAction<DebugStopwatchReportAction>("DebugStopwatchReportAction");
  // cheats and debug buttons
  registry.AddComponent<AnnounceEventIdOnKeyCode>("AnnounceEventIdOnKeyCode");
  registry.AddComponent<CheatScript>("CheatScript");
  registry.AddComponent<DebugButtonClickScript>("DebugButtonClickScript");
  registry.AddComponent<RestartOnAnyKey>("RestartOnAnyKey");
  // developer test components, for test scenes
  registry.AddComponent<ButtonInputTest>("ButtonInputTest");
  registry.AddComponent<FollowMouse>("FollowMouse");
  registry.AddComponent<FullScreenWindowedTest>("FullScreenWindowedTest");
  registry.AddComponent<FunctionOrderTest>("FunctionOrderTest");
  registry.AddComponent<ICharacterControllerTester>("ICharacterControllerTester");
  registry.AddComponent<LootDropTest>("LootDropTest");
  registry.AddComponent<MeasureActualVelocity>("MeasureActualVelocity");
  registry.AddComponent<ParticleUnpauseTest>("ParticleUnpauseTest");
  registry.AddComponent<ParticleControlTest>("ParticleControlTest");
  registry.AddComponent<PlayFrameAnimationTest>("PlayFrameAnimationTest");
  registry.AddComponent<BoneAnimClipLengthTest>("BoneAnimClipLengthTest");
  registry.AddComponent<FlashBoneTest>("FlashBoneTest");
  // the play-mode test harness
  registry.AddComponent<AsyncTestRunner>("AsyncTestRunner");
  // OvPlayModeTest itself has no entry: RunAll is pure virtual, so the class cannot be created.
  // The event names that WaitForEvent looks up are kept in PlayModeEvents' own table and are not
  // filled here.
  registry.AddComponent<OvPlayModeTestRunner>("OvPlayModeTestRunner");
}

}  // namespace game
