/*
 * Enters the presentation layer's components, actions and enums in a type registry, each under a
 * text name. One function does this in a single pass, with the kind of each entry decided by the
 * call used: AddComponent, AddAction or AddEnum. Two of the components, MultiAnimation and
 * AnimationPlaySound, also get operations, which are methods registered under a name of their own.
 * Objects made at run time, such as AnimTransition and FromToTranslation, have no entry; the
 * registered components that build them do.
 */
#include "presentation/register_presentation_types.h"

#include <string_view>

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
#include "presentation/ui/event_on_click.h"
#include "presentation/ui/ov_engine_txt.h"
#include "presentation/ui/ov_frame_sprite.h"
#include "presentation/ui/ov_multi_btn.h"
#include "presentation/ui/ov_ui_btn_click_sound.h"
#include "presentation/ui/ov_ui_hidable.h"
#include "presentation/ui/ov_ui_placements.h"
#include "presentation/ui/ov_ui_prog_bar_touch.h"
#include "presentation/ui/ov_ui_renderer.h"
#include "presentation/ui/ov_ui_sprite.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_btn_sound.h"
#include "presentation/ui/ov_widget_checkbx.h"
#include "presentation/ui/ov_widget_no_widget_btn.h"
#include "presentation/ui/ov_widget_panel_view.h"
#include "presentation/ui/ov_widget_prog_bar.h"
#include "presentation/ui/ov_widget_radial_bar.h"
#include "presentation/ui/ov_widget_sprite.h"
#include "presentation/ui/ov_widget_texture.h"
#include "presentation/ui/viewport_anchor_placement.h"
#include "presentation/ui/ov_widget_txt.h"
#include "presentation/transitions/from_to_translation_comp.h"
#include "presentation/transitions/ov_anim_transition.h"
#include "presentation/transitions/ov_transition_sound.h"
#include "presentation/transitions/ov_uv_wipe_transition.h"
#include "presentation/transitions/ov_widget_tweener_transition.h"
#include "presentation/transitions/ui_pnl_comp.h"
#include "presentation/ui/ov_widget_pnl.h"
#include "engine/core/reflect/named_operations.h"
#include "presentation/audio/animation_play_sound.h"
#include "presentation/audio/audio_singleton.h"
#include "presentation/audio/audio_volume_bar.h"
#include "presentation/audio/autoplay_audio.h"
#include "presentation/audio/music_service.h"
#include "presentation/audio/music_volume_bar.h"
#include "presentation/audio/play_one_shot_action.h"
#include "presentation/audio/play_ov_audio_source_action.h"
#include "presentation/audio/play_ov_sound_action.h"

// Key navigation, small widgets, mesh view, interface camera, touch-screen buttons
#include "presentation/ui/clippable_mesh_view.h"
#include "presentation/ui/counter.h"
#include "presentation/ui/gui_camera.h"
#include "presentation/ui/loading.h"
#include "presentation/ui/modals/modal_window_mgr.h"
#include "presentation/ui/modals/modal_window_mgr_view.h"
#include "presentation/ui/modals/simple_modal_window_view.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_wii_btn.h"
#include "presentation/ui/ov_wii_btn_assign_camera.h"
#include "presentation/ui/ov_wii_rect_btn.h"
#include "presentation/ui/prog_bar_button_key_control.h"
#include "presentation/ui/scrim.h"
#include "presentation/ui/scrim_clone.h"
#include "presentation/ui/widget_localization_init.h"
#include "presentation/ui/wii_disable_home_button_action.h"

