/*
 * Runs a timed effect on the hero that raises a flag on him, shows his visual effects and adds
 * lava to his controller's collision mask. AttachBitForce finds or adds the component and Init
 * starts or restarts it; Run waits out the time and calls Remove, which lowers the flag and puts
 * the mask back. A death takes the same exit through HandleQuibDeath.
 */
#include "economy/effects/bit_force.h"

#include "core/base/game_time.h"
#include "core/base/layers/quib_layers.h"
#include "core/controllers/base_controller.h"
#include "economy/effects/pixel_config.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_vfx.h"

namespace game {

namespace {

BaseController* HeroController(Quib* quib) {
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  return movement != nullptr ? movement->controller() : nullptr;
}

QuibVfx* HeroVfx(Quib* quib) { return quib != nullptr ? quib->quibVfx() : nullptr; }

}  // namespace

void BitForce::AttachBitForce(engine::Transform* parent) {
  if (parent == nullptr) return;
  BitForce* force = parent->Object().GetComponent<BitForce>();
  if (force == nullptr) force = &parent->Object().AddComponent<BitForce>();
  force->Init();
}

// Prefers the Quib on this component's own object and falls back to the global one, so the result
// can still be null.
Quib* BitForce::Hero() const {
  Quib* quib = Object().GetComponent<Quib>();
  return quib != nullptr ? quib : Quib::instance();
}

void BitForce::Init() {
  // A countdown from an earlier use has to stop first, or it would reach its own end and remove
  // the renewed effect early.
  StopAllRoutines();
  m_activated = true;
  Quib* quib = Hero();
  if (quib != nullptr) quib->isBitForceActivated = true;
  if (QuibVfx* vfx = HeroVfx(quib)) vfx->SpongeActive(true, true);
  StartRoutine(Run(GameTime::gameTime() + PixelConfig::ITEM_BIT_FORCE_DURATION));
  Listen(true);
  if (BaseController* controller = HeroController(quib)) {
    // Saved once: a second use while one runs would save the mask that already holds lava, and the
    // removal would then leave lava solid for good.
    if (!m_layerMaskSaved) {
      m_savedLayerMask = controller->collisionLayerMask();
      m_layerMaskSaved = true;
    }
    controller->SetCollisionLayerMask(m_savedLayerMask | (1 << QuibLayers::_lava));
  }
}

engine::Routine BitForce::Run(float end) {
  // `end` is a fixed game time, and each wait is measured from the moment it begins. With 15
  // seconds in all the first wait is 12; if it really takes 12.1, the second shrinks to 2.9 and
  // the effect still ends on time.
  co_await GameTime::WaitForGameSeconds(end - WARNING - GameTime::gameTime());
  if (QuibVfx* vfx = HeroVfx(Hero())) {
    vfx->SpongeActive(false, true);
    vfx->SpongeWarn(true, true);
  }
  co_await GameTime::WaitForGameSeconds(end - GameTime::gameTime());
  Remove();
}

void BitForce::Remove() {
  Quib* quib = Hero();
  if (QuibVfx* vfx = HeroVfx(quib)) {
    vfx->SpongeActive(false, true);
    vfx->SpongeWarn(false, true);
  }
  m_activated = false;
  if (quib != nullptr) quib->isBitForceActivated = false;
  Listen(false);
  // Puts back the mask exactly as saved rather than clearing the lava bit, which may have been set
  // before. Lowering the flag lets the next Init save afresh.
  if (m_layerMaskSaved) {
    if (BaseController* controller = HeroController(quib)) controller->SetCollisionLayerMask(m_savedLayerMask);
    m_layerMaskSaved = false;
  }
}

void BitForce::HandleQuibDeath(const QuibDeathEvent&) {
  // Stops the countdown so that Run cannot call Remove again later.
  StopAllRoutines();
  if (m_activated) Remove();
}

void BitForce::Listen(bool on) {
  // Init asks for the listener on every use, so this check keeps a renewed effect from adding it
  // twice.
  if (on == m_listening) return;
  if (on) {
    EventBus::instance().AddListener<QuibDeathEvent>(*this, &BitForce::HandleQuibDeath);
  } else {
    EventBus::instance().RemoveListener<QuibDeathEvent>(*this, &BitForce::HandleQuibDeath);
  }
  m_listening = on;
}

// The hero can go before his effect ends (the level unloads): a listener left on the bus would call a
// freed component at the next death.
void BitForce::OnDestroy() { Listen(false); }

}  // namespace game
