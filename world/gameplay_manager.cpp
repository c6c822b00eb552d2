/*
 * Installs the manager on waking, makes the loot and projectile managers at the first frame and
 * keeps a copy of the last PauseEvent raised on the bus. Two flags make Init repeatable: one
 * guards the listener, the other the making of the managers, so an Init after an Exit listens
 * again without making a second set. OnDestroy ends the listening before it uninstalls the
 * manager.
 */
#include "world/gameplay_manager.h"

#include "engine/core/app/application.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "world/contracts/i_loot_manager.h"

namespace game {

void GameplayManager::Fields(engine::FieldSink& f) {
  f.Add("dialogueManager", m_dialogueManager);
  f.Add("m_lootManagerTemplate", m_lootManagerTemplate);
  f.Add("m_projectileManagerTemplate", m_projectileManagerTemplate);
}

GameplayManager* GameplayManager::instance() {
  return dynamic_cast<GameplayManager*>(IGameplayManager::instance().Get());
}

engine::SceneObject* GameplayManager::PlaceUnderSelf(const engine::AssetRef<engine::TemplateAsset>& templ) {
  engine::SceneObject* made = engine::Instantiate(templ, engine::Vec3{}, engine::Quat{}, &Object());
  // The scale is local, so it replaces whatever scale the template carries and leaves the made
  // object at its parent's size.
  if (made != nullptr) made->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  return made;
}

void GameplayManager::Awake() {
  IGameplayManager::Install(*this);
  m_isPaused = PauseEvent(false, false);   // never raised: only the bus's records replace it
  engine::Time::SetTimeScale(1.0f);
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameplayManager::Start() { Init(); }

void GameplayManager::Init() {
  if (!m_listening) {
    EventBus::instance().AddListener<PauseEvent>(*this, &GameplayManager::OnPause);
    m_listening = true;
  }
  if (!m_managersMade) {   // made once per manager
    // Set before the making, so a missing template is warned of once and not tried again by a
    // later Init.
    m_managersMade = true;
    if (m_lootManagerTemplate) {
      engine::SceneObject* made = PlaceUnderSelf(m_lootManagerTemplate);
      ILootManager* loot = made != nullptr ? made->GetComponentInChildren<ILootManager>(true) : nullptr;
      if (loot != nullptr) loot->Init();
    } else {
      engine::Log::Warning("{" + engine::FormatFloat(engine::Time::realTime()) +
                               "} GameplayManager: the loot manager template is missing; going on without a loot manager",
                           &Object());
    }
    if (m_projectileManagerTemplate) PlaceUnderSelf(m_projectileManagerTemplate);
  }
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetMaxDeltaTime(MAX_FRAME_DELTA);
}

void GameplayManager::Exit() {
  // Makes a second call harmless: OnDestroy comes here even when Exit has already run or Init
  // never did.
  if (!m_listening) return;
  EventBus::instance().RemoveListener<PauseEvent>(*this, &GameplayManager::OnPause);
  m_listening = false;
}

void GameplayManager::OnDestroy() {
  Exit();
  IGameplayManager::Uninstall(*this);
}

// Copies the record, so pauseData() does not depend on the raised event outliving the call.
void GameplayManager::OnPause(const PauseEvent& e) { m_isPaused = e; }

}  // namespace game
