/*
 * Enters the app-flow component classes into the type registry, each under a string equal to its
 * class name.
 */
#include "framework/startup/register_app_flow_types.h"

#include "engine/core/reflect/type_registry.h"
#include "framework/mvp/animation_placement.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/ov_draw_child_collider_gizmos.h"
#include "framework/mvp/resource_view_placement.h"
#include "framework/mvp/template_transform_placement.h"
#include "framework/overlay/loading_screen.h"
#include "framework/overlay/screen_overlay.h"
#include "framework/places/app_controller.h"
#include "framework/scenes/scene_presenter.h"
#include "framework/startup/app_startup.h"
#include "framework/startup/logo_video.h"
#include "framework/transitions/transition_runner.h"

namespace game {

// The compiler does not compare the string with the template argument, so renaming a class leaves
// the registered name as it was, and anything that looks the type up by name depends on that
// string. The entries are in alphabetical order, which makes a missing or doubled one easy to
// spot. Start-up is entered through PixelAppStartup; its base AppStartup has no entry here. A new
// component of this group needs its own line and the include of its header.
void RegisterAppFlowTypes(engine::TypeRegistry& r) {
  r.AddComponent<AnimationPlacement>("AnimationPlacement");
  r.AddComponent<AutoLoadInit>("AutoLoadInit");
  r.AddComponent<CameraAndTextureLoadingScreenSpiImpl>("CameraAndTextureLoadingScreenSpiImpl");
  r.AddComponent<DefaultAppControllerImpl>("DefaultAppControllerImpl");
  r.AddComponent<EmptyView>("EmptyView");
  r.AddComponent<EngineUpdateTransitionRunner>("EngineUpdateTransitionRunner");
  r.AddComponent<GoToInit>("GoToInit");
  r.AddComponent<LogoVideo>("LogoVideo");
  r.AddComponent<OvDrawChildColliderGizmos>("OvDrawChildColliderGizmos");
  r.AddComponent<PixelAppStartup>("PixelAppStartup");
  r.AddComponent<ResourceViewPlacement>("ResourceViewPlacement");
  r.AddComponent<SceneObjectLoadingScreenSpiImpl>("SceneObjectLoadingScreenSpiImpl");
  r.AddComponent<ScreenOverlayCamera>("ScreenOverlayCamera");
  r.AddComponent<SimpleTextureScreenOverlay>("SimpleTextureScreenOverlay");
  r.AddComponent<TemplateTransformPlacement>("TemplateTransformPlacement");
}

}  // namespace game