namespace game {

// Writes into the registry it is given and keeps no state of its own. Each name is a literal that
// is not derived from the C++ type, so renaming a class leaves its registered name as it was,
// while changing the literal breaks data that still uses the old text. A new type needs both its
// header among the includes and a line here; nothing reports a type that was left out.
void RegisterPresentationTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<AnimPlacer>("AnimPlacer");
  registry.AddComponent<AutoplayAnimation>("AutoplayAnimation");
  registry.AddComponent<MultiAnimation>("MultiAnimation");
  // Scene data (clip events, UI callback lists) drives it; no code does. "Play" needs the clip name, so an
  // entry that forgets it is refused at load instead of silently playing the default clips.
  engine::RegisterOperation<MultiAnimation>(
      registry, "Play", static_cast<void (MultiAnimation::*)(std::string_view)>(&MultiAnimation::Play));
  // MultiAnimation::Play has an overload with a clip name and one without, and the cast picks the
  // one without; the bare address would be ambiguous. It is registered under a different name so
  // that "Play" keeps standing for the form that takes a clip name.
  engine::RegisterOperation<MultiAnimation>(registry, "PlayDefault",
                                            static_cast<void (MultiAnimation::*)()>(&MultiAnimation::Play));
  // Stop is passed without a cast, which works while it has a single overload. Adding a second one
  // would call for a cast like those on Play.
  engine::RegisterOperation<MultiAnimation>(registry, "Stop", &MultiAnimation::Stop);
  registry.AddComponent<OvAnimPauser>("OvAnimPauser");
  registry.AddComponent<OvBoneAnim>("OvBoneAnim");
  registry.AddComponent<OvEngineAnim>("OvEngineAnim");
  registry.AddComponent<OvFrameAnim>("OvFrameAnim");
  // A different class from MultiAnimation above, in spite of the similar name. The operations
  // Play, PlayDefault and Stop are registered for MultiAnimation, not for this one.
  registry.AddComponent<OvMultiAnim>("OvMultiAnim");
  registry.AddComponent<OvPSAnim>("OvPSAnim");
  registry.AddComponent<OvStubAnim>("OvStubAnim");
  registry.AddComponent<OvTweenAnim>("OvTweenAnim");
  registry.AddComponent<OvAudioSource>("OvAudioSource");
  registry.AddComponent<PlayAudioClipOnEnable>("PlayAudioClipOnEnable");

