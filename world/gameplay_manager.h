#pragma once

#include "core/base/i_gameplay_manager.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/pause_event.h"
#include "world/story/dialogue_manager.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The gameplay scene's manager: it fixes the engine's time settings for play and keeps the pause state,
/// the last PauseEvent raised, which the game clock and every pausable part of the game poll. It installs
/// itself as IGameplayManager::instance() when it wakes and clears it when destroyed.
///
/// At its first frame it also puts the scene's loot manager and projectile manager under itself, made
/// from their templates.
class GameplayManager final : public engine::Component, public IGameplayManager {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The set-up of the first frame: listens to PauseEvent, makes the loot and projectile managers, time
  /// scale 1, maximum frame delta 0.05 s.
  void Init();
  /// Stops listening to PauseEvent.
  void Exit();

  /// The installed manager as the world's gameplay manager; none outside gameplay (or when a stand-in of
  /// the core's contract is installed).
  static GameplayManager* instance();

  const PauseEvent& pauseData() const override { return m_isPaused; }

  /// The scene's dialogue front; none in a scene without one.
  DialogueManager* dialogueManager() const { return m_dialogueManager.Get(); }

  engine::Ref<DialogueManager> m_dialogueManager;
  engine::AssetRef<engine::TemplateAsset> m_lootManagerTemplate;
  engine::AssetRef<engine::TemplateAsset> m_projectileManagerTemplate;

  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr float MAX_FRAME_DELTA = 0.05f;   // seconds

private:
  void OnPause(const PauseEvent& e);
  engine::SceneObject* PlaceUnderSelf(const engine::AssetRef<engine::TemplateAsset>& templ);

  PauseEvent m_isPaused{false, false};   // a copy of the last record raised
  bool m_listening = false;
  bool m_managersMade = false;   // the loot and projectile managers exist
};

}  // namespace game
