#include "presentation/register_presentation_types.h"

#include "engine/core/reflect/type_registry.h"
#include "presentation/anim/anim_placer.h"
#include "presentation/anim/autoplay_animation.h"
#include "presentation/anim/multi_animation.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/anim/ov_engine_anim.h"
#include "presentation/anim/ov_frame_anim.h"
#include "presentation/anim/ov_multi_anim.h"
#include "presentation/anim/ov_ps_anim.h"
#include "presentation/anim/ov_stub_anim.h"
#include "presentation/anim/ov_tween_anim.h"
#include "presentation/anim/ov_anim_pauser.h"
#include "presentation/audio/ov_audio_source.h"
#include "presentation/audio/play_audio_clip_on_enable.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<AnimPlacer>("AnimPlacer");
  registry.AddComponent<AutoplayAnimation>("AutoplayAnimation");
  registry.AddComponent<MultiAnimation>("MultiAnimation");
  registry.AddComponent<OvAnimPauser>("OvAnimPauser");
  registry.AddComponent<OvBoneAnim>("OvBoneAnim");
  registry.AddComponent<OvEngineAnim>("OvEngineAnim");
  registry.AddComponent<OvFrameAnim>("OvFrameAnim");
  registry.AddComponent<OvMultiAnim>("OvMultiAnim");
  registry.AddComponent<OvPSAnim>("OvPSAnim");
  registry.AddComponent<OvStubAnim>("OvStubAnim");
  registry.AddComponent<OvTweenAnim>("OvTweenAnim");
  registry.AddComponent<OvAudioSource>("OvAudioSource");
  registry.AddComponent<PlayAudioClipOnEnable>("PlayAudioClipOnEnable");
}

}  // namespace game
