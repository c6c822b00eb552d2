/*
 * Takes a platform through standing, warning, falling and regrowing with two flags and two
 * deadlines. HandleHit narrows contacts down to a real landing and calls Fall, which only sets the
 * deadlines; DoUpdate compares them with the game clock, lets the body drop, passes the fall on to
 * the neighbours and at last calls ResetPlatform. Awake must come first, because it fills the
 * collider and rigidbody references the other steps use, and OnInit must precede a landing,
 * because it records the place and scale to return to.
 */
#include "objects/blocks/crumbling_platform.h"

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/controllers/base_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/project_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweener_kinds.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void CrumblingPlatform::Fields(engine::FieldSink& f) {
  f.Add("m_respawnTime", m_respawnTime);
  f.Add("m_fallWarningTime", m_fallWarningTime);
  f.Add("m_fallSfx", m_fallSfx);
}

void CrumblingPlatform::Awake() {
  m_cachedCollider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
  m_cachedRigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void CrumblingPlatform::OnInit(const std::vector<DoodadParameters*>* parameters) {
  CharacterControllerHitDoodad::OnInit(parameters);
  m_startedFalling = false;
  m_isFalling = false;
  m_fallWarningTime = FALL_WARNING_TIME;
  const engine::Vec3 p = GetTransform().Position();
  // Only x and y are kept; ResetPlatform puts the platform back at z 0.
  m_originalPosition = {p.x, p.y};
  m_originalScale = GetTransform().LocalScale();
  if (engine::Rigidbody* body = m_cachedRigidbody.Get()) body->Sleep();
}

bool CrumblingPlatform::Paused() {
  // A level scene opened on its own has no manager: it then runs as if never paused.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager->pauseData().paused();
}

// Contacts from anything but the hero's own root object are dropped, as are those during a
// crumbling, so standing on the platform does not push its deadlines back.
void CrumblingPlatform::HandleHit(engine::SceneObject& character) {
  if (m_startedFalling) return;
  Quib* quib = Quib::instance();
  if (quib == nullptr || &character != &quib->Object()) return;
  engine::Collider* collider = m_cachedCollider.Get();
  QuibMovementController* movement = quib->quibMovementController();
  BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  if (collider == nullptr || controller == nullptr) return;
  // Only a landing counts: a hero rising through it, or touching it from below its top, leaves it be.
  if (collider->GetBounds().Max().y > quib->GetTransform().Position().y) return;
  // A vertical speed of exactly 0 still passes, so a hero already at rest on top counts as landed.
  if (controller->velocity().y > 0.0f) return;
  // Height and speed alone would also fit a hero above a neighbouring block, so his bottom probe
  // must have hit this very collider.
  const int count = controller->GetBottomHits(m_cachedBottomHits);
  for (int i = 0; i < count && i < int(m_cachedBottomHits.size()); ++i) {
    if (m_cachedBottomHits[std::size_t(i)].collider == collider) {
      Fall();
      return;
    }
  }
}

void CrumblingPlatform::Fall() {
  // Besides repeated landings, this stops a neighbour from restarting the platform that set it
  // off, so a chain runs outwards and does not bounce back.
  if (m_startedFalling) return;
  if (m_fallSfx) AudioManager::PlayOneShot(m_fallSfx);
  m_startedFalling = true;
  const float now = GameTime::gameTime();
  m_fallGameTime = now + m_fallWarningTime;
  // Both deadlines count from the touch. With a warning of 0.15 and a respawn time of 5, a landing
  // at 10 falls at 10.15 and returns at 15.15.
  m_respawnGameTime = now + m_fallWarningTime + m_respawnTime;
}

CrumblingPlatform* CrumblingPlatform::CheckForPlatform(float direction) {
  engine::Collider* collider = m_cachedCollider.Get();
  const engine::Vec3 origin = collider != nullptr ? collider->GetBounds().center : GetTransform().Position();
  // The ray starts at this platform's own centre and may report its own collider, which is why the
  // loop skips `this`.
  const int n = engine::Physics::RaycastAll(origin, {direction, 0.0f, 0.0f}, m_neighbourHits, NEIGHBOUR_REACH,
                                            NEIGHBOUR_MASK);
  for (int i = 0; i < n && i < int(m_neighbourHits.size()); ++i) {
    engine::SceneObject* hit = m_neighbourHits[std::size_t(i)].Object();
    CrumblingPlatform* other = hit != nullptr ? hit->GetComponent<CrumblingPlatform>() : nullptr;
    if (other != nullptr && other != this) return other;
  }
  return nullptr;
}

void CrumblingPlatform::DoUpdate() {
  if (!m_startedFalling) return;
  const float now = GameTime::gameTime();
  // The fall and the return are separate branches, so even an update that arrives after both
  // deadlines starts the fall first and resets on a later one.
  if (now >= m_fallGameTime) {
    if (!m_isFalling) {
      m_isFalling = true;
      // The neighbours each start their own warning, so a row goes one platform after another.
      for (const float direction : {-1.0f, 1.0f})
        if (CrumblingPlatform* next = CheckForPlatform(direction)) next->Fall();
    } else if (now >= m_respawnGameTime) {
      ResetPlatform();
    }
  }
  // Applied on every update of the fall, not just the first, so that a pause beginning or ending
  // midway takes hold.
  if (m_isFalling) {
    const bool paused = Paused();
    if (engine::Rigidbody* body = m_cachedRigidbody.Get()) {
      body->SetIsKinematic(paused);
      body->SetUseGravity(!paused);
      if (paused) {
        // The speed gathered so far is dropped, so after a pause the body falls again from rest.
        body->SetVelocity({});
      } else if (body->IsSleeping()) {
        body->WakeUp();   // it was put to sleep while it stood
      }
    }
    // With its collider off, the falling platform neither carries the hero nor catches on other
    // blocks.
    if (engine::Collider* collider = m_cachedCollider.Get()) collider->SetEnabled(false);
  }
  // The flag is tested again because ResetPlatform may have cleared it above.
  if (m_startedFalling) CheckLayer();
}

void CrumblingPlatform::CheckLayer() {
  const int layer = Object().Layer();
  if (layer == QuibLayers::_ignoreQuib || layer == QuibLayers::_terrain || layer == QuibLayers::_ignoreProjectiles) return;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  const std::string name = engine != nullptr ? engine->Service<engine::ProjectSettings>().LayerName(layer) : std::to_string(layer);
  engine::Log::Error(RealTimeText() +
                         " Crumbling Block is always expecting to be ignore quib or terrain or ignore projectiles. Instead "
                         "it is " +
                         name,
                     &Object());
}

void CrumblingPlatform::ResetPlatform() {
  m_startedFalling = false;
  m_isFalling = false;
  // The body is made kinematic and loses its speed before the move, otherwise gravity would carry
  // the platform away from its restored place.
  if (engine::Rigidbody* body = m_cachedRigidbody.Get()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity({});
  }
  if (engine::Collider* collider = m_cachedCollider.Get()) collider->SetEnabled(true);
  GetTransform().SetPosition({m_originalPosition.x, m_originalPosition.y, 0.0f});
  // Collision is already back on while the platform is still tiny; the tween then brings it to the
  // scale recorded in OnInit.
  GetTransform().SetLocalScale({REGROW_START_SCALE, REGROW_START_SCALE, REGROW_START_SCALE});
  engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(Object(), REGROW_SECONDS, m_originalScale);
}

}  // namespace game
