/*
 * Pulls coins towards the sponge's object for a limited time and shows the matching effect on the
 * hero. AttachSponge finds or creates the component and calls Init, which resets the state and
 * starts Run; Run moves from the normal effect to the warning and then to off. FixedUpdate depends
 * only on m_active, so the pull goes on through the warning.
 */
#include "economy/effects/sponge.h"

#include <vector>

#include "core/base/game_time.h"
#include "economy/effects/coin_pull.h"
#include "economy/loot/pixel_loot.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/rigidbody.h"
#include "hero/quib.h"
#include "hero/quib_vfx.h"

namespace game {

void Sponge::AttachSponge(engine::Transform* parent, bool superStyle) {
  if (parent == nullptr) return;
  // Reusing the sponge already there makes a second use restart the time; two sponges never pull
  // side by side through this path.
  Sponge* sponge = parent->Object().GetComponentInChildren<Sponge>(true);
  if (sponge == nullptr) {
    engine::SceneObject& object = engine::SceneObject::Create("Sponge", &parent->Object());
    object.GetTransform().SetLocalPosition({});
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    sponge = &object.AddComponent<Sponge>();
  }
  sponge->Init(superStyle);
}

void Sponge::Init(bool superStyle) {
  // The old Run would otherwise switch off the new use at its own, earlier end.
  StopAllRoutines();
  // A sponge cut short by a new use must not leave the other style's effect showing.
  if (m_active) ShowEffect(false, false);
  // Changed only after the call above, because ShowEffect picks the effect to switch off by
  // m_superStyle.
  m_superStyle = superStyle;
  m_radius = superStyle ? SUPER_RADIUS : RADIUS;
  m_active = true;
  m_warning = false;
  ShowEffect(true, false);
  StartRoutine(Run(GameTime::gameTime() + DURATION));
}

void Sponge::ShowEffect(bool active, bool warn) const {
  Quib* quib = Quib::instance();
  QuibVfx* vfx = quib != nullptr ? quib->quibVfx() : nullptr;
  if (vfx == nullptr) return;
  vfx->SpongeActive(active, m_superStyle);
  vfx->SpongeWarn(warn, m_superStyle);
}

engine::Routine Sponge::Run(float end) {
  // A use at game time 40 ends at 55, so the warning starts at 55 - 3 = 52 and lasts the remaining
  // 3 seconds.
  co_await GameTime::WaitForGameSeconds(end - WARNING - GameTime::gameTime());
  m_warning = true;
  ShowEffect(false, true);
  co_await GameTime::WaitForGameSeconds(end - GameTime::gameTime());
  m_warning = false;
  ShowEffect(false, false);
  m_active = false;
}

void Sponge::FixedUpdate() {
  if (!m_active) return;
  thread_local std::vector<PixelLoot*> coins;
  const engine::Vec3 centre = GetTransform().Position();
  UncollectedCoinsWithin(centre, m_radius, coins);
  for (PixelLoot* coin : coins) {
    // Tested first so that a coin already made kinematic is not set again in each step.
    if (auto* body = coin->Object().GetComponent<engine::Rigidbody>(); body != nullptr && !body->IsKinematic()) {
      body->SetIsKinematic(true);
    }
    engine::Transform& transform = coin->GetTransform();
    transform.SetPosition(PulledCoinPosition(transform.Position(), centre, m_radius, engine::Time::fixedDeltaTime()));
  }
}

}  // namespace game
