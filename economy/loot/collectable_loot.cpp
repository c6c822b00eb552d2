/*
 * Runs one pooled item pickup from launch to its return to the pool. Init resets what the last use
 * left behind, throws the pickup up and starts Lifetime, while Award, subscribed to the detector's
 * event, gives the item and starts the rise. The two ways out share m_touched: once Award sets it,
 * Lifetime leaves the pickup alone and Update returns it when m_deleteTime is reached.
 */
#include "economy/loot/collectable_loot.h"

#include <vector>

#include "core/base/game_time.h"
#include "core/base/i_inventory_service.h"
#include "core/base/kinematics/kinematics.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "economy/items/inventory_service.h"
#include "economy/items/instause.h"
#include "economy/items/loader_placement.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweener.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

void CollectableLoot::Fields(engine::FieldSink& f) {
  BaseLoot::Fields(f);
  f.Add("m_minDisappearTime", m_minDisappearTime);
  f.Add("m_maxDisappearTime", m_maxDisappearTime);
}

// A negative time means no return is pending, so a pickup enabled again cannot be sent back by an
// old deadline.
void CollectableLoot::OnEnable() { m_deleteTime = -1.0f; }

void CollectableLoot::Init(const std::string& lootId) {
  // Touches are refused for the first 0.25 s: launched at game time 10, the pickup can be taken
  // from 10.25 on.
  m_collectableGameTime = GameTime::gameTime() + COLLECTABLE_AFTER;
  // Undoes the shrink to 0.01 that Lifetime may have left.
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  m_itemId = lootId;
  m_touched = false;
  m_awarded = false;
  // An empty id costs only the icon; the pickup is still launched and timed like the others.
  if (lootId.empty()) {
    engine::Log::Warning(RealTimeText() + " Could not find item with id " + lootId, &Object());
  } else {
    ServiceLocator* locator = ServiceLocator::Get();
    auto* inventory = locator != nullptr ? dynamic_cast<InventoryService*>(locator->GetService<IInventoryService>().Get())
                                         : nullptr;
    // Item icons are menu widgets, sized in UI pixels: the template's "Icon" child scales one down to
    // the pickup's size in the level (the icon straight under the root stood 64 units tall).
    engine::Transform* iconParent = GetTransform().Find("Icon");
    engine::SceneObject& iconHolder = iconParent != nullptr ? iconParent->Object() : Object();
    if (inventory != nullptr) LoaderPlacement::Load(iconHolder, inventory->GetIcon(lootId));
  }
  engine::Random& random = engine::Engine::Current().Service<engine::Random>();
  const float horizontal = random.Range(-3.5f, 3.5f);
  const float vertical = Kinematics::GetInitialVerticalVelocity(random.Range(3.5f, 5.0f), 1.0f);
  if (auto* body = Object().GetComponent<engine::Rigidbody>()) {
    // Award leaves the body kinematic and the collider a trigger. Both are undone here, the body
    // before it gets its launch velocity.
    body->SetIsKinematic(false);
    body->SetVelocity({horizontal, vertical, 0.0f});
  }
  if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
  // Init runs again on each reuse, so Award is added as a unique listener rather than once per
  // use.
  if (QuibDetector* detector = quibDetector()) detector->QuibDetected.AddUnique(*this, &CollectableLoot::Award);
  m_deleteTime = -1.0f;
  // A pickup taken from the pool may still carry the tweens of its last rise or shrink.
  std::vector<engine::ui::Tweener*> tweens;
  Object().GetComponents(tweens);
  // Gone at once: a tween left to the end of the frame would still move the pickup back where it rose to.
  for (engine::ui::Tweener* tween : tweens) engine::DestroyNow(tween);
  m_isDisappearing = false;
  const engine::Vec3 at = GetTransform().Position();
  InitDonts({at.x, at.y});
  // A Lifetime still waiting from the previous use would otherwise return this pickup too early.
  StopAllRoutines();
  StartRoutine(Lifetime(random.Range(m_minDisappearTime, m_maxDisappearTime)));
}

// Waits out the lifetime, then the shrink, and checks m_touched after each wait because Award can
// run during either. With the default range the pickup is gone 4.25 to 6.25 s after Init.
engine::Routine CollectableLoot::Lifetime(float seconds) {
  co_await GameTime::WaitForGameSeconds(seconds);
  if (m_touched) co_return;
  m_isDisappearing = true;
  engine::ui::Tweener::Begin<engine::ui::ScaleTweener>(Object(), SHRINK_SECONDS,
                                                       {SHRUNK_SCALE, SHRUNK_SCALE, SHRUNK_SCALE});
  co_await GameTime::WaitForGameSeconds(SHRINK_SECONDS);
  if (!m_touched) TemplatePool::Return(this);
}

void CollectableLoot::Award() {
  // A touch that comes too early is dropped, not remembered; the detector has to report again.
  if (m_touched || m_awarded || GameTime::gameTime() < m_collectableGameTime) return;
  // Set before the item is given, so a repeated call from here on returns at the guard.
  m_touched = true;
  if (AudioSingleton* audio = AudioSingleton::instance()) audio->PlaySound(AudioSingletonEnum::TreasureOpen, true);
  if (Instause::IsInstause(m_itemId)) {
    Instause::Use(m_itemId);
  } else if (!m_itemId.empty()) {
    ServiceLocator* locator = ServiceLocator::Get();
    if (IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr)
      inventory->AddItem(m_itemId);
  }
  // Stops the body so that physics does not work against the rise tween.
  if (auto* body = Object().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity({});
    body->SetIsKinematic(true);
  }
  if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  // The target is taken from the world position before the parent is dropped: from y 2 the pickup
  // rises to 3.75.
  engine::Vec3 top = GetTransform().Position();
  top.y += RISE_HEIGHT;
  GetTransform().SetParent(nullptr);
  auto& rise = engine::ui::Tweener::Begin<engine::ui::PositionTweener>(Object(), RISE_SECONDS, top);
  rise.SetMethod(engine::ui::TweenMethod::EaseOut);
  rise.SetSteeperCurves(true);
  // Matches the tween's length, so Update returns the pickup as the rise ends.
  m_deleteTime = GameTime::gameTime() + RISE_SECONDS;
  m_awarded = true;
}

void CollectableLoot::Update() {
  if (m_deleteTime >= 0.0f && m_deleteTime <= GameTime::gameTime()) {
    // Cleared first, so one deadline leads to one return.
    m_deleteTime = -1.0f;
    TemplatePool::Return(this);
  }
}

}  // namespace game
