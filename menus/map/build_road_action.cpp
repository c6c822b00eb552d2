/*
 * Grows a line from icon to icon along the chain until it reaches the first closed level.
 * `OnEnter` finds the stretch and takes control from the player, `OnUpdate` lengthens the current
 * segment each frame, and `ReachNextIcon` either starts the next segment or opens the level and
 * finishes. The icons are held as references and checked again each frame, so the action ends if
 * one disappears. Input is switched off here and not switched on again; `QuibCameraAction` does
 * that when it exits.
 */
#include "menus/map/build_road_action.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "menus/map/map_camera_actions.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_paths.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"
#include "presentation/audio/ov_audio_source.h"
#include "presentation/audio/play_ov_audio_source_action.h"

namespace game {

namespace {

/// The scene object or template root an object field holds; null for none.
engine::SceneObject* TemplateObject(const engine::fsm::FsmObject& value) {
  if (value.IsNone()) return nullptr;
  const engine::fsm::ObjectValue& v = value.Get();
  // A live object wins over the asset path; the file is loaded only when there is no object.
  if (engine::SceneObject* o = v.object.Get()) return o;
  if (v.asset.empty()) return nullptr;
  const engine::AssetRef<engine::TemplateAsset> asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(v.asset);
  return asset ? asset->Root() : nullptr;
}

void PlayClip(const engine::fsm::FsmObject& value) {
  if (value.IsNone()) return;
  if (const engine::AudioClip clip = ClipOf(value.Get())) AudioManager::PlayOneShot(clip);
}

// Left squared to spare the root; against `ARRIVED_SQUARED` of 0.001 it means a distance of about
// 0.03 units.
float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void BuildRoadAction::Fields(engine::FieldSink& f) {
  f.Add("m_levelUnlockEffectTemplate", m_levelUnlockEffectTemplate);
  f.Add("m_roadBuildingSoundSource", m_roadBuildingSoundSource);
  f.Add("m_unlockSoundClip", m_unlockSoundClip);
  f.Add("m_emptyNodeSoundClip", m_emptyNodeSoundClip);
}

void BuildRoadAction::OnEnter() {
  // Drops the segment of an earlier run, so the first update starts a new line at this road's
  // start.
  m_segment = nullptr;
  const OpenRoad road = FindOpenRoad(currentIcon());
  m_start = road.start;
  m_end = road.end;
  // The direct neighbour, which may be a way-point, whereas `road.end` is the next playable icon.
  // The road visits every icon between them.
  m_next = road.start != nullptr ? road.start->nextIcon() : nullptr;
  // Leaves before input, camera and sound are touched, so a map with no road to build stays as it
  // was.
  if (road.end == nullptr || m_next.Get() == nullptr) {
    Finish();
    return;
  }
  if (MapPresenter* presenter = mapPresenter()) presenter->SetInputActive(false);
  if (engine::Camera* camera = engine::Camera::main().Get()) {
    const engine::Vec3 mid = (road.start->GetTransform().Position() + road.end->GetTransform().Position()) * 0.5f;
    // Only x and y move; the camera keeps its own depth.
    camera->GetTransform().SetPosition({mid.x, mid.y, camera->GetTransform().Position().z});
  }
  if (OvAudioSource* source = AudioSourceOf(m_roadBuildingSoundSource)) source->Play();
}

void BuildRoadAction::OnUpdate() {
  MapIcon* start = m_start.Get();
  MapIcon* next = m_next.Get();
  if (start == nullptr || next == nullptr) {
    Finish();
    return;
  }
  // An empty segment marks the start of a stretch: the first update, or the one after a way-point
  // was reached. If no line can be made, the end point still advances and the icons still open,
  // only without a drawing.
  if (m_segment.Get() == nullptr) {
    MapPresenter* presenter = mapPresenter();
    MapView* view = presenter != nullptr ? presenter->GetView() : nullptr;
    MapPaths* paths = view != nullptr ? view->mapPaths.Get() : nullptr;
    engine::LineRenderer* templ = paths != nullptr ? paths->m_lineRendererTemplate.Get() : nullptr;
    // Outside the roads' own list: a later redraw of the open roads leaves these in place.
    engine::SceneObject* made = templ != nullptr ? engine::Instantiate(&templ->Object(), &paths->Object()) : nullptr;
    m_segment = made != nullptr ? made->GetComponent<engine::LineRenderer>() : nullptr;
    m_roadEnd = start->GetTransform().Position();
    // Both points begin on the start icon, giving a line of no length; from here on only point 1
    // moves.
    if (engine::LineRenderer* line = m_segment.Get()) line->SetPositions({m_roadEnd, m_roadEnd});
  }
  const engine::Vec3 target = next->GetTransform().Position();
  const engine::Vec3 way = target - m_roadEnd;
  const float length = way.Length();
  const float step = ROAD_SPEED * engine::Time::deltaTime();
  // At 45 units per second a frame of 0.02 s gives a step of 0.9: with 10 units left the end moves
  // 0.09 of the way, with 0.5 left it lands on the target. Landing also covers a length of zero,
  // which must not reach the division.
  m_roadEnd = length <= step ? target : m_roadEnd + way * (step / length);
  if (engine::LineRenderer* line = m_segment.Get()) line->SetPosition(1, m_roadEnd);
  if (SquaredDistance(m_roadEnd, target) < ARRIVED_SQUARED) ReachNextIcon();
}

// Needs a live `m_next`, which `OnUpdate` has checked just before the call.
void BuildRoadAction::ReachNextIcon() {
  MapIcon* next = m_next.Get();
  m_roadEnd = next->GetTransform().Position();
  if (engine::LineRenderer* line = m_segment.Get()) line->SetPosition(1, m_roadEnd);
  if (next == m_end.Get()) {
    // Opens the level through the icon, which also saves its record and pops its art in.
    next->SetIsReachableByRoad(true);
    PlayUnlockEffect();
    PlayClip(m_unlockSoundClip);
    engine::Log::Info("Map road opened to " + next->levelId());
    Finish();
    return;
  }
  m_start = next;
  next->SetIsReachableByRoad(true);
  m_next = next->nextIcon();
  PlayClip(m_emptyNodeSoundClip);
  // Clears only the reference: the finished line stays on the map and the next update makes
  // another from the new start. Should the way-point have no next icon, that update finishes the
  // action instead.
  m_segment = nullptr;
}

void BuildRoadAction::PlayUnlockEffect() {
  engine::SceneObject* templ = TemplateObject(m_levelUnlockEffectTemplate);
  MapIcon* end = m_end.Get();
  if (templ == nullptr || end == nullptr) return;
  engine::Vec3 at = end->GetTransform().Position();
  at.z -= 5.0f;
  engine::SceneObject* made = engine::Instantiate(templ, at, engine::Quat::Identity());
  if (made == nullptr) return;
  // The copy takes the icon's layer, so the cameras that draw the icon draw the effect too.
  made->SetLayerRecursively(end->Object().Layer());
  if (OvAnim* anim = made->GetComponent<OvAnim>()) anim->Play();
}

// Stopping the sound here rather than on arrival also silences it when the state is left halfway.
void BuildRoadAction::OnExit() {
  if (OvAudioSource* source = AudioSourceOf(m_roadBuildingSoundSource)) source->Stop();
}

}  // namespace game
