/*
 * Runs a coin piece through its life on the game clock, from burst to return to the pool.
 * ReadyForTheWorld resets the state and sets the deadlines, and Update acts on them: it makes the
 * piece collectable, shrinks it if left lying, and returns it when its time is up. A touch
 * reported by the detector leads to GetCollected, which pays first and then starts the flight to
 * the HUD. The flags m_collected and m_disappearing choose which deadline Update watches, so a
 * reused piece needs the full reset.
 */
#include "economy/loot/pixel_loot.h"

#include "core/base/game_time.h"
#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/base/kinematics/kinematics.h"
#include "core/base/layers/quib_layers.h"
#include "core/base/pool/template_pool.h"
#include "economy/loot/hud_target.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {

/// One warning per engine: every coin of a developer scene would say it again.
struct NoHudWarning {
  bool given = false;
};

}  // namespace

void PixelLoot::Fields(engine::FieldSink& f) {
  BaseLoot::Fields(f);
  f.Add("m_waitUntilCollectableTime", m_waitUntilCollectableTime);
  f.Add("m_minDisappearTime", m_minDisappearTime);
  f.Add("m_maxDisappearTime", m_maxDisappearTime);
  f.Add("m_collectedSfx", m_collectedSfx);
  f.Add("coinValue", coinValue);
}

void PixelLoot::Awake() { BaseLoot::Awake(); }

void PixelLoot::OnEnable() {
  // The flag keeps a repeated enable from subscribing twice, which would run each handler twice
  // for one event.
  if (m_listening) return;
  EventBus::instance().AddListener<RoomChangeEvent>(*this, &PixelLoot::HandleRoomChange);
  if (QuibDetector* detector = quibDetector()) detector->QuibDetected.Add(*this, &PixelLoot::OnQuibDetected);
  m_listening = true;
}

void PixelLoot::OnDisable() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &PixelLoot::HandleRoomChange);
  if (QuibDetector* detector = quibDetector()) detector->QuibDetected.Remove(*this, &PixelLoot::OnQuibDetected);
  m_listening = false;
}

void PixelLoot::Activate() {
  BaseLoot::Activate();
  ReadyForTheWorld();
}

void PixelLoot::Deactivate() {
  m_disappearing = true;
  if (auto* tween = Object().GetComponentExact<engine::ui::PositionTweener>()) tween->SetEnabled(false);
  if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // Marked as collected, the piece refuses a late touch until ReadyForTheWorld clears the flag.
  m_collected = true;
  SetDetectorActive(false);
  BaseLoot::Deactivate();
}

void PixelLoot::SetDetectorActive(bool active) {
  // A detector on the loot's own object is left alone, since switching that object off would
  // switch off the whole piece.
  if (QuibDetector* detector = quibDetector(); detector != nullptr && &detector->Object() != &Object()) {
    detector->Object().SetActive(active);
  }
}

bool PixelLoot::flying() const {
  const auto* tween = Object().GetComponentExact<engine::ui::PositionTweener>();
  return tween != nullptr && tween->IsEnabled();
}

// Expects the piece to stand at its starting point already. Called at 10.0 with the default times,
// it makes the piece collectable from 10.3 and lets it start shrinking somewhere between 14.0 and
// 16.0.
void PixelLoot::ReadyForTheWorld() {
  // A flight left over from an earlier use would drag the new burst towards the HUD, and flying()
  // would hold back the shrinking.
  if (auto* tween = Object().GetComponentExact<engine::ui::PositionTweener>()) tween->SetEnabled(false);
  m_disappearing = false;
  auto* collider = Object().GetComponent<engine::Collider>();
  if (collider != nullptr) collider->SetEnabled(true);
  Object().SetLayer(QuibLayers::_lootIgnoreQuib);
  const float now = GameTime::gameTime();
  // No deletion is due until FlyToHudCounter sets a real time.
  m_deleteTime = std::numeric_limits<float>::max();
  m_collectableTime = now + m_waitUntilCollectableTime;
  if (collider != nullptr) collider->SetIsTrigger(false);
  m_collectable = false;
  m_collected = false;
  engine::Random& random = engine::Engine::Current().Service<engine::Random>();
  const float horizontal = random.Range(-3.5f, 3.5f);
  const float vertical = Kinematics::GetInitialVerticalVelocity(random.Range(3.5f, 5.0f), 1.0f);
  if (auto* body = Object().GetComponent<engine::Rigidbody>()) {
    // GetCollected leaves the body kinematic, so a reused piece has to be handed back to physics
    // before it is launched.
    body->SetIsKinematic(false);
    body->SetVelocity({horizontal, vertical, 0.0f});
  }
  // Undoes the shrinking that a piece left lying went through.
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  const std::optional<engine::Vec3> viewport = HudTarget::CoinTargetViewportPoint();
  m_hasHudTarget = viewport.has_value();
  m_hudViewportPosition = viewport.value_or(engine::Vec3{});
  m_timeToDisappear = now + random.Range(m_minDisappearTime, m_maxDisappearTime);
  // IgnoresLanding answers true until the next FixedUpdate clears this.
  m_justActivated = true;
  const engine::Vec3 at = GetTransform().Position();
  InitDonts({at.x, at.y});
  SetDetectorActive(false);
}

