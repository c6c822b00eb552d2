/*
 * Places a ring of orbiting projectiles around the hero, fades them out near the end of their time
 * and then destroys them. AttachFireOrbs creates the orbs as children of this object and starts
 * Run, which waits, fades and calls RemoveOrbs; the hero's death takes the same exit early. The
 * child list is the record of live orbs, so fading and removal act on every child found at that
 * moment, whichever use made it. The bus listener is held from a use until the orbs are removed or
 * this component is destroyed.
 */
#include "economy/effects/fire_orbs.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/game_time.h"
#include "core/projectiles/orbiting_projectile.h"
#include "economy/effects/pixel_config.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/math/color.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"

namespace game {

void FireOrbs::Fields(engine::FieldSink& f) { f.Add("m_fireOrbTemplate", m_fireOrbTemplate); }

void FireOrbs::AttachFireOrbs() {
  Quib* quib = Quib::instance();
  const engine::Transform& hero = quib != nullptr ? quib->GetTransform() : GetTransform();
  const engine::Vec3 centre = hero.Position();
  const float count = PixelConfig::ITEM_FIRE_ORBS_PROJECTILE_COUNT;
  for (int i = 0; float(i) < count; ++i) {
    // With a count of 5 the step is 360 / 5 = 72 degrees, which puts the orbs at 0, 72, 144, 216
    // and 288.
    const float degrees = float(i) * 360.0f / count;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // At 0 degrees this gives (0, 1); at 72 degrees about (-0.95, 0.31), which is up and to the
    // left.
    const engine::Vec3 direction{-std::sin(radians), std::cos(radians), 0.0f};   // up, turned anticlockwise
    engine::SceneObject* made = engine::Instantiate(m_fireOrbTemplate, centre, hero.Rotation(), &Object());
    OrbitingProjectile* orb = made != nullptr ? made->GetComponent<OrbitingProjectile>() : nullptr;
    // The template is the same for each orb, so one failure ends the loop instead of logging the
    // warning five times. An object made without the component is destroyed here, or it would stay
    // as a child.
    if (orb == nullptr) {
      engine::Log::Warning("FireOrbs " + Object().Name() + " has no orb template with an OrbitingProjectile", &Object());
      if (made != nullptr) engine::DestroyNow(made);
      break;
    }
    made->GetTransform().SetPosition(centre + direction * PixelConfig::ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT);
    orb->angle = degrees;
    orb->radius = PixelConfig::ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT;
    orb->clockwise = PixelConfig::ITEM_FIRE_ORBS_ROTATE_CLOCKWISE;
    orb->SetDestroyOnEnemyHit(false);
    orb->SetDestroyOnRoomChange(false);
    const engine::Vec3 launch = direction * PixelConfig::ITEM_FIRE_ORBS_PROJECTILE_SPEED;
    orb->Init(quib, {launch.x, launch.y});
    // The orbit moves it, not the launch.
    if (auto* body = made->GetComponent<engine::Rigidbody>()) body->SetVelocity({});
  }
  Listen(true);
  // The routine of an earlier use has to stop first: it would otherwise reach its own end sooner
  // and remove the new orbs together with the old ones.
  StopAllRoutines();
  StartRoutine(Run(GameTime::gameTime() + PixelConfig::ITEM_FIRE_ORBS_DURATION));
}

// Both waits are measured from the absolute `end`, so a late wake from the first shortens the
// second and the total does not drift. A use at game time 100 has its end at 115: the fade begins
// at 112 and the orbs go at 115.
engine::Routine FireOrbs::Run(float end) {
  co_await GameTime::WaitForGameSeconds(end - FADE_SECONDS - GameTime::gameTime());
  for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) {
    engine::SceneObject& orb = GetTransform().Child(i).Object();
    engine::ui::Tweener::Begin<engine::ui::ColorTweener>(orb, FADE_SECONDS, engine::Color::White());
    engine::ui::Tweener::Begin<engine::ui::AlphaTweener>(orb, FADE_SECONDS, 0.0f);
    engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(orb, FADE_SECONDS, {0.0f, 0.0f, 0.0f});
  }
  co_await GameTime::WaitForGameSeconds(end - GameTime::gameTime());
  RemoveOrbs();
}

void FireOrbs::RemoveOrbs() {
  Listen(false);
  // The children are gathered first and destroyed afterwards, so the indexed walk does not depend
  // on whether Destroy changes the child list.
  std::vector<engine::SceneObject*> orbs;
  for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) orbs.push_back(&GetTransform().Child(i).Object());
  for (engine::SceneObject* orb : orbs) engine::Destroy(orb);
}

void FireOrbs::HandleQuibDeath(const QuibDeathEvent&) {
  // Cancels the pending fade and removal, since the orbs go at once.
  StopAllRoutines();
  RemoveOrbs();
}

void FireOrbs::Listen(bool on) {
  // A second use while orbs are still circling keeps the one registration it already has.
  if (on == m_listening) return;
  if (on) {
    EventBus::instance().AddListener<QuibDeathEvent>(*this, &FireOrbs::HandleQuibDeath);
  } else {
    EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &FireOrbs::HandleQuibDeath);
  }
  m_listening = on;
}

// The hero can go before the orbs do (the level unloads): a listener left on the bus would call a freed
// component at the next death.
void FireOrbs::OnDestroy() { Listen(false); }

}  // namespace game