  // Widgets
  registry.AddComponent<EventOnClick>("EventOnClick");
  registry.AddComponent<OvEngineTxt>("OvEngineTxt");
  registry.AddComponent<OvFrameSprite>("OvFrameSprite");
  registry.AddComponent<OvMultiBtn>("OvMultiBtn");
  registry.AddComponent<OvUIBtnClickSound>("OvUIBtnClickSound");
  // No include is named after this type, nor after OvUIRendererPlacement, OvUISpritePlacement and
  // OvUITxtPlacement below. They come from a header that carries another name, so check these
  // lines before dropping an include that seems to match no entry.
  registry.AddComponent<OvUIBtnPlacement>("OvUIBtnPlacement");
  registry.AddComponent<OvUIHidable>("OvUIHidable");
  registry.AddComponent<OvUIProgBarTouch>("OvUIProgBarTouch");
  registry.AddComponent<OvUIRenderer>("OvUIRenderer");
  registry.AddComponent<OvUIRendererPlacement>("OvUIRendererPlacement");
  registry.AddComponent<OvUISpritePlacement>("OvUISpritePlacement");
  registry.AddComponent<OvUITxtPlacement>("OvUITxtPlacement");
  registry.AddComponent<OvWidgetBtn>("OvWidgetBtn");
  registry.AddComponent<OvWidgetBtnSound>("OvWidgetBtnSound");
  registry.AddComponent<OvWidgetCheckbx>("OvWidgetCheckbx");
  registry.AddComponent<OvWidgetNoWidgetBtn>("OvWidgetNoWidgetBtn");
  registry.AddComponent<OvWidgetPanelView>("OvWidgetPanelView");
  registry.AddComponent<OvWidgetProgBar>("OvWidgetProgBar");
  registry.AddComponent<OvWidgetRadialBar>("OvWidgetRadialBar");
  registry.AddComponent<OvWidgetSprite>("OvWidgetSprite");
  registry.AddComponent<OvWidgetTexture>("OvWidgetTexture");
  registry.AddComponent<OvWidgetTxt>("OvWidgetTxt");
  registry.AddComponent<ViewportAnchorPlacement>("ViewportAnchorPlacement");
  // Transitions and panels
  registry.AddEnum<TranslationSpace>("TranslationSpace",
                                     {{"World", TranslationSpace::World}, {"Self", TranslationSpace::Self}});
  // Its m_space field is a TranslationSpace, the enum whose two names are registered just above.
  // The field starts as Self, so the component moves its object in local space until the field or
  // SetSpace says World. A further enumerator would need its own row in that table to have a name.
  registry.AddComponent<FromToTranslationComp>("FromToTranslationComp");
  // The entry is for the component, not for the step it plays. The animation, the direction and
  // the clip name are fields of the component, and it builds an AnimTransition from them at the
  // first request.
  registry.AddComponent<OvAnimTransition>("OvAnimTransition");
  registry.AddComponent<OvTransitionSound>("OvTransitionSound");
  registry.AddComponent<OvUVWipeTransition>("OvUVWipeTransition");
  registry.AddComponent<OvWidgetPnl>("OvWidgetPnl");
  // The shared bases OvTransitionBase and OvTimedTransition have no entry in this group. Each
  // class derived from them that should be known by name needs a line of its own, since
  // registering one class does not cover its relatives.
  registry.AddComponent<OvWidgetTweenerTransition>("OvWidgetTweenerTransition");
  registry.AddComponent<UIPnlComp>("UIPnlComp");
  // Music and shared sounds
  registry.AddEnum<AudioSingletonEnum>("AudioSingletonEnum", {{"Death", AudioSingletonEnum::Death},
                                                              {"GhostAppear", AudioSingletonEnum::GhostAppear},
                                                              {"TreasureOpen", AudioSingletonEnum::TreasureOpen},
                                                              {"ButtonClick", AudioSingletonEnum::ButtonClick},
                                                              {"TypewriterBeep", AudioSingletonEnum::TypewriterBeep},
                                                              {"HiddenAreaReveal", AudioSingletonEnum::HiddenAreaReveal},
                                                              {"WarpOut", AudioSingletonEnum::WarpOut},
                                                              {"SlimeBossGetHit", AudioSingletonEnum::SlimeBossGetHit},
                                                              {"QuibBatProjectile", AudioSingletonEnum::QuibBatProjectile},
                                                              {"WaterSplash", AudioSingletonEnum::WaterSplash}});
  // In the AudioSingletonEnum table just above, each text is spelled exactly like its enumerator,
  // but nothing in the language ties the two together. An enumerator added to the enum without a
  // row there still compiles and simply has no registered name.
  registry.AddComponent<AnimationPlaySound>("AnimationPlaySound");
  // The one operation registered for this component. Its text is separate from the method name, so
  // the method can be renamed in code while "PlaySound" stays valid in data.
  engine::RegisterOperation<AnimationPlaySound>(registry, "PlaySound", &AnimationPlaySound::PlaySound);
  registry.AddComponent<AudioSingleton>("AudioSingleton");
  registry.AddComponent<AudioVolumeBar>("AudioVolumeBar");
  registry.AddComponent<AutoplayAudio>("AutoplayAudio");
  registry.AddComponent<MusicService>("MusicService");
  // A separate type from MusicService with an entry of its own; neither line stands in for the
  // other.
  registry.AddComponent<MusicServiceRegistration>("MusicServiceRegistration");
  registry.AddComponent<MusicVolumeBar>("MusicVolumeBar");
  // This line and the next five register actions, not components, and so go through AddAction. The
  // call decides the kind; the ending of the name has no effect on it.
  registry.AddAction<PlayOneShotAction>("PlayOneShotAction");
  registry.AddAction<PlayOvAudioSourceAction>("PlayOvAudioSourceAction");
  // This type, RandomOneShotAction and StopOvAudioSourceAction have no include named after them
  // and arrive with headers named after other types.
  registry.AddAction<PlayOvMusicAction>("PlayOvMusicAction");
  registry.AddAction<PlayOvSoundAction>("PlayOvSoundAction");
  registry.AddAction<RandomOneShotAction>("RandomOneShotAction");
  registry.AddAction<StopOvAudioSourceAction>("StopOvAudioSourceAction");
  // Key navigation, small widgets, mesh view, interface camera, touch-screen buttons
  registry.AddComponent<ClippableMeshView>("ClippableMeshView");
  registry.AddComponent<Counter>("Counter");
  registry.AddComponent<GUICamera>("GUICamera");
  // Like UICameraToggler further down, this type has no include that bears its name, so its header
  // cannot be found by matching names against the include list.
  registry.AddComponent<LLClippableMeshViewPlacement>("LLClippableMeshViewPlacement");
  registry.AddComponent<Loading>("Loading");
  registry.AddComponent<LoadingDisplay>("LoadingDisplay");
  registry.AddComponent<OvUIButtonKeys>("OvUIButtonKeys");
  registry.AddComponent<OvWiiBtn>("OvWiiBtn");
  registry.AddComponent<OvWiiBtnAssignCamera>("OvWiiBtnAssignCamera");
  registry.AddComponent<OvWiiRectBtn>("OvWiiRectBtn");
  registry.AddComponent<ProgBarButtonKeyControl>("ProgBarButtonKeyControl");
  registry.AddComponent<Scrim>("Scrim");
  registry.AddComponent<ScrimClone>("ScrimClone");
  registry.AddComponent<UICameraToggler>("UICameraToggler");
  registry.AddComponent<WidgetLocalizationInit>("WidgetLocalizationInit");
  // The only action in this group; the lines before it and the modal window lines after it
  // register components.
  registry.AddAction<WiiDisableHomeButtonAction>("WiiDisableHomeButtonAction");
  // Modal windows
  registry.AddComponent<ModalWindowMgr>("ModalWindowMgr");
  registry.AddComponent<ModalWindowMgrView>("ModalWindowMgrView");
  registry.AddComponent<SimpleModalWindowView>("SimpleModalWindowView");
}

}  // namespace game