void PixelLoot::FixedUpdate() { m_justActivated = false; }

void PixelLoot::Update() {
  const float now = GameTime::gameTime();
  // Happens once per burst: the layer that ignores the hero is left and the detector is switched
  // on.
  if (!m_collectable && now >= m_collectableTime) {
    Object().SetLayer(QuibLayers::_loot);
    m_collectable = true;
    SetDetectorActive(true);
  }
  if (auto* tween = Object().GetComponentExact<engine::ui::PositionTweener>(); tween != nullptr && tween->IsEnabled()) {
    tween->to = HudTargetWorldPoint();   // the counter moves with the camera
  }
  if (m_collected) {
    if (m_deleteTime <= now) TemplatePool::Return(this);
  } else if (!m_disappearing) {
    if (now >= m_timeToDisappear && !flying()) {
      m_disappearing = true;
      engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(Object(), SHRINK_SECONDS,
                                                           {SHRUNK_SCALE, SHRUNK_SCALE, SHRUNK_SCALE});
      // The deadline now marks the end of the shrinking: begun at 14.5, it sends the piece back to
      // the pool at 14.75.
      m_timeToDisappear = now + SHRINK_SECONDS;
    }
  } else if (m_timeToDisappear <= now) {
    TemplatePool::Return(this);
  }
}

void PixelLoot::OnQuibDetected() {
  if (!m_collected) GetCollected();
}

void PixelLoot::GetCollected() {
  // The clock is compared here instead of m_collectable because this can be called directly,
  // without the detector that Update switches on.
  if (m_collected || GameTime::gameTime() < m_collectableTime) return;
  // The coins are credited before the flight, so a room change that removes the piece on its way
  // costs the player nothing.
  Reward();
  auto* body = Object().GetComponent<engine::Rigidbody>();
  if (body != nullptr && !body->IsKinematic()) body->SetVelocity({});
  if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  // The velocity is cleared while the body is still dynamic; once kinematic, physics no longer
  // competes with the tween for the position.
  if (body != nullptr) body->SetIsKinematic(true);
  if (m_collectedSfx) AudioManager::PlayOneShot(m_collectedSfx);
  FlyToHudCounter();
  m_collected = true;
  if (m_deleteTime <= GameTime::gameTime()) TemplatePool::Return(this);   // nothing to fly to
}

void PixelLoot::Reward() {
  ServiceLocator* locator = ServiceLocator::Get();
  // Without a locator or an inventory nothing is added, yet the piece is still collected and goes.
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  if (inventory != nullptr) inventory->AddItem(ItemIds::COIN, coinValue, false);
}

engine::Vec3 PixelLoot::HudTargetWorldPoint() const {
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  if (main.Get() == nullptr) return GetTransform().Position();
  // The distance from the camera to the plane z = 0: a camera at z = -10 gives 10.
  const float depth = -main->GetTransform().Position().z;
  engine::Vec3 point = main->ViewportToWorldPoint({m_hudViewportPosition.x, m_hudViewportPosition.y, depth});
  point.z = 0.0f;
  return point;
}

void PixelLoot::FlyToHudCounter() {
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  if (!m_hasHudTarget || main.Get() == nullptr) {
    // No HUD to fly to (a developer scene, the HUD not yet made): the coin counts, and simply goes.
    NoHudWarning& warned = engine::Engine::Current().Service<NoHudWarning>();
    if (!warned.given) {
      warned.given = true;
      engine::Log::Warning("PixelLoot: no gameplay HUD or HUD camera to fly to; coins go straight back to the pool",
                           &Object());
    }
    // Due at once, so the check at the end of GetCollected returns the piece in the same call.
    m_deleteTime = GameTime::gameTime();
    return;
  }
  engine::Vec3 at = GetTransform().Position();
  // Starts the flight one unit from the camera's depth: a camera at z = -10 puts the piece at -9,
  // and the tween takes it to 0.
  at.z = main->GetTransform().Position().z + 1.0f;
  GetTransform().SetParent(nullptr);
  GetTransform().SetPosition(at);
  auto& tween = engine::ui::Tweener::Begin<engine::ui::PositionTweener>(Object(), FLY_TO_CHEST_TIME, HudTargetWorldPoint());
  tween.SetMethod(engine::ui::TweenMethod::EaseInOut);
  // Matches the length of the tween, so Update returns the piece as it arrives.
  m_deleteTime = GameTime::gameTime() + FLY_TO_CHEST_TIME;
}

void PixelLoot::HandleRoomChange(const RoomChangeEvent& /*e*/) {
  if (IsEnabled() && Object().IsActiveInHierarchy()) TemplatePool::Return(this);
}

}  // namespace game
