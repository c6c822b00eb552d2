#pragma once

#include <cstdint>
#include <limits>

#include "economy/loot/base_loot.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec3.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

class RoomChangeEvent;

/// A coin piece: bursts out, becomes collectable after a moment, and when the hero touches it adds its
/// value to the coins and flies to the HUD's coin counter; left lying it shrinks away. Pooled.
class PixelLoot : public BaseLoot {
public:
  static constexpr float FLY_TO_CHEST_TIME = 1.0f;
  static constexpr float SHRINK_SECONDS = 0.25f;
  static constexpr float SHRUNK_SCALE = 0.000001f;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  void Activate() override;
  void Deactivate() override;

  /// Resets the piece for a new burst from where it stands.
  void ReadyForTheWorld();
  void Init() { ReadyForTheWorld(); }
  /// Collects the piece once it is collectable: the hero's detector, or the magnet close to the hero.
  void GetCollected();

  bool collected() const { return m_collected; }
  bool collectable() const { return m_collectable; }
  bool disappearing() const { return m_disappearing; }
  bool justActivated() const { return m_justActivated; }
  bool flying() const;

  float m_waitUntilCollectableTime = 0.3f;
  float m_minDisappearTime = 4.0f;
  float m_maxDisappearTime = 6.0f;
  engine::AudioClip m_collectedSfx;
  std::int32_t coinValue = 5;

protected:
  bool IgnoresLanding() const override { return m_justActivated; }
  virtual void Reward();
  virtual void FlyToHudCounter();

private:
  void OnQuibDetected();
  void HandleRoomChange(const RoomChangeEvent& e);
  void SetDetectorActive(bool active);
  /// The world point at depth 0 where the main camera shows the HUD's coin target.
  engine::Vec3 HudTargetWorldPoint() const;

  engine::Vec3 m_hudViewportPosition{};
  bool m_hasHudTarget = false;
  float m_deleteTime = std::numeric_limits<float>::max();
  float m_collectableTime = 0.0f;
  bool m_collectable = false;
  bool m_collected = false;
  bool m_disappearing = false;
  float m_timeToDisappear = 0.0f;
  bool m_justActivated = false;
  bool m_listening = false;
};

}  // namespace game
