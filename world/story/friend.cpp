/*
 * Spawns an animated figure that can run up to the hero or stand close by. WalkToQuib and
 * StandNearQuib each pick a clip and set the position through PlaceBehindQuib; a walk then goes on
 * in Update until the hero is near enough, when an IdEvent reports the arrival. When no animation
 * was spawned the clip calls are skipped and the movement still works.
 */
#include "world/story/friend.h"

#include <cmath>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/quib.h"
#include "presentation/anim/ov_anim.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"

namespace game {

namespace {

// An active room of another type counts as no room.
PixelRoom* ActiveRoom() {
  Universe* universe = Universe::instance();
  return universe != nullptr ? dynamic_cast<PixelRoom*>(universe->activeRoom()) : nullptr;
}

}  // namespace

void Friend::Fields(engine::FieldSink& f) {
  f.Add("m_friendAnimTemplate", m_friendAnimTemplate);
  f.Add("m_animParent", m_animParent);
}

void Friend::Awake() {
  if (PixelRoom* room = ActiveRoom()) GetTransform().SetParent(&room->GetTransform(), true);
  engine::SceneObject* parent = m_animParent.Get();
  Anim* spawned = OvAnim::InstantiateAnim(m_friendAnimTemplate.Get(), parent != nullptr ? &parent->GetTransform() : nullptr);
  m_anim = engine::Ref<OvAnim>(dynamic_cast<OvAnim*>(spawned));
  if (OvAnim* anim = m_anim.Get()) anim->GetTransform().SetLocalPosition({});
  m_walkingToQuib = false;
}

void Friend::WalkToQuib() {
  Play("franticRun");
  m_walkingToQuib = true;
  PlaceBehindQuib(12.0f);
}

void Friend::StandNearQuib() {
  Play("idle");
  PlaceBehindQuib(2.0f);
}

void Friend::Update() {
  if (!m_walkingToQuib) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 p = t.Position();
  t.SetPosition({p.x + SPEED * engine::Time::deltaTime(), p.y, 0.0f});
  if (OvAnim* anim = m_anim.Get()) anim->PlayIfNotPlaying("franticRun");
  const Quib* quib = Quib::instance();
  // Without a hero the run goes on, as there is nothing to measure the distance to.
  if (quib == nullptr || std::fabs(t.Position().x - quib->quibPosition().x) > STOP_DISTANCE) return;
  Play("idle");
  // Cleared before the event, so a listener that calls WalkToQuib again keeps its new walk.
  m_walkingToQuib = false;
  EventBus::instance().Raise(IdEvent(WALKED_TO_QUIB_ID));
}

void Friend::PlaceBehindQuib(float behind) {
  const Quib* quib = Quib::instance();
  const PixelRoom* room = ActiveRoom();
  const float x = quib != nullptr ? quib->quibPosition().x : GetTransform().Position().x;
  // Without a room the 3 taken off here is added back below, so the height stays as it was. For x,
  // a hero at 20 and 12 behind gives 8.
  const float y = room != nullptr ? room->GetTransform().Position().y : GetTransform().Position().y - 3.0f;
  GetTransform().SetPosition({x - behind, y + 3.0f, 0.0f});
}

void Friend::Play(const char* clip) {
  if (OvAnim* anim = m_anim.Get()) anim->Play(clip);
}

}  // namespace game
